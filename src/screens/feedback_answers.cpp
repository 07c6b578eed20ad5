/*
 * Holds the run's single answer record and turns stored answers into printable text: answer_text
 * bounds a text member by its array size, and the four choice lookups share one template that maps
 * an answer number to its table entry.
 */
#include "screens/feedback_answers.h"

#include <array>

FeedbackAnswers g_feedback_answers{};

namespace {

constexpr std::array<const char*, 5> kObtainedFrom = {
    "unknown", "From Arvo Motor Company", "Shared/Copied", "Shareware (Bulletin Board)", "Other",
};
constexpr std::array<const char*, 6> kPurchasePlan = {
    "(unknown)",      "Within 3 months", "In 4-6 months",
    "In 7-12 months", "In 1-2 years",    "No plans within 2 year",
};
constexpr std::array<const char*, 10> kAgeGroup = {
    "(Not entered)", "less than 10", "11-15", "16-20", "21-25",
    "26-29",         "30-39",        "40-49", "50-59", "60 or above",
};
constexpr std::array<const char*, 3> kEquipment = {"Not entered", "Currently own", "Plan to buy"};

template <size_t N>
const char* choice(const std::array<const char*, N>& texts, int16_t value) {
    // Any number outside 0 ... N - 1 falls back to entry 0, the not-answered text:
    // age_group_text(12) and age_group_text(-1) both give "(Not entered)".
    return value >= 0 && static_cast<size_t>(value) < N ? texts[static_cast<size_t>(value)]
                                                        : texts[0];
}

}  // namespace

std::string_view answer_text(const char (&text)[kAnswerTextSize]) {
    size_t n = 0;
    // A member filled to all 40 bytes with no NUL gives a 40-character view.
    while (n < kAnswerTextSize && text[n] != '\0')
        ++n;
    return {text, n};
}

const char* obtained_from_text(int16_t value) {
    return choice(kObtainedFrom, value);
}

const char* purchase_plan_text(int16_t value) {
    return choice(kPurchasePlan, value);
}

const char* age_group_text(int16_t value) {
    return choice(kAgeGroup, value);
}

const char* equipment_text(int16_t value) {
    return choice(kEquipment, value);
}
