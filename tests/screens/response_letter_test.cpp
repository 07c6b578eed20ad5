// The response letter through the printer, driven in-process: the readiness
// box answered by a script, the bytes the printer took compared with the
// letter, the date, faults in the middle of the letter, and answers at every
// value and width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/clock/wall_time.h"
#include "platform/pdf_words.h"
#include "screens/feedback_answers.h"
#include "screens/response_letter.h"
#include "system/critical_error.h"
#include "system/system_fixture.h"

using namespace system_test;

namespace {

// The printed form of the letter's strings: each after five spaces.
std::string printed_form(const std::vector<std::string>& strings) {
    std::string out;
    // The five spaces go before every string, even those starting with \r or holding only \f. The
    // letter's bytes therefore begin "     \r     Date:", which the date tests rebuild by putting
    // five spaces before the expected date line.
    for (const std::string& s : strings)
        out += "     " + s;
    return out;
}

// The letter with the address block and the common headings; the answers'
// strings come in between.
std::vector<std::string> letter(const std::string& date, const std::vector<std::string>& sender,
                                const std::vector<std::string>& answers) {
    // The date comes in as text, so each caller picks its form (e.g. "3-7-95"). It is followed by
    // the four fixed address strings; the sender's lines come next, in whatever number the caller
    // passes.
    std::vector<std::string> s = {"\r     Date:  " + date + "\n\n\r", "To:  Velocimo 5.0\n\r",
                                  "     Arvo Motor Company, Customer Feedback\n\r",
                                  "     1200 Foundry Road\n\r", "     Millbrook, OH  45099\n\n\r"};
    s.insert(s.end(), sender.begin(), sender.end());
    s.push_back("\n\n\r");
    s.push_back("Following are my responses to the questions in\n\r");
    s.push_back("the Customer Feedback section of Velocimo 5.0:\n\n\r");
    // The answers go in unchanged and are followed by a closing line and a form feed, so every
    // expected letter ends on "\f"; the PDF test counts exactly one of them.
    s.insert(s.end(), answers.begin(), answers.end());
    s.push_back("\n\r");
    s.push_back("\f");
    return s;
}

// Zeroing the whole field first and copying at most kAnswerTextSize - 1 bytes leaves a NUL at the
// end even for a longer text, and clears any bytes left over from earlier contents.
void set_text(char (&field)[kAnswerTextSize], const char* text) {
    std::memset(field, 0, kAnswerTextSize);
    std::strncpy(field, text, kAnswerTextSize - 1);
}

// Exactly 35 characters; kFullLetter expects it printed whole as the first line of answer 3.
const char* const kComment35 = "A comment of exactly thirty-five ch";

// Resetting first means every field not set here keeps its default value. The ratings are picked
// so each printed number points back to one slot: showroom 10 to 6 appear in order as (10) to (6),
// and makers 5 to 1 as Arvo (5) to European imports (1).
void answer_everything(FeedbackAnswers& a) {
    a = FeedbackAnswers{};
    set_text(a.first_name, "Ada");
    set_text(a.last_name, "Lovelace");
    set_text(a.street, "12 Analytical Way");
    set_text(a.city, "Marlow");
    set_text(a.state, "ON");
    set_text(a.zip, "K0A 1A0");
    // In kFullLetter the first six lines print under answer 3 and the last three under answer 10.
    const char* lines[9] = {kComment35, "second",    "third",     "fourth",     "fifth",
                            "sixth",    "later one", "later two", "later three"};
    for (int i = 0; i < 9; ++i)
        set_text(a.comment_lines[i], lines[i]);
    // kFullLetter expects the \xC4 byte to come out as '-', giving "Fine - very fine".
    set_text(a.one_line_comment, "Fine \xC4 very fine");
    const int16_t showroom[5] = {10, 9, 8, 7, 6};
    const int16_t drive[3] = {1, 2, 3};
    const int16_t makers[5] = {5, 4, 3, 2, 1};
    std::memcpy(a.ratings_showroom, showroom, sizeof showroom);
    std::memcpy(a.ratings_drive, drive, sizeof drive);
    std::memcpy(a.ratings_makers, makers, sizeof makers);
    a.ratings_extra[0] = 4;
    // As kFullLetter shows, these print as "Shareware (Bulletin Board)", "Share with 1 person",
    // "No plans within 2 year" and "21-25".
    a.obtained_from = 3;
    a.share_count = 1;
    a.purchase_plan = 5;
    a.age_group = 4;
    // Values cycle 0, 1, 2 over the 13 slots, which answer 11 prints as Not entered, Currently
    // own, Plan to buy: 386 gets 0, 486 gets 1, less than 4 meg gets 2.
    for (int i = 0; i < 13; ++i)
        a.equipment[i] = static_cast<int16_t>(i % 3);
}

// "3-7-95" matches the date that SetUp fixes at 1995-3-7; the year is printed as years since 1900.
const std::string kFullLetter = printed_form(letter(
    "3-7-95",
    {"From: Ada Lovelace\n\r", "      12 Analytical Way\n\r", "      Marlow, ON.  K0A 1A0\n\r"},
    {" 1. Paint It! Colors (10) Vehicle Graphics (9) Profile (8)\n\r"
     "         Showroom (7) Drive! (6)\n\n\r",
     "\n\r",
     " 2. Drive Graphics (1) Drive Challenge (2) Drive Enjoyment (3)\n\r",
     "\n\r",
     " 3. A comment of exactly thirty-five ch\n\r",
     "    second\n\r",
     "    third\n\r",
     "    fourth\n\r",
     "    fifth\n\r",
     "    sixth\n\r",
     "\n\r",
     " 4. Shareware (Bulletin Board)\n\r",
     "\n\r",
     " 5. Share with 1 person\n\r",
     "\n\r",
     " 6. Fine - very fine\n\r",
     "\n\r",
     " 7. No plans within 2 year\n\r",
     "\n\r",
     " 8. Arvo (5) Dunmore Motors (4) Wexcroft (3)\n\r"
     "         Japanese imports (2) European imports (1)\n\n\r",
     "\r",
     " 9. 21-25\n\r",
     "\n\r",
     "10. later one\n\r",
     "    later two\n\r",
     "    later three\n\r",
     "11.               386 (  Not entered)             486 (Currently own)\n\r",
     "      less than 4 meg (  Plan to buy) more than 4 meg (  Not entered)\n\r",
     "         single speed (Currently own)    double speed (  Plan to buy)\n\r",
     "                  VGA (  Not entered)            SVGA (Currently own)\n\r",
     "            Windows 3 (  Plan to buy)            OS/2 (  Not entered)\n\r",
     "    Video for Windows (Currently own)\n\r",
     "        Sound blaster (  Plan to buy)           other (  Not entered)\n\r"}));

// With every field zero or empty, the sender lines keep their punctuation and spacing. Each zero
// choice prints its own fallback ("unknown", "(unknown)", "(Not entered)"), and every equipment
// slot prints Not entered.
const std::string kUntouchedLetter = printed_form(
    letter("3-7-95", {"From:  \n\r", "      \n\r", "      , .  \n\r"},
           {" 1. Paint It! Colors (0) Vehicle Graphics (0) Profile (0)\n\r"
            "         Showroom (0) Drive! (0)\n\n\r",
            "\n\r",
            " 2. Drive Graphics (0) Drive Challenge (0) Drive Enjoyment (0)\n\r",
            "\n\r",
            " 3. \n\r",
            "    \n\r",
            "    \n\r",
            "    \n\r",
            "    \n\r",
            "    \n\r",
            "\n\r",
            " 4. unknown\n\r",
            "\n\r",
            " 5. Share with 0 people\n\r",
            "\n\r",
            " 6. \n\r",
            "\n\r",
            " 7. (unknown)\n\r",
            "\n\r",
            " 8. Arvo (0) Dunmore Motors (0) Wexcroft (0)\n\r"
            "         Japanese imports (0) European imports (0)\n\n\r",
            "\r",
            " 9. (Not entered)\n\r",
            "\n\r",
            "10. \n\r",
            "    \n\r",
            "    \n\r",
            "11.               386 (  Not entered)             486 (  Not entered)\n\r",
            "      less than 4 meg (  Not entered) more than 4 meg (  Not entered)\n\r",
            "         single speed (  Not entered)    double speed (  Not entered)\n\r",
            "                  VGA (  Not entered)            SVGA (  Not entered)\n\r",
            "            Windows 3 (  Not entered)            OS/2 (  Not entered)\n\r",
            "    Video for Windows (  Not entered)\n\r",
            "        Sound blaster (  Not entered)           other (  Not entered)\n\r"}));

class ResponseLetter : public PcTest {
  protected:
    // Each test starts on a 16-colour display, with the date fixed at 1995-3-7 and the answers
    // zeroed. TearDown undoes these steps in reverse order.
    void SetUp() override {
        PcTest::SetUp();
        install_error_handlers();
        use_display(kDisplayVga16);
        wall_date_fix({1995, 3, 7});
        g_feedback_answers = FeedbackAnswers{};
    }
    void TearDown() override {
        wall_date_unfix();
        g_feedback_answers = FeedbackAnswers{};
        remove_error_handlers();
        PcTest::TearDown();
    }
    // print_letter with the readiness box answered Y; the bytes printed.
    std::string print_confirmed() {
        // The Y has to be scripted before print_letter runs, because the readiness box reads it.
        // print_letter returns 27 whether the letter was printed or declined, so only the printed
        // bytes tell the two cases apart.
        script("key Y\n");
        EXPECT_EQ(print_letter(), 27);
        return printed();
    }
};

TEST_F(ResponseLetter, UntouchedAnswersPrintTheirDefaults) {
    EXPECT_EQ(print_confirmed(), kUntouchedLetter);
}

TEST_F(ResponseLetter, EveryAnswerInItsPlace) {
    answer_everything(g_feedback_answers);
    EXPECT_EQ(print_confirmed(), kFullLetter);
}

TEST_F(ResponseLetter, AsAPdfItIsOnePageWithTheLettersLines) {
    answer_everything(g_feedback_answers);
    const fs::path pdf = dir_ / "letter.pdf";
    ASSERT_TRUE(printer_set_sink(pdf.c_str()));
    script("key Y\n");
    print_letter();
    ASSERT_TRUE(printer_set_sink(nullptr));
    // Words are compared line by line, so spacing differences between the PDF's text and the raw
    // letter do not count. The single form feed confirms that the PDF has one page.
    const std::vector<std::string> words = words_by_line(pdf_text(pdf));
    EXPECT_EQ(words, words_by_line(kFullLetter));
    EXPECT_EQ(std::count(words.begin(), words.end(), "\f"), 1);
}

TEST_F(ResponseLetter, PressedTwiceTheSameLetterTwiceAndTheScreenKept) {
    answer_everything(g_feedback_answers);
    // Noise in the planes makes any change to the screen show up in the comparison. Y and y both
    // confirm, so the same letter is expected twice.
    fill_planes_with_noise();
    const ScreenCopy before = ScreenCopy::take();
    script("key Y\nkey y\n");
    print_letter();
    print_letter();
    EXPECT_EQ(printed(), kFullLetter + kFullLetter);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(ResponseLetter, DeclinedNothingIsPrinted) {
    // N, Esc and a click away from any button each decline the box; each returns 27 and nothing
    // reaches the printer.
    for (const char* keys : {"key N\n", "key Esc\n", "click 10 10\n"}) {
        script(keys);
        EXPECT_EQ(print_letter(), 27);
    }
    EXPECT_EQ(printed(), "");
}

TEST_F(ResponseLetter, ShareCountWordAndDateLine) {
    const struct {
        CalendarDate date;
        int16_t share;
        const char* date_line;
        const char* share_line;
    } cases[] = {
        {{1995, 3, 7}, 1, "\r     Date:  3-7-95\n\n\r", " 5. Share with 1 person\n\r"},
        {{1999, 12, 31}, 0, "\r     Date:  12-31-99\n\n\r", " 5. Share with 0 people\n\r"},
        {{2000, 1, 1}, 2, "\r     Date:  1-1-100\n\n\r", " 5. Share with 2 people\n\r"},
        {{2026, 10, 15}, 99, "\r     Date:  10-15-126\n\n\r", " 5. Share with 99 people\n\r"},
    };
    // The sink is reset on each pass so printed() holds only this letter. The year prints as years
    // since 1900, so 2000 gives 100 and 2026 gives 126. Only a share count of exactly 1 takes
    // "person".
    for (const auto& c : cases) {
        printer_set_sink(printed_path().c_str());
        wall_date_fix(c.date);
        g_feedback_answers.share_count = c.share;
        const std::string out = print_confirmed();
        EXPECT_EQ(out.substr(0, 5 + std::strlen(c.date_line)), std::string("     ") + c.date_line);
        EXPECT_NE(out.find(std::string("     ") + c.share_line), std::string::npos) << c.share;
    }
}

TEST_F(ResponseLetter, WithoutAFixedDateTheClockGivesIt) {
    wall_date_unfix();
    const std::string out = print_confirmed();
    const std::string line = "     \r     Date:  1-1-126\n\n\r";  // headless runs start 2026-01-01
    EXPECT_EQ(out.substr(0, line.size()), line);
}

// The printer runs out of paper in the middle of the letter.
class PaperOut : public ResponseLetter {
  protected:
    // 700 bytes fall inside the letter, so the fault comes mid-letter; EscDropsTheRestSilently
    // expects exactly these first 700 bytes.
    static constexpr uint32_t kBytesBefore = 700;
    std::vector<std::string> boxes;
    void SetUp() override {
        ResponseLetter::SetUp();
        use_display(kDisplayText);
        answer_everything(g_feedback_answers);
        // On every key read, records the box's two rows whenever row 9 from column 27 is not blank
        // and carries attribute 0xCF. boxes therefore gets one entry for each key read while the
        // box is on screen.
        key_observer() = [this](uint16_t) {
            if (text_row(9, 27, 22) != std::string(22, ' ') && text_attr(9, 27) == 0xCF)
                boxes.push_back(text_row(9, 27, 22) + "|" + text_row(10, 27, 22));
        };
    }
};

TEST_F(PaperOut, SpaceAfterLoadingPaperCompletesTheLetter) {
    const ScreenCopy before = ScreenCopy::take();
    // The countdown starts with the answer to the readiness box; the first
    // Space finds the paper still out.
    script(("printer paper-out-after " + std::to_string(kBytesBefore) +
            "\nkey Y\nkey Space\nprinter ready\nkey Space\n")
               .c_str());
    EXPECT_EQ(print_letter(), 27);
    EXPECT_EQ(printed(), kFullLetter);
    const std::string box = "Out of paper error    |using device PRN:     ";
    // Two entries: one for the first Space, which finds the paper still out, and one for the Space
    // after "printer ready". g_printer_error stays 0 because the retry finished the letter.
    EXPECT_EQ(boxes, (std::vector<std::string>{box, box}));
    EXPECT_EQ(g_printer_error, 0);
    EXPECT_TRUE(ScreenCopy::take() == before);
}

TEST_F(PaperOut, EscDropsTheRestSilently) {
    script(
        ("printer paper-out-after " + std::to_string(kBytesBefore) + "\nkey Y\nkey Esc\n").c_str());
    EXPECT_EQ(print_letter(), 27);
    // Esc keeps only the bytes sent before the fault and leaves g_printer_error at 1.
    EXPECT_EQ(printed(), kFullLetter.substr(0, kBytesBefore));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(g_printer_error, 1);
    // The next letter starts with "Error writing to printer...": Y clears it.
    printer_set_state(PrinterState::Ready);
    printer_set_sink(printed_path().c_str());
    // With the error flag set, the next print_letter asks one more question before the readiness
    // box, so two Y keys are needed.
    script("key Y\nkey Y\n");
    EXPECT_EQ(print_letter(), 27);
    EXPECT_EQ(printed(), kFullLetter);
}

// Answers at every value of the choices and at the full width of every text
// (no NUL inside the array): the letter takes each text up to its end and
// nothing beyond, and a number outside a choice's table prints as unanswered.
TEST(ResponseLetterAnswers, HostileAnswersStayInsideTheirFields) {
    FeedbackAnswers a{};
    char fill = 'a';
    // Fills every byte with one letter and no NUL, then steps the letter a, b, c and wraps after
    // z. Each field's letter is thus known: one_line_comment gets a, first_name b, last_name c,
    // and comment_lines[0] h.
    auto fill_text = [&](char(&t)[kAnswerTextSize]) {
        std::memset(t, fill, kAnswerTextSize);
        fill = static_cast<char>(fill == 'z' ? 'a' : fill + 1);
    };
    fill_text(a.one_line_comment);
    fill_text(a.first_name);
    fill_text(a.last_name);
    fill_text(a.street);
    fill_text(a.city);
    fill_text(a.state);
    fill_text(a.zip);
    for (auto& line : a.comment_lines)
        fill_text(line);
    const int16_t values[] = {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99, 32767};
    for (int16_t v : values) {
        for (auto& r : a.ratings_showroom)
            r = v;
        for (auto& r : a.ratings_drive)
            r = v;
        for (auto& r : a.ratings_makers)
            r = v;
        for (auto& e : a.equipment)
            e = v;
        a.obtained_from = a.share_count = a.purchase_plan = a.age_group = v;
        // The count of 46 holds for every value. Index 5 is the sender, 15 answer 3's first line,
        // 22, 24, 26 and 32 answers 4, 5, 6 and 9, and 37 answer 11's first line. Forty letters
        // per text means the whole unterminated field and nothing past it.
        const std::vector<std::string> s = letter_strings(a, 12, 31, 207);
        ASSERT_EQ(s.size(), 46u);
        EXPECT_EQ(s[5], "From: " + std::string(40, 'b') + " " + std::string(40, 'c') + "\n\r");
        EXPECT_EQ(s[15], " 3. " + std::string(40, 'h') + "\n\r");
        EXPECT_EQ(s[26], " 6. " + std::string(40, 'a') + "\n\r");
        EXPECT_EQ(s[22], std::string(" 4. ") + obtained_from_text(v) + "\n\r");
        EXPECT_EQ(s[32], std::string(" 9. ") + age_group_text(v) + "\n\r");
        // Only equipment values 0 to 2 are in the table; any other value prints 386 and 486 as Not
        // entered.
        const bool in_tables = v >= 0 && v <= 2;
        if (!in_tables) {
            EXPECT_EQ(s[37],
                      "11.               386 (  Not entered)             486 (  Not entered)\n\r");
        }
        // The fallback ranges: age group outside 0 to 9, purchase plan outside 0 to 5, and
        // obtained_from outside 0 to 4.
        if (v < 0 || v > 9) {
            EXPECT_STREQ(age_group_text(v), "(Not entered)");
        }
        if (v < 0 || v > 5) {
            EXPECT_STREQ(purchase_plan_text(v), "(unknown)");
        }
        if (v < 0 || v > 4) {
            EXPECT_STREQ(obtained_from_text(v), "unknown");
        }
        // The count is printed as a plain number, so -32768 gives "Share with -32768 people"; only
        // 1 takes "person".
        EXPECT_EQ(s[24], " 5. Share with " + std::to_string(v) + (v == 1 ? " person" : " people") +
                             "\n\r");
        EXPECT_EQ(s.back(), "\f");
    }
}

}  // namespace
