// The feedback section run by the built program: question 1 as the start
// screen, and the final page's F7 printing the letter through the printer
// dialog.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/content.h"
#include "support/files.h"
#include "support/png_image.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

class FeedbackRun : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(link_content(dir.path)); }
    RunResult run(const std::string& args, const std::string& script) {
        write_file(dir / "script.txt", script);
        return run_built("showroom", args + " --script script.txt", dir.path);
    }
    ScratchDir dir{ScratchDir::kKeepWorkingDir};
};

TEST_F(FeedbackRun, QuestionOneAsStartScreen) {
    const RunResult r = run("-n21 --speaker-log speaker.log",
                            "snap q1.png\ntype 11\nkey Enter\ntype 3\nkey PgDn\nsnap q13.png\n");
    EXPECT_EQ(r.code, 124) << r.out << r.err;
    EXPECT_EQ(r.err, "input script exhausted\n");

    // The refused 11: one 400 Hz tone of 90 ms.
    std::istringstream log(read_text(dir / "speaker.log"));
    std::vector<std::pair<long, std::string>> changes;
    long ms = 0;
    std::string what;
    while (log >> ms >> what) {
        std::string rest;
        std::getline(log, rest);
        changes.emplace_back(ms, what + rest);
    }
    int tones = 0;
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        if (changes[i].second == "on 400" && changes[i + 1].second == "off") {
            EXPECT_EQ(changes[i + 1].first - changes[i].first, 90);
            ++tones;
        }
    }
    EXPECT_EQ(tones, 1) << read_text(dir / "speaker.log");

    // Question 1 in the section's display over the background picture
    // (black nowhere but in the text), then question 13 on the same panel.
    const RgbImage q1 = read_png((dir / "q1.png").string());
    const RgbImage q13 = read_png((dir / "q13.png").string());
    ASSERT_EQ(q1.width, 640);
    ASSERT_EQ(q1.height, 480);
    ASSERT_EQ(q13.width, 640);
    EXPECT_NE(q1.at(32, 47), 0u);
    EXPECT_EQ(q1.at(32, 47), q13.at(32, 47));
    EXPECT_NE(q1.at(600, 100), 0u);
}

TEST_F(FeedbackRun, F7OnTheFinalPagePrintsTheLetterEachTimeItIsConfirmed) {
    // F7, then Y in the printer dialog; F7 and N prints nothing; F7 and y
    // prints the same letter again.
    const RunResult r = run("-n23 --printer letter.prn --date 1995-03-07",
                            "key F7\nkey Y\nkey F7\nkey N\nkey F7\nkey y\n");
    EXPECT_EQ(r.code, 124) << r.out << r.err;
    const std::string printed = read_text(dir / "letter.prn");
    const size_t end = printed.find('\f');
    ASSERT_NE(end, std::string::npos) << printed;
    const std::string letter = printed.substr(0, end + 1);
    EXPECT_EQ(printed, letter + letter);
    EXPECT_EQ(letter.rfind("     \r     Date:  3-7-95\n\n\r", 0), 0u) << letter;
    // An untouched questionnaire: every answer reads as not given.
    for (const char* line :
         {"      4. unknown\n\r", "      5. Share with 0 people\n\r", "      7. (unknown)\n\r",
          "      9. (Not entered)\n\r", "(  Not entered)"}) {
        EXPECT_NE(letter.find(line), std::string::npos) << line << "\nin:\n" << letter;
    }
}

}  // namespace
