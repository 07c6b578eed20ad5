#include "screens/feedback_pages.h"

#include <array>

#include "display/display_modes.h"
#include "display/palette.h"
#include "display/planar.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "pictures/clip.h"
#include "pictures/clip_palette.h"
#include "pictures/transitions.h"
#include "screens/help.h"
#include "screens/page_buttons.h"
#include "screens/question_fields.h"
#include "screens/response_letter.h"
#include "screens/screen_numbers.h"
#include "text/render256.h"
#include "text/render_planar.h"
#include "text/resfile.h"

namespace {

constexpr const char* kBackground = "wheelbx.ecp";
constexpr uint16_t kPanelColour = 4;

struct QuestionPage {
    int16_t screen;
    int question;  // its field set
    const char* question_text;
    const char* layout_text;
};

// Screens 10-20 are questions 2-12; question 1 is screen 21, question 13
// screen 22.
constexpr std::array<QuestionPage, kQuestionCount> kPages = {{
    {10, 2, "cust_quest_2", "ratings_ui"},
    {11, 3, "cust_quest_3", "ratings_ui"},
    {12, 4, "cust_quest_4", "type_text_ui"},
    {13, 5, "cust_quest_5", "ratings4_ui"},
    {14, 6, "cust_quest_6", "any_num_ui"},
    {15, 7, "cust_quest_7", "type_text_ui"},
    {16, 8, "cust_quest_8", "ratings5_ui"},
    {17, 9, "cust_quest_9", "ratings_ui"},
    {18, 10, "cust_quest_10", "ratings9_ui"},
    {19, 11, "cust_quest_11", "type_text_ui"},
    {20, 12, "cust_quest_12", "ratings2_ui"},
    {21, 1, "cust_quest_1", "ratings_ui"},
    {22, 13, "cust_quest_13", "type_text_ui"},
}};

// The section's display: 640 x 480 in 16 colours, planar text, the
// background picture's palette.
void set_up_section_display(const Clip* background) {
    change_display_kind(kDisplayVga16);
    install_text_planar();
    if (background != nullptr) {
        Palette16 palette;
        palette_from_clip(background, palette);
        palette_apply(palette);
    }
}

// A run may start on any page of the section (-n); a page that finds the
// showroom's display or none sets the section's up and shows the background
// first, as the introduction would have.
bool section_display_missing() {
    return get_display_kind() != kDisplayVga16;
}

void show_section_if_missing() {
    if (!section_display_missing()) return;
    Clip* background = clip_load(kBackground);
    set_up_section_display(background);
    clip_reveal(background, 0, kRevealRowsDown);
    clip_free(background);
}

void fill_panel() {
    fill_rect(30, 45, 340, 340, kPanelColour);
}

// Introduction and overview: the background revealed, a text, the first bar.
uint16_t background_page(Clip* background, const char* text) {
    clip_reveal(background, 0, kRevealRowsDown);
    res_run(text);
    draw_first_bar();
    const uint16_t key = wait_accepted_key();
    clip_free(background);
    return key;
}

}  // namespace

int16_t leave_feedback(int16_t /*previous_result*/) {
    change_display_kind(kDisplayVga256);
    install_text256();
    return kKeyEsc;
}

int16_t feedback_intro(int16_t /*previous_result*/) {
    Clip* background = clip_load(kBackground);
    set_up_section_display(background);
    return static_cast<int16_t>(background_page(background, "customer_intro"));
}

int16_t feedback_overview(int16_t /*previous_result*/) {
    Clip* background = clip_load(kBackground);
    if (section_display_missing()) set_up_section_display(background);
    return static_cast<int16_t>(background_page(background, "customer_feed"));
}

int16_t question_page(const char* question_text, const Field* fields, const char* layout_text) {
    show_section_if_missing();
    fill_panel();
    res_run(question_text);
    res_run(layout_text);
    draw_middle_bar();
    show_fields(fields);
    int16_t index = 0;
    const uint16_t key = do_field_set(fields, index);
    wait_buttons_released();
    return static_cast<int16_t>(key);
}

int16_t question_page_of_screen(int16_t screen) {
    for (const QuestionPage& p : kPages) {
        if (p.screen == screen) {
            return question_page(p.question_text, question_field_set(p.question), p.layout_text);
        }
    }
    return 0;
}

int16_t final_page(int16_t /*previous_result*/) {
    show_section_if_missing();
    fill_panel();
    res_run("final");
    draw_final_bar();
    accept_key(kKeyF7);
    for (;;) {
        const uint16_t key = wait_accepted_key();
        if (key != kKeyF7) return static_cast<int16_t>(key);
        // F7 prints the answers as a letter (after the printer dialog); the
        // page is not redrawn and waits on.
        print_letter();
    }
}
