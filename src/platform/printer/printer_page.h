// What a line printer makes of the bytes it receives: pages of 66 lines of
// 80 columns (10 characters an inch, 6 lines an inch on 11-inch paper).
// LF moves down a line in the same column, CR back to the left edge, FF
// ends the page; a character past column 80 goes to the start of the next
// line and a line past the 66th to the top of the next page. Backspace steps
// one column back, a tab to the next multiple of 8; other control bytes are
// not printed.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kPageColumns = 80;
inline constexpr int kPageLines = 66;

struct PrinterPage {
    // Code page 437 bytes; a space where nothing was printed.
    std::array<std::array<uint8_t, kPageColumns>, kPageLines> cells;
    bool printed = false;  // a character was printed on it
    PrinterPage();
};

class PageFeeder {
  public:
    // Takes one byte; finished pages collect until taken.
    void feed(uint8_t byte);
    // Pages ended by a form feed or by running off the bottom.
    std::vector<PrinterPage> take_finished();
    // The page being printed, if anything is on it (the head moved or a
    // character was printed): it ends here as if a form feed came.
    bool has_partial() const { return started_; }
    PrinterPage take_partial();

  private:
    void new_line();
    void end_page();
    std::vector<PrinterPage> finished_;
    PrinterPage page_;
    int row_ = 0;
    int column_ = 0;
    bool started_ = false;
};
