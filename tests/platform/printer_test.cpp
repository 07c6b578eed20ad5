// The printer's sinks: the line-printer page model, PDF pages checked with
// pdftotext, numbered PDFs, CUPS through stand-in lp and lpstat programs,
// and the paper running out after a number of bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf_words.h"
#include "platform/dos/vectors.h"
#include "platform/printer/printer.h"
#include "platform/printer/printer_page.h"
#include "support/files.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using namespace test_support;

// Copies one row of cells and drops trailing spaces. For an all-blank row, find_last_not_of
// returns npos, npos + 1 wraps to 0, and the result is empty.
std::string line_of(const PrinterPage& p, int row) {
    const auto& l = p.cells[static_cast<size_t>(row)];
    std::string s(l.begin(), l.end());
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Feeds every byte to a fresh PageFeeder and collects the pages ended by it. Unless with_partial
// is false, it appends the page still in progress.
std::vector<PrinterPage> feed_all(const std::string& bytes, bool with_partial = true) {
    PageFeeder f;
    for (char c : bytes)
        f.feed(static_cast<uint8_t>(c));
    std::vector<PrinterPage> pages = f.take_finished();
    if (with_partial && f.has_partial()) pages.push_back(f.take_partial());
    return pages;
}

// Trace: the "\n" after "ab" keeps column 2, so "cd" starts there, and "\r\n\r" leaves a blank
// row. The tab from column 1 reaches column 8, where "y" is printed; the backspace steps back so
// "z" overwrites it, and the 0x01 byte leaves nothing on the line.
TEST(PrinterPage, LineFeedCarriageReturnAndFormFeed) {
    // LF keeps the column; CR goes back to the left edge; a blank line is an
    // extra LF.
    auto pages = feed_all("ab\ncd\n\r\n\rx\ty\bz\x01\f");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(line_of(pages[0], 0), "ab");
    EXPECT_EQ(line_of(pages[0], 1), "  cd");
    EXPECT_EQ(line_of(pages[0], 2), "");
    EXPECT_EQ(line_of(pages[0], 3), "x       z");
    EXPECT_TRUE(pages[0].printed);

    // Column 81 goes to the next line, line 67 to the next page.
    std::string wide(85, 'w');
    // 85 characters: 80 fill row 0 and the other 5 wrap onto row 1.
    pages = feed_all(wide);
    EXPECT_EQ(line_of(pages[0], 0), std::string(80, 'w'));
    EXPECT_EQ(line_of(pages[0], 1), "wwwww");
    // 66 line feeds fill the first page, so "q" starts a second one. The first page holds no
    // character, so printed is false.
    pages = feed_all(std::string(66, '\n') + "q");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_FALSE(pages[0].printed);
    EXPECT_EQ(line_of(pages[1], 0), "q");

    // Two form feeds: two pages, the second one blank; nothing after the
    // last form feed: no partial page.
    PageFeeder f;
    for (char c : std::string("A\f\f"))
        f.feed(static_cast<uint8_t>(c));
    EXPECT_EQ(f.take_finished().size(), 2u);
    EXPECT_FALSE(f.has_partial());
}

class PrinterSinks : public ::testing::Test {
  protected:
    // Every test starts with the printer Ready and remembers PATH so that TearDown can restore it.
    void SetUp() override {
        printer_set_state(PrinterState::Ready);
        path_ = getenv("PATH") ? getenv("PATH") : "";
    }
    void TearDown() override {
        printer_set_sink(nullptr);
        printer_set_state(PrinterState::Ready);
        setenv("PATH", path_.c_str(), 1);
    }
    static void print(const std::string& bytes) {
        for (char c : bytes)
            ASSERT_TRUE(printer_write(static_cast<uint8_t>(c)));
    }
    // Stand-ins for lp and lpstat, first on PATH: lpstat answers from the
    // file "state" (idle, disabled or missing); lp copies its file to
    // job-N.pdf and fails while the file "refuse" exists.
    void fake_cups() {
        write_file(
            dir_ / "lpstat",
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "s=$(cat \"$d/state\" 2>/dev/null)\n"
            "if [ \"$1\" = -d ]; then\n"
            "  [ -f \"$d/default\" ] && echo \"system default destination: $(cat \"$d/default\")\" "
            "|| echo 'no system default destination'; exit 0; fi\n"
            "[ \"$s\" = missing ] && { echo \"lpstat: Invalid destination name\" >&2; exit 1; }\n"
            "[ \"$s\" = disabled ] && { echo \"printer $2 disabled since Mon\"; exit 0; }\n"
            "echo \"printer $2 is idle.  enabled since Mon\"\n");
        write_file(dir_ / "lp",
                   "#!/bin/sh\n"
                   "d=$(dirname \"$0\")\n"
                   "[ -f \"$d/refuse\" ] && exit 1\n"
                   "n=$(ls \"$d\" | grep -c '^job-')\n"
                   "echo \"$@\" > \"$d/args-$n\"\n"
                   "for f; do last=$f; done\n"
                   "cp \"$last\" \"$d/job-$n.pdf\"\n");
        // The scripts must be executable for the shell to run them by name.
        chmod((dir_ / "lpstat").c_str(), 0755);
        chmod((dir_ / "lp").c_str(), 0755);
        setenv("PATH", (dir_.string() + ":" + path_).c_str(), 1);
    }
    test_support::ScratchDir scratch_{test_support::ScratchDir::kKeepWorkingDir};
    // A reference into scratch_, valid because scratch_ is declared, and so constructed, before
    // it.
    const fs::path& dir_ = scratch_.path;
    std::string path_;
};

// A plain file path writes the bytes unchanged. Setting a sink in a directory that does not exist
// returns false.
TEST_F(PrinterSinks, RawFileHoldsTheBytesExactly) {
    const fs::path out = dir_ / "raw.prn";
    ASSERT_TRUE(printer_set_sink(out.c_str()));
    print(std::string("a\n\r\xC4\f", 5));
    EXPECT_EQ(read_text(out), std::string("a\n\r\xC4\f", 5));  // unbuffered: there at once
    EXPECT_FALSE(printer_set_sink((dir_ / "no" / "such" / "dir.prn").c_str()));
}

// The PDF sink lays out the lines as printed, turns the code page 437 bytes into their Unicode
// characters, and ends a page at each form feed. The file is complete only after the sink is
// closed with nullptr.
TEST_F(PrinterSinks, PdfPagesCarryTheLinesAndCodePage437) {
    const fs::path out = dir_ / "letter.PDF";
    ASSERT_TRUE(printer_set_sink(out.c_str()));
    print("     \r     Date:  3-7-95\n\n\r");
    print("     To:  Velocimo 5.0\n\r");
    print("     line \xC4\xC4 caf\x82\n\r");
    print("\f");
    print("     second page\n\r\f");
    ASSERT_TRUE(printer_set_sink(nullptr));
    EXPECT_EQ(words_by_line(pdf_text(out)),
              (std::vector<std::string>{"Date: 3-7-95", "To: Velocimo 5.0",
                                        "line \u2500\u2500 caf\u00e9", "\f", "second page", "\f"}));
}

// In numbered mode each form feed ends one document, named with a three-digit count starting at
// 001. A line on stderr names each file, and the unfinished third page is sent when the sink is
// closed.
TEST_F(PrinterSinks, NumberedPdfsOneADocumentWithALineSayingWhere) {
    printer_set_numbered_pdfs(dir_.string());
    testing::internal::CaptureStderr();
    print("first\n\r\f");
    print("second\f");
    print("unfinished");
    printer_set_sink(nullptr);  // the end of the run sends the partial page
    const std::string err = testing::internal::GetCapturedStderr();
    for (int n = 1; n <= 3; ++n) {
        const fs::path p = dir_ / ("showroom-print-00" + std::to_string(n) + ".pdf");
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_NE(err.find("Printer output written to " + p.string() + "\n"), std::string::npos)
            << err;
    }
    EXPECT_NE(pdf_text(dir_ / "showroom-print-002.pdf").find("second"), std::string::npos);
    EXPECT_NE(pdf_text(dir_ / "showroom-print-003.pdf").find("unfinished"), std::string::npos);
}

// The status is 1 only when the named queue, or for plain "lp" the default queue, reports idle. A
// disabled or missing queue, or plain "lp" with no default, gives 0.
TEST_F(PrinterSinks, CupsQueueReadinessFromLpstat) {
    fake_cups();
    const struct {
        const char* sink;
        const char* state;
        bool has_default;
        int status;
    } cases[] = {
        {"lp:office", "idle", false, 1},
        {"lp:office", "disabled", false, 0},
        {"lp:office", "missing", false, 0},
        {"lp", "idle", false, 0},
        {"lp", "idle", true, 1},
        {"lp", "disabled", true, 0},
    };
    for (const auto& c : cases) {
        write_file(dir_ / "state", c.state);
        if (c.has_default) {
            write_file(dir_ / "default", "office");
        } else {
            fs::remove(dir_ / "default");
        }
        ASSERT_TRUE(printer_set_sink(c.sink));
        EXPECT_EQ(printer_output_status(), c.status) << c.sink << " " << c.state;
    }
    // No lpstat at all: the device cannot be asked.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(printer_output_status(), -1);
    EXPECT_EQ(printer_error(), kCritGeneralFailure);
}

// While lp fails, the form feed returns false with a not-ready error. Once lp works again, the
// same form feed sends exactly one job. "lp:office" becomes "-d office" on lp's command line.
TEST_F(PrinterSinks, CupsGetsEachPageAndARefusedPageIsRetried) {
    fake_cups();
    ASSERT_TRUE(printer_set_sink("lp:office"));
    print("hello\n\r");
    write_file(dir_ / "refuse", "");
    EXPECT_FALSE(printer_write('\f'));
    EXPECT_EQ(printer_error(), kCritNotReady);
    fs::remove(dir_ / "refuse");
    // Written again, the form feed sends the page once.
    EXPECT_TRUE(printer_write('\f'));
    ASSERT_TRUE(fs::exists(dir_ / "job-0.pdf"));
    EXPECT_FALSE(fs::exists(dir_ / "job-1.pdf"));
    EXPECT_NE(read_text(dir_ / "args-0").find("-d office"), std::string::npos);
    const std::string text = pdf_text(dir_ / "job-0.pdf");
    EXPECT_NE(text.find("hello"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
}

// With 3 bytes of paper left, the status is 1. The fourth byte fails as out of paper, the state
// becomes PaperOut and the status 0, and Offline gives not-ready. After Ready is set again,
// writing "d" once more gives "abcd", so refused bytes are not kept.
TEST_F(PrinterSinks, PaperRunsOutAfterTheGivenBytes) {
    const fs::path out = dir_ / "raw.prn";
    ASSERT_TRUE(printer_set_sink(out.c_str()));
    printer_set_paper_left(3);
    EXPECT_EQ(printer_output_status(), 1);
    print("abc");
    EXPECT_FALSE(printer_write('d'));
    EXPECT_EQ(printer_error(), kCritOutOfPaper);
    EXPECT_EQ(printer_state(), PrinterState::PaperOut);
    EXPECT_EQ(printer_output_status(), 0);
    printer_set_state(PrinterState::Offline);
    EXPECT_FALSE(printer_write('d'));
    EXPECT_EQ(printer_error(), kCritNotReady);
    printer_set_state(PrinterState::Ready);
    print("d");
    EXPECT_EQ(read_text(out), "abcd");
}

}  // namespace
