// The field sets of the thirteen question pages, each field bound to its
// member of the feedback answers.
#pragma once
#include "fields/field.h"

inline constexpr int kQuestionCount = 13;
// Every field of the questionnaire is drawn in the third start-up font, in
// black on the panel colour (the panel colour on black while edited).
inline constexpr uint16_t kQuestionFont = 2;
inline constexpr uint16_t kQuestionInk = 0;
inline constexpr uint16_t kQuestionPaper = 4;

// The field set of question 1-13 (ended by its kFieldSetEnd record), or null
// for any other number.
const Field* question_field_set(int question);
