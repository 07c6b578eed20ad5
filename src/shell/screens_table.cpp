#include "shell/screens_table.h"

#include "input/key_set.h"
#include "input/keys.h"
#include "screens/chooser.h"
#include "screens/drive_setup.h"
#include "screens/feedback_pages.h"
#include "screens/finale.h"
#include "screens/main_menu.h"
#include "screens/paint_shop.h"
#include "screens/profile.h"

// Screen handlers by screen number; none (nullptr) ends the machine.
const HandlerTable kScreenHandlers = {
    nullptr,              // 0  -
    finale,               // 1  finale
    main_menu,            // 2  main menu
    vehicle_chooser,      // 3  vehicle chooser
    paint_shop,           // 4  paint shop
    vehicle_profile,      // 5  vehicle profile
    drive_setup,          // 6  drive set-up
    leave_feedback,       // 7  leaving the feedback section
    feedback_intro,       // 8  feedback introduction
    feedback_overview,    // 9  feedback overview
    question_screen<10>,  // 10 question 2
    question_screen<11>,  // 11 question 3
    question_screen<12>,  // 12 question 4
    question_screen<13>,  // 13 question 5
    question_screen<14>,  // 14 question 6
    question_screen<15>,  // 15 question 7
    question_screen<16>,  // 16 question 8
    question_screen<17>,  // 17 question 9
    question_screen<18>,  // 18 question 10
    question_screen<19>,  // 19 question 11
    question_screen<20>,  // 20 question 12
    question_screen<21>,  // 21 question 1
    question_screen<22>,  // 22 question 13
    final_page,           // 23 final page
    closing_screen,       // 24 closing screen
};

namespace {

// A feedback question page: back, forward (PgDn or Enter), out.
constexpr std::array<Transition, kTransitionsPerScreen> question(int16_t back, int16_t forward) {
    return {{{kKeyPgUp, back},
             {kKeyPgDn, forward},
             {kKeyEnter, forward},
             {kKeyEsc, kScreenLeaveFeedback}}};
}

// The main menu's results are its items 0-5; the drive set-up returns 3 when
// a drive was set up.
constexpr int16_t kDriveSetUp = 3;

}  // namespace

// Unlisted pairs are (0, 0): a result of 0 on such a row ends the machine.
const TransitionTable kScreenTransitions = {{
    /* kScreenEnd */ {},
    /* kScreenFinale */ {{{kKeySpace, kScreenMainMenu}, {kKeyEsc, kScreenClosing}}},
    /* kScreenMainMenu */
    {{{0, kScreenChooser},
      {1, kScreenPaintShop},
      {2, kScreenProfile},
      {3, kScreenDriveSetup},
      {4, kScreenFeedbackIntro},
      {5, kScreenClosing},
      {kKeyEsc, kScreenClosing}}},
    /* kScreenChooser */ {{{kKeyTab, kScreenMainMenu}, {kKeyEsc, kScreenMainMenu}}},
    /* kScreenPaintShop */ {{{kKeyEsc, kScreenMainMenu}}},
    /* kScreenProfile */ {{{kKeyEsc, kScreenMainMenu}}},
    /* kScreenDriveSetup */ {{{kDriveSetUp, kScreenEnd}, {kKeyEsc, kScreenMainMenu}}},
    /* kScreenLeaveFeedback */ {{{kKeyEsc, kScreenMainMenu}}},
    /* kScreenFeedbackIntro */
    {{{kKeyPgDn, kScreenFeedbackOverview}, {kKeyEsc, kScreenLeaveFeedback}}},
    /* kScreenFeedbackOverview */
    {{{kKeyPgDn, kScreenQuestion2}, {kKeyEsc, kScreenLeaveFeedback}}},
    /* questions 2-12 */
    question(kScreenFeedbackOverview, 11),
    question(10, 12),
    question(11, 13),
    question(12, 14),
    question(13, 15),
    question(14, 16),
    question(15, 17),
    question(16, 18),
    question(17, 19),
    question(18, kScreenQuestion12),
    question(19, kScreenQuestion13),
    /* kScreenQuestion1 */ question(kScreenQuestion12, kScreenQuestion13),
    /* kScreenQuestion13 */ question(kScreenQuestion12, kScreenFinalPage),
    /* kScreenFinalPage */ {{{kKeyPgUp, kScreenQuestion13}, {kKeyEsc, kScreenLeaveFeedback}}},
    /* kScreenClosing */ {{{kKeySpace, kScreenFinale}, {kKeyEsc, kScreenEnd}}},
}};

namespace {

// Results compare by their low 8 bits with letters folded to upper case.
int fold(int16_t k) {
    if (k == -1) return -1;
    const int b = k & 0xFF;
    return (b >= 'a' && b <= 'z') ? b - 32 : b;
}

}  // namespace

int16_t next_screen(int16_t screen, int16_t result) {
    if (screen < 0 || screen >= kScreenCount) return -1;
    for (const Transition& t : kScreenTransitions[screen]) {
        if (fold(t.key) == fold(result)) return t.next;
        if (t.next == -1) break;
    }
    return -1;
}

int16_t run_screens_with(const HandlerTable& handlers, int16_t start) {
    int16_t result = 0;
    int16_t screen = start;
    while (screen != -1) {
        if (screen < 0 || screen >= kScreenCount || handlers[screen] == nullptr) return -1;
        clear_key_set();
        for (const Transition& t : kScreenTransitions[screen])
            accept_key(static_cast<uint16_t>(t.key));
        result = handlers[screen](result);
        screen = next_screen(screen, result);
        if (screen == 0) return result;
    }
    return -1;
}

int16_t run_screens(int16_t start) {
    return run_screens_with(kScreenHandlers, start);
}
