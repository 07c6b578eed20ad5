/*
 * PageFeeder moves a cursor over a blank page, placing printable bytes at the current row and
 * column; a form feed, or a new line past the bottom, moves the page into the finished list and
 * starts a blank one, and the finished pages and the partial page are handed out by move.
 */
#include "platform/printer/printer_page.h"

#include <utility>

PrinterPage::PrinterPage() {
    for (auto& line : cells)
        line.fill(' ');
}

// Running off the bottom starts the next page at the same column, marked started because the head
// has already moved onto it.
void PageFeeder::new_line() {
    if (++row_ >= kPageLines) {
        const int column = column_;
        end_page();
        column_ = column;
        started_ = true;
    }
}

void PageFeeder::end_page() {
    finished_.push_back(std::move(page_));
    page_ = PrinterPage{};
    row_ = 0;
    column_ = 0;
    started_ = false;
}

void PageFeeder::feed(uint8_t byte) {
    switch (byte) {
        case 0x0A:
            started_ = true;
            new_line();
            return;
        case 0x0D:
            column_ = 0;
            return;
        case 0x0C:
            end_page();
            return;
        case 0x08:
            if (column_ > 0) --column_;
            return;
        case 0x09:
            started_ = true;
            // Next multiple of 8: column 13 goes to 16, 16 to 24; from 72 to 79 it reaches 80 and
            // wraps to column 0 of the next line.
            column_ = (column_ / 8 + 1) * 8;
            if (column_ >= kPageColumns) {
                column_ = 0;
                new_line();
            }
            return;
        default:
            break;
    }
    // Other control bytes and DEL change nothing, not even the started flag.
    if (byte < 0x20 || byte == 0x7F) return;
    // The wrap waits for the next printable byte, so a full 80-character line followed by CR LF
    // leaves no blank line.
    if (column_ >= kPageColumns) {
        column_ = 0;
        new_line();
    }
    started_ = true;
    page_.cells[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = byte;
    page_.printed = true;
    ++column_;
}

std::vector<PrinterPage> PageFeeder::take_finished() {
    return std::exchange(finished_, {});
}

PrinterPage PageFeeder::take_partial() {
    PrinterPage p = std::move(page_);
    page_ = PrinterPage{};
    row_ = 0;
    column_ = 0;
    started_ = false;
    return p;
}
