// The customer feedback section over the demo content: walking its pages
// with keys and with clicks on their buttons, answering each kind of field,
// leaving and coming back to the kept answers, and the showroom's screens
// unchanged after the round trip through the 16-colour display.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fields/field_fixture.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "platform/speaker/speaker.h"
#include "screens/content_fixture.h"
#include "screens/feedback_answers.h"
#include "screens/feedback_pages.h"
#include "screens/main_menu.h"
#include "screens/question_fields.h"
#include "screens/run_state.h"
#include "shell/screens_table.h"
#include "support/case_names.h"
#include "text/font.h"

namespace {

using field_test::Png;
using field_test::read_png;

// Screens run, in order, by the recording handler table.
std::vector<int> g_trace;

// Each instantiation is a separate function for screen S, so a plain function pointer can note the
// screen before it hands `previous` to the real handler and returns that handler's result.
template <std::size_t S>
int16_t recorded(int16_t previous) {
    g_trace.push_back(static_cast<int>(S));
    return kScreenHandlers[S](previous);
}

template <std::size_t... S>
HandlerTable recording(std::index_sequence<S...>) {
    // Expands over every screen index. It puts recorded<S> where the program's table has a handler
    // and nullptr where it has none, so the recording table has the same holes as the real one.
    return {{(kScreenHandlers[S] != nullptr ? &recorded<S> : nullptr)...}};
}

// The program's handlers, each noting its screen number first.
const HandlerTable& recording_handlers() {
    // Static, so the table is built once and the returned reference stays valid for every test.
    static const HandlerTable table = recording(std::make_index_sequence<kScreenCount>{});
    return table;
}

// The question sound (400 Hz for 90 ms) heard since the listener was set.
int g_question_sounds = 0;
// Nonzero while a 400 Hz tone sounds; it holds the clock_us time at which that tone started.
uint64_t g_tone_started = 0;
void count_question_sounds(const SpeakerState& s) {
    const uint64_t now = clock_us();
    // A 400 Hz start records the time. The next stop counts a sound only if exactly 90000
    // microseconds passed, so other pitches or lengths are never counted.
    if (s.on && s.hz == 400) g_tone_started = now;
    if (!s.on && g_tone_started != 0) {
        if (now - g_tone_started == 90000) ++g_question_sounds;
        // Cleared on every stop, so a later stop with no new 400 Hz start counts nothing.
        g_tone_started = 0;
    }
}

class Feedback : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // A skipped base setup leaves nothing to reset and no listener to set.
        if (IsSkipped()) return;
        // The answers are global and outlive each test, so every test starts from zeroed answers.
        g_feedback_answers = {};
        g_trace.clear();
        g_question_sounds = 0;
        g_tone_started = 0;
        speaker_set_listener(count_question_sounds);
    }
    void TearDown() override {
        // The listener is removed before the base teardown, so no speaker change during that
        // teardown reaches count_question_sounds.
        speaker_set_listener(nullptr);
        ContentTest::TearDown();
    }
    // The keys the state machine accepts for the screen before running it.
    static void accept_row(int16_t screen) {
        // A handler run on its own gets the keys of its own transition row. Without this, keys
        // left over from another screen would be accepted.
        clear_key_set();
        for (const Transition& t : kScreenTransitions[screen])
            accept_key(static_cast<uint16_t>(t.key));
    }
    // Reads a snapshot that the script wrote into the test's directory. A failed read fails the
    // test and names the file, and whatever `p` holds is still returned.
    Png png(const std::string& name) {
        Png p;
        EXPECT_TRUE(read_png((dir_ / name).string(), p)) << name;
        return p;
    }
};

// ---- Walking the pages --------------------------------------------------

