// The response letter over answers made of arbitrary bytes: texts filling
// their whole arrays without a NUL, numbers at any value. The letter keeps
// its 46 strings, each text taken up to the end of its array and no
// further, and every string goes through the printer and the line-printer
// page model (the PDF drawn from a page reads only its fixed cells).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/printer/printer_page.h"
#include "screens/feedback_answers.h"
#include "screens/response_letter.h"
#include "system/printer_output.h"

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int16_t number() {
        const uint8_t lo = byte();
        return static_cast<int16_t>(lo | (byte() << 8));
    }
    void text(char (&t)[kAnswerTextSize]) {
        for (char& c : t)
            c = static_cast<char>(byte());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader r{data, size};
    FeedbackAnswers a{};
    r.text(a.one_line_comment);
    r.text(a.first_name);
    r.text(a.last_name);
    r.text(a.street);
    r.text(a.city);
    r.text(a.state);
    r.text(a.zip);
    for (auto& line : a.comment_lines)
        r.text(line);
    for (auto& v : a.ratings_extra)
        v = r.number();
    for (auto& v : a.ratings_showroom)
        v = r.number();
    for (auto& v : a.ratings_drive)
        v = r.number();
    for (auto& v : a.ratings_makers)
        v = r.number();
    a.obtained_from = r.number();
    a.share_count = r.number();
    a.purchase_plan = r.number();
    a.age_group = r.number();
    for (auto& v : a.equipment)
        v = r.number();

    const auto strings = letter_strings(a, r.byte() % 12 + 1, r.byte() % 31 + 1, r.byte());
    if (strings.size() != 46 || strings.back() != "\f") __builtin_trap();
    // The longest: "From: " + two whole texts + " " and the line end.
    for (const std::string& s : strings) {
        if (s.size() > 200) __builtin_trap();
    }
    PageFeeder feeder;
    g_printer_error = 0;
    for (const std::string& s : strings) {
        print_line(s.c_str());  // the printer discards what it takes
        for (char c : "     " + s)
            feeder.feed(static_cast<uint8_t>(c));
    }
    if (feeder.take_finished().empty()) __builtin_trap();  // the form feed ends the page
    return 0;
}
