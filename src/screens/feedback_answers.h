// The customer's answers to the feedback questionnaire: one record for the
// whole run, all zero (texts empty) at start, changed only by the question
// pages and printed by the response letter. The value 0 means "not
// answered" for every member.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr int kAnswerTextSize = 40;  // each text member, NUL included

struct FeedbackAnswers {
    char one_line_comment[kAnswerTextSize];  // up to 35 characters
    char first_name[kAnswerTextSize];        // the sender block: up to 27 each
    char last_name[kAnswerTextSize];
    char street[kAnswerTextSize];
    char city[kAnswerTextSize];
    char state[kAnswerTextSize];
    char zip[kAnswerTextSize];
    char comment_lines[9][kAnswerTextSize];  // up to 35 characters each
    int16_t ratings_extra[2];                // 0, 1-10; not printed
    int16_t ratings_showroom[5];  // Paint It! Colors, Vehicle Graphics, Profile, Showroom, Drive!
    int16_t ratings_drive[3];     // Drive Graphics, Drive Challenge, Drive Enjoyment
    int16_t ratings_makers[5];    // Arvo, Dunmore Motors, Wexcroft, Japanese and European imports
    int16_t obtained_from;        // 0, 1-4
    int16_t share_count;          // 0-99
    int16_t purchase_plan;        // 0, 1-5
    int16_t age_group;            // 0, 1-9
    // 0, 1-2: 386, 486, less than 4 meg, more than 4 meg, single speed,
    // double speed, VGA, SVGA, Windows 3, OS/2, Video for Windows, Sound
    // blaster, other
    int16_t equipment[13];
};

extern FeedbackAnswers g_feedback_answers;

// A text member as it stands: up to its NUL, and never past its end.
std::string_view answer_text(const char (&text)[kAnswerTextSize]);

// The texts of the choice questions. A number outside a table reads as 0
// (not answered).
const char* obtained_from_text(int16_t value);
const char* purchase_plan_text(int16_t value);
const char* age_group_text(int16_t value);
const char* equipment_text(int16_t value);