constexpr int kForward[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23};
// Page buttons: a point inside each (the bars start at these x, at y 360).
constexpr const char* kClickNext = "click 150 371\n";      // "PgDn-Next"
constexpr const char* kClickPrevious = "click 50 371\n";   // "PgUp-Prev."
constexpr const char* kClickShowroom = "click 250 371\n";  // "ESC-Showroom"
// F7-Print exists only on the final page. The walk answers "n" to the printer question it raises
// and stays on screen 23.
constexpr const char* kClickPrint = "click 160 371\n";     // "F7-Print" on the final page
// After Esc in the section: the main menu, then both pages of the closing
// screen.
constexpr const char* kOut = "key Esc\nkey Esc\nkey Esc\n";

// Joins n copies of the string; an n of zero or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Enter through every field of every question page: on the last field of a
// page it turns the page.
std::string enter_through_every_field() {
    // The two PgDn presses pass screens 8 and 9, which need no Enter.
    std::string s = "key PgDn\nkey PgDn\n";
    for (int screen : kForward) {
        // Only screens 10 to 22 of kForward are question pages. Screen 22 holds question 13 and
        // each other screen holds question screen - 8, so screen 10 is question 2 and screen 20 is
        // question 12.
        if (screen < 10 || screen > 22) continue;
        const int question = screen == 22 ? 13 : screen - 8;
        // One Enter per field of the page's set. The last Enter turns the page, so the script
        // leaves each page exactly as its final field is passed.
        s += repeat("key Enter\n", field_count(question_field_set(question)));
    }
    return s;
}

