// The letter is plain text in the printer's own character set, sent byte for
// byte: every line ends with LF then CR, a blank line is an extra LF, and the
// page ends with a form feed. A string that spans two lines gives its second
// line its own indentation and no margin.
#include "screens/response_letter.h"

#include <cstdarg>
#include <cstdio>

#include "platform/clock/wall_time.h"
#include "system/printer_output.h"

namespace {

// The maker's mailing address: three lines after the "To:" line.
constexpr const char* kAddress[3] = {
    "     Arvo Motor Company, Customer Feedback\n\r",
    "     1200 Foundry Road\n\r",
    "     Millbrook, OH  45099\n\n\r",
};

__attribute__((format(printf, 1, 2))) std::string format(const char* f, ...) {
    va_list args;
    va_start(args, f);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, f, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), f, args);
        out.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

// A text member as a string for "%s" (it may fill its whole array).
std::string text(const char (&t)[kAnswerTextSize]) {
    return std::string(answer_text(t));
}

}  // namespace

std::vector<std::string> letter_strings(const FeedbackAnswers& a, int month, int day,
                                        int years_since_1900) {
    std::vector<std::string> s;
    s.push_back(format("\r     Date:  %d-%d-%d\n\n\r", month, day, years_since_1900));
    s.emplace_back("To:  Velocimo 5.0\n\r");
    for (const char* line : kAddress)
        s.emplace_back(line);
    s.push_back(format("From: %s %s\n\r", text(a.first_name).c_str(), text(a.last_name).c_str()));
    s.push_back(format("      %s\n\r", text(a.street).c_str()));
    s.push_back(format("      %s, %s.  %s\n\r", text(a.city).c_str(), text(a.state).c_str(),
                       text(a.zip).c_str()));
    s.emplace_back("\n\n\r");
    s.emplace_back("Following are my responses to the questions in\n\r");
    s.emplace_back("the Customer Feedback section of Velocimo 5.0:\n\n\r");
    const int16_t* r = a.ratings_showroom;
    s.push_back(
        format(" 1. Paint It! Colors (%d) Vehicle Graphics (%d) Profile (%d)\n\r"
               "         Showroom (%d) Drive! (%d)\n\n\r",
               r[0], r[1], r[2], r[3], r[4]));
    s.emplace_back("\n\r");
    const int16_t* d = a.ratings_drive;
    s.push_back(format(" 2. Drive Graphics (%d) Drive Challenge (%d) Drive Enjoyment (%d)\n\r",
                       d[0], d[1], d[2]));
    s.emplace_back("\n\r");
    s.push_back(format(" 3. %s\n\r", text(a.comment_lines[0]).c_str()));
    for (int i = 1; i <= 5; ++i)
        s.push_back(format("    %s\n\r", text(a.comment_lines[i]).c_str()));
    s.emplace_back("\n\r");
    s.push_back(format(" 4. %s\n\r", obtained_from_text(a.obtained_from)));
    s.emplace_back("\n\r");
    s.push_back(format(" 5. Share with %d %s\n\r", a.share_count,
                       a.share_count == 1 ? "person" : "people"));
    s.emplace_back("\n\r");
    s.push_back(format(" 6. %s\n\r", text(a.one_line_comment).c_str()));
    s.emplace_back("\n\r");
    s.push_back(format(" 7. %s\n\r", purchase_plan_text(a.purchase_plan)));
    s.emplace_back("\n\r");
    const int16_t* m = a.ratings_makers;
    s.push_back(
        format(" 8. Arvo (%d) Dunmore Motors (%d) Wexcroft (%d)\n\r"
               "         Japanese imports (%d) European imports (%d)\n\n\r",
               m[0], m[1], m[2], m[3], m[4]));
    s.emplace_back("\r");
    s.push_back(format(" 9. %s\n\r", age_group_text(a.age_group)));
    s.emplace_back("\n\r");
    s.push_back(format("10. %s\n\r", text(a.comment_lines[6]).c_str()));
    for (int i = 7; i <= 8; ++i)
        s.push_back(format("    %s\n\r", text(a.comment_lines[i]).c_str()));
    const int16_t* e = a.equipment;
    auto eq = [&](int i) { return equipment_text(e[i]); };
    s.push_back(format("11.               386 (%13s)             486 (%13s)\n\r", eq(0), eq(1)));
    s.push_back(format("      less than 4 meg (%13s) more than 4 meg (%13s)\n\r", eq(2), eq(3)));
    s.push_back(format("         single speed (%13s)    double speed (%13s)\n\r", eq(4), eq(5)));
    s.push_back(format("                  VGA (%13s)            SVGA (%13s)\n\r", eq(6), eq(7)));
    s.push_back(format("            Windows 3 (%13s)            OS/2 (%13s)\n\r", eq(8), eq(9)));
    s.push_back(format("    Video for Windows (%13s)\n\r", eq(10)));
    s.push_back(format("        Sound blaster (%13s)           other (%13s)\n\r", eq(11), eq(12)));
    s.emplace_back("\n\r");
    s.emplace_back("\f");
    return s;
}

int print_letter() {
    const CalendarDate today = wall_date();
    if (printer_ready_dialog() == 0) return 27;
    // Once a printer error has been answered with Esc the flag drops the
    // characters; the remaining strings are still gone through.
    for (const std::string& line :
         letter_strings(g_feedback_answers, today.month, today.day, today.year - 1900))
        print_line(line.c_str());
    return 27;
}