// Concatenates the parts in order into one expected trace.
std::vector<int> screens(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The forward walk goes from 8 to 23 without screen 21, and kAllBack walks back from 22 to 9.
// kLeave is the trace after the section's Esc: screen 7, then the main menu 2, then 24, which is
// reached by kOut.
const std::vector<int> kAllForward(std::begin(kForward), std::end(kForward));
const std::vector<int> kAllBack = {22, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9};
const std::vector<int> kLeave = {7, 2, 24};

struct WalkCase {
    const char* what;
    int16_t start;
    std::string script;
    std::vector<int> trace;
};

// Going forward, 14 PgDn presses lead from 8 to 23. Coming back, 13 PgUp presses reach 9, and the
// fourteenth is refused on screen 9 without leaving it, so no screen is added to the trace. The
// button case needs only 13 clicks back for the same reason.
const WalkCase kWalks[] = {
    {"PgDn to the final page, PgUp back (refused on the overview), Esc out", 8,
     repeat("key PgDn\n", 14) + repeat("key PgUp\n", 14) + "key Esc\n" + kOut,
     screens({kAllForward, kAllBack, kLeave})},
    {"the buttons: PgDn-Next forward, F7-Print asks about the printer and stays, PgUp-Prev. "
     "back, ESC-Showroom out",
     8,
     repeat(kClickNext, 14) + kClickPrint + "key n\n" + repeat(kClickPrevious, 13) +
         kClickShowroom + kOut,
     screens({kAllForward, kAllBack, kLeave})},
    {"Enter on each page's last field turns the page", 8,
     enter_through_every_field() + "key Esc\n" + kOut, screens({kAllForward, kLeave})},
    {"question 1 as the start screen: PgDn to question 13, PgUp to question 12",
     21,
     "key PgDn\nkey PgUp\nkey Esc\n" + std::string(kOut),
     {21, 22, 20, 7, 2, 24}},
    {"a click held down while the next page is drawn turns one page",
     10,
     "press 150 371\nwait 100\nrelease 150 371\nkey Esc\n" + std::string(kOut),
     {10, 11, 7, 2, 24}},
    {"Esc on the final page", 23, "key Esc\n" + std::string(kOut), {23, 7, 2, 24}},
};

class FeedbackWalk : public Feedback, public ::testing::WithParamInterface<WalkCase> {};

// A walk must end with the script used up. run_screens_with returns kKeyEsc after the last Esc,
// and no headless commands may be left, so a key expected to move the walk cannot sit unread in
// the queue.
TEST_P(FeedbackWalk, VisitsThePagesInOrder) {
    const WalkCase& c = GetParam();
    script(c.script);
    EXPECT_EQ(run_screens_with(recording_handlers(), c.start), kKeyEsc);
    EXPECT_EQ(g_trace, c.trace);
    EXPECT_EQ(headless_pending_commands(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackWalk, ::testing::ValuesIn(kWalks),
                         test_support::NamedByWhat());

// ---- Answering -----------------------------------------------------------

struct AnswerCase {
    const char* what;
    int16_t screen;
    std::function<void()> before;  // answers given earlier
    const char* keys;
    // The key the handler returns, that is, the key that ended the screen: Enter on a page's last
    // field, PgDn, PgUp or Esc.
    uint16_t result;
    // How many 400 Hz, 90 ms sounds the script must cause, one for each value the range check
    // refuses.
    int question_sounds;
    std::function<void()> check;
};

// Short name for the global answers that the handlers write.
FeedbackAnswers& answers() {
    return g_feedback_answers;
}

const AnswerCase kAnswers[] = {
    {"ratings: valid, a typed 0 and an emptied field are taken", 10,
     [] {
         // The script stores 7, 0 and 10 in fields 0 to 2, and Ctrl+D empties field 3. The 5 at
         // index 1 is therefore replaced by the typed 0, and the 6 at index 3 becomes 0.
         answers().ratings_showroom[1] = 5;
         answers().ratings_showroom[3] = 6;
     },
     "type 7\nkey Enter\ntype 0\nkey Enter\ntype 10\nkey Enter\nkey Ctrl+D\nkey PgDn\n", kKeyPgDn,
     0,
     [] {
         // memcmp compares all five int16 ratings at once.
         const int16_t want[5] = {7, 0, 10, 0, 0};
         EXPECT_EQ(0, std::memcmp(answers().ratings_showroom, want, sizeof want));
     }},
    {"a rating above 10 sounds, empties the field and keeps the user in it", 11, [] {},
     "type 11\nkey Enter\ntype 4\nkey Enter\nkey Enter\nkey Enter\n", kKeyEnter, 1,
     [] {
         // The 11 is refused with one sound and the field is emptied. The 4 then goes into field
         // 0, and the next two Enters take fields 1 and 2 as empty, the last one ending the page.
         EXPECT_EQ(answers().ratings_drive[0], 4);
         EXPECT_EQ(answers().ratings_drive[1], 0);
     }},
    {"PgDn on a refused rating stays; the emptied field then goes through as 0", 17, [] {},
     "type 11\nkey PgDn\nkey PgDn\n", kKeyPgDn, 1,
     [] { EXPECT_EQ(answers().ratings_makers[0], 0); }},
    {"where the program came from: 1-4", 13, [] {}, "type 5\nkey Enter\ntype 4\nkey Enter\n",
     kKeyEnter, 1, [] { EXPECT_EQ(answers().obtained_from, 4); }},
    {"purchase plan: 1-5", 16, [] {}, "type 6\nkey Enter\ntype 5\nkey Enter\n", kKeyEnter, 1,
     [] { EXPECT_EQ(answers().purchase_plan, 5); }},
    {"age group: 1-9", 18, [] {}, "type 5\nkey Enter\n", kKeyEnter, 0,
     [] { EXPECT_EQ(answers().age_group, 5); }},
    {"age group: 0 is not answered", 18, [] { answers().age_group = 3; }, "type 0\nkey Enter\n",
     kKeyEnter, 0, [] { EXPECT_EQ(answers().age_group, 0); }},
    {"equipment: 1-2 on each line; Up from the first line to the last, Down back", 20, [] {},
     "type 3\nkey Enter\ntype 1\nkey Up\ntype 2\nkey Down\ntype 2\nkey PgDn\n", kKeyPgDn, 1,
     [] {
         EXPECT_EQ(answers().equipment[0], 2);  // 1, then 2 after the wrap
         EXPECT_EQ(answers().equipment[1], 0);
         EXPECT_EQ(answers().equipment[12], 2);
     }},
    {"Tab and Shift+Tab step through the fields, wrapping", 11, [] {},
     "key Shift+Tab\ntype 5\nkey Tab\ntype 6\nkey PgDn\n", kKeyPgDn, 0,
     [] {
         // Shift+Tab from field 0 wraps to field 2, which gets 5, and Tab wraps back to field 0,
         // which gets 6.
         EXPECT_EQ(answers().ratings_drive[2], 5);
         EXPECT_EQ(answers().ratings_drive[0], 6);
     }},
    {"Left does nothing in a number: the 0 goes after the 1", 10, [] {},
     "type 1\nkey Left\ntype 0\nkey PgDn\n", kKeyPgDn, 0,
     [] { EXPECT_EQ(answers().ratings_showroom[0], 10); }},
    {"Left moves the cursor in a text", 15, [] {}, "type ac\nkey Left\ntype b\nkey Enter\n",
     kKeyEnter, 0, [] { EXPECT_STREQ(answers().one_line_comment, "abc"); }},
    {"a page of one field: Up, Down and Tab do nothing", 13, [] {},
     "key Up\nkey Down\nkey Tab\ntype 2\nkey Enter\n", kKeyEnter, 0,
     [] { EXPECT_EQ(answers().obtained_from, 2); }},
    {"share count: two digits, no range check", 14, [] {}, "type 99\nkey Enter\n", kKeyEnter, 0,
     [] { EXPECT_EQ(answers().share_count, 99); }},
    {"comment lines: text with spaces, Enter to the next line", 12, [] {},
     "type I liked the colours!\nkey Enter\ntype More vans, please\nkey PgDn\n", kKeyPgDn, 0,
     [] {
         EXPECT_STREQ(answers().comment_lines[0], "I liked the colours!");
         EXPECT_STREQ(answers().comment_lines[1], "More vans, please");
         EXPECT_STREQ(answers().comment_lines[2], "");
     }},
    {"one-line comment: Enter ends the page", 15, [] {}, "type Reliable\nkey Enter\n", kKeyEnter, 0,
     [] { EXPECT_STREQ(answers().one_line_comment, "Reliable"); }},
    {"more comments: lines 6-8", 19, [] {}, "key Up\ntype Last line\nkey PgDn\n", kKeyPgDn, 0,
     [] { EXPECT_STREQ(answers().comment_lines[8], "Last line"); }},
    {"name and address: six fields, Enter on the last ends the page", 22, [] {},
     "type Ann\nkey Enter\ntype Lee\nkey Enter\ntype 1 Main St\nkey Enter\ntype Springfield\n"
     "key Enter\ntype IL\nkey Enter\ntype 62701\nkey Enter\n",
     kKeyEnter, 0,
     [] {
         // The six fields are filled in order with Enter, and the Enter on the zip field is the
         // key the handler returns.
         EXPECT_STREQ(answers().first_name, "Ann");
         EXPECT_STREQ(answers().last_name, "Lee");
         EXPECT_STREQ(answers().street, "1 Main St");
         EXPECT_STREQ(answers().city, "Springfield");
         EXPECT_STREQ(answers().state, "IL");
         EXPECT_STREQ(answers().zip, "62701");
     }},
    {"Esc in a text field restores it; earlier lines stay", 12,
     [] { std::strcpy(answers().comment_lines[1], "Kept"); },
     "type New\nkey Enter\nkey End\ntype xyz\nkey Esc\n", kKeyEsc, 0,
     [] {
         EXPECT_STREQ(answers().comment_lines[0], "New");
         EXPECT_STREQ(answers().comment_lines[1], "Kept");
     }},
    {"Esc on a rating page: the field being edited keeps its value", 10, [] {},
     "type 8\nkey Enter\ntype 9\nkey Esc\n", kKeyEsc, 0,
     [] {
         // Unlike a text field, the 8 stored by Enter stays, and the 9 typed into field 1 without
         // Enter is not stored, so field 1 keeps its 0.
         EXPECT_EQ(answers().ratings_showroom[0], 8);
         EXPECT_EQ(answers().ratings_showroom[1], 0);
     }},
    {"a click on PgUp-Prev. while editing keeps the typed text", 12, [] {},
     "type abc\nclick 50 371\n", kKeyPgUp, 0,
     [] { EXPECT_STREQ(answers().comment_lines[0], "abc"); }},
    {"a click on another field moves there", 10, [] {}, "click 335 192\ntype 6\nkey PgDn\n",
     kKeyPgDn, 0, [] { EXPECT_EQ(answers().ratings_showroom[2], 6); }},
};

class FeedbackAnswer : public Feedback, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FeedbackAnswer, StoresWhatTheRangeCheckTakes) {
    const AnswerCase& c = GetParam();
    // Earlier answers are set first so that the handler finds them when it draws the page.
    c.before();
    accept_row(c.screen);
    script(c.keys);
    // Runs the handler directly with 0 as the previous screen, outside run_screens_with, so
    // g_trace plays no part here.
    EXPECT_EQ(kScreenHandlers[c.screen](0), c.result);
    EXPECT_EQ(g_question_sounds, c.question_sounds);
    EXPECT_EQ(headless_pending_commands(), 0);
    // The check runs last, after the handler has stored its answers.
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackAnswer, ::testing::ValuesIn(kAnswers),
                         test_support::NamedByWhat());

// ---- Leaving and coming back ---------------------------------------------

// The field font's glyph drawn in `ink` in the cell at (gx, y) of a snapshot:
// '\0' for a cell without ink, '?' for ink no glyph matches.
char glyph_in(const Png& p, int gx, int y, uint32_t ink) {
    const FNT* font = g_font_table[kQuestionFont].font;
    const int h = font->height;
    const int bpr = font->bytes_per_row;
    // The cell's bitmap is rebuilt from pixels equal to `ink`, packed most significant bit first
    // like the font's glyph rows. For example, column 9 sets mask 0x80 >> 1 = 0x40 in byte 1 of
    // its row.
    std::vector<uint8_t> rows(static_cast<std::size_t>(h * bpr), 0);
    bool empty = true;
    for (int r = 0; r < h; ++r) {
        for (int b = 0; b < font->cell_width; ++b) {
            // Only an exact colour match counts as ink; any other colour is treated as background.
            if (p.at(gx + b, y + r) == ink) {
                rows[static_cast<std::size_t>(r * bpr + b / 8)] |=
                    static_cast<uint8_t>(0x80 >> (b % 8));
                empty = false;
            }
        }
    }
    if (empty) return '\0';
    // Only the printable codes 33 to 126 are tried, so a space never matches. A cell with no ink
    // has already returned '\0', and any other unmatched bitmap gives '?'.
    for (int c = 33; c < 127; ++c) {
        const uint8_t* g = font_glyph(font, static_cast<uint8_t>(c));
        if (g != nullptr && std::memcmp(g, rows.data(), rows.size()) == 0) {
            return static_cast<char>(c);
        }
    }
    return '?';
}

// What a field shows in a snapshot, characters in `ink`, trailing blanks
// dropped. Fields are drawn one cell of the font's width plus a gap of 1
// apart, each glyph one pixel into its cell.
std::string field_in(const Png& p, const Field& f, uint32_t ink) {
    // With a cell_width of 8, cell is 9, so character 2 of a field is read at f.x + 18 + 1.
    const int cell = g_font_table[kQuestionFont].font->cell_width + 1;
    std::string s;
    for (int k = 0; k < f.width; ++k) {
        const char c = glyph_in(p, f.x + k * cell + 1, f.y, ink);
        s.push_back(c == '\0' ? ' ' : c);
    }
    // For a field of only blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is "".
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The rectangle the fields of a set cover, as a list of pixels.
std::vector<uint32_t> field_area(const Png& p, const Field* fields) {
    const int cell = g_font_table[kQuestionFont].font->cell_width + 1;
    const int h = g_font_table[kQuestionFont].font->height;
    // The box starts inverted and grows to cover each field, with one pixel to the left and above
    // and one past the last cell on the right. A set with no fields before kFieldSetEnd leaves x1
    // > x2, so no pixels are listed.
    int x1 = 640, y1 = 480, x2 = 0, y2 = 0;
    for (const Field* f = fields; f->width != kFieldSetEnd; ++f) {
        x1 = std::min<int>(x1, f->x - 1);
        y1 = std::min<int>(y1, f->y - 1);
        x2 = std::max<int>(x2, f->x + f->width * cell + 1);
        y2 = std::max<int>(y2, f->y + h);
    }
    std::vector<uint32_t> out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            out.push_back(p.at(x, y));
    return out;
}

TEST_F(Feedback, AnswersAreKeptAfterLeavingAndShownOnReturn) {
    g_menu_item = 4;  // Survey
    // From the main menu, Enter opens screen 8, and two PgDn presses reach the rating page, screen
    // 10.
    const std::string survey = "key Enter\nkey PgDn\nkey PgDn\n";
    script(survey +
           // Two ratings, then Esc from the rating page.
           "type 7\nkey Enter\ntype 9\nkey Enter\ntype 5\nkey Esc\n" + survey +
           "snap ratings.png\nkey PgDn\nkey PgDn\n"
           // A comment line, and Esc in the middle of the next one.
           "type Kept line\nkey Enter\ntype dropped\nkey Esc\n" +
           survey + "key PgDn\nkey PgDn\nsnap comments.png\nkey Esc\n" + kOut);
    EXPECT_EQ(run_screens_with(recording_handlers(), kScreenMainMenu), kKeyEsc);
    // Each Esc in the section goes through screen 7 back to the main menu 2; kOut finally leaves
    // from 2 to screen 24.
    EXPECT_EQ(g_trace, (std::vector<int>{2, 8, 9, 10, 7,  2,  8,  9, 10, 11, 12,
                                         7, 2, 8, 9,  10, 11, 12, 7, 2,  24}));
    EXPECT_EQ(answers().ratings_showroom[0], 7);
    EXPECT_EQ(answers().ratings_showroom[1], 9);
    EXPECT_EQ(answers().ratings_showroom[2], 0);
    EXPECT_STREQ(answers().comment_lines[0], "Kept line");
    EXPECT_STREQ(answers().comment_lines[1], "");

    // On the pages shown again: the first field is being edited (panel
    // colour on black), the others are drawn black on the panel.
    const Png ratings = png("ratings.png");
    const Png comments = png("comments.png");
    const uint32_t black = 0x000000;
    // The panel colour is read from the snapshot rather than fixed, and the edited field's
    // characters are drawn in it.
    const uint32_t panel = ratings.at(32, 47);
    // Field set 2 belongs to screen 10 and set 4 to screen 12, following question = screen - 8.
    const Field* r = question_field_set(2);
    // Numbers take two cells with the digit on the right, so 7 reads " 7" and the unanswered field
    // 2 reads " 0".
    EXPECT_EQ(field_in(ratings, r[0], panel), " 7");
    EXPECT_EQ(field_in(ratings, r[1], black), " 9");
    EXPECT_EQ(field_in(ratings, r[2], black), " 0");
    const Field* c = question_field_set(4);
    EXPECT_EQ(field_in(comments, c[0], panel), "Kept line");
    EXPECT_EQ(field_in(comments, c[1], black), "");
}

TEST_F(Feedback, AFieldAreaShowsTheSameAnswersAfterTheRoundTrip) {
    // The comment page as left by PgDn, and as found after Esc and Survey.
    g_menu_item = 4;
    // Enter and four PgDn presses lead from the main menu to the comment page, screen 12.
    const std::string to_comments = "key Enter\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\n";
    // Snapshot a shows the comment page reached by PgDn and then PgUp; snapshot b shows it after
    // Esc and Survey.
    script(to_comments + "type First\nkey Enter\ntype Second\nkey PgDn\nkey PgUp\nsnap a.png\n" +
           "key Esc\n" + to_comments + "snap b.png\nkey Esc\n" + kOut);
    EXPECT_EQ(run_screens_with(recording_handlers(), kScreenMainMenu), kKeyEsc);
    const Png a = png("a.png");
    const Png b = png("b.png");
    // Confirms an answer is drawn before the areas are compared, so two blank areas cannot pass.
    EXPECT_EQ(field_in(a, question_field_set(4)[1], 0x000000), "Second");
    // Every pixel of the fields' box must match between the two ways of coming back to the page.
    EXPECT_TRUE(field_area(a, question_field_set(4)) == field_area(b, question_field_set(4)));
}

TEST_F(Feedback, ShowroomScreensLookTheSameAfterTheSection) {
    // Chooser, paint shop, profile and the help overlay before the section;
    // the main menu with Survey highlighted; then the section with answers,
    // text fields and the final page; then the same screens again.
    g_menu_item = 0;
    // From menu item 0, Enter opens screen 3 and Esc comes back, and Right moves on to the items
    // that open screens 4 and 5. The help overlay opened by F1 and closed by z adds no screen to
    // the trace.
    const std::string tour =
        "key Enter\nsnap chooser@.png\nkey Esc\n"
        "key Right\nkey Enter\nsnap paint@.png\nkey Esc\n"
        "key Right\nkey Enter\nsnap profile@.png\nkey Esc\n"
        "key F1\nsnap help@.png\nkey z\n";
    // Replaces each '@' with n, so the same tour writes chooser0.png on the first pass and
    // chooser1.png on the second.
    const auto numbered = [](std::string s, char n) {
        for (auto at = s.find('@'); at != std::string::npos; at = s.find('@'))
            s[at] = n;
        return s;
    };
    // After the first tour the menu is on item 2, so two Right presses reach Survey, item 4. In
    // the section, nine PgDn presses go from 13 to 23, skipping 21. After Esc, four Left presses
    // return to item 0 for the second tour.
    script(numbered(tour, '0') + "key Right\nkey Right\nsnap menu0.png\nkey Enter\n" +
           "key PgDn\nkey PgDn\ntype 8\nkey PgDn\nkey PgDn\ntype Fine\nkey PgDn\n" +
           repeat("key PgDn\n", 9) + "key Esc\nsnap menu1.png\n" +
           "key Left\nkey Left\nkey Left\nkey Left\n" + numbered(tour, '1') + kOut);
    EXPECT_EQ(run_screens_with(recording_handlers(), kScreenMainMenu), kKeyEsc);
    // ASSERT stops the test before the comparison when the walk took another path, so its
    // snapshots are not compared.
    ASSERT_EQ(g_trace,
              (std::vector<int>{2,  3,  2,  4,  2,  5,  2, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 22, 23, 7, 2, 3, 2,  4,  2,  5,  2,  24}));
    // The PNG files are compared byte for byte.
    for (const char* screen : {"menu", "chooser", "paint", "profile", "help"}) {
        const std::string before = read_file(std::string(screen) + "0.png");
        // An empty first file means the snapshot was never written; two missing files would
        // otherwise compare equal.
        ASSERT_FALSE(before.empty()) << screen;
        EXPECT_TRUE(before == read_file(std::string(screen) + "1.png")) << screen;
    }
}

}  // namespace
