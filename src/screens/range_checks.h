// Range checks of the questionnaire's numbered answers: the post-edit hooks
// of the rating and choice fields.
#pragma once
#include <cstdint>

// The number in `text` (as atoi reads it) is accepted when it is 0 (an
// empty field or a typed 0: not answered) or within minimum..maximum.
// Otherwise the question sound plays, the text is emptied and 0 is returned,
// so that the field editor keeps the user in the same, now empty, field.
int range_check(int minimum, char* text, int maximum);

// The hooks of the field sets: ratings 1-10, where the program came from
// 1-4, purchase plan 1-5, equipment 1-2, age group 1-9. The index, next
// index and key are not used.
int check_rating(char* text, int16_t index, int16_t next, uint16_t key);
int check_obtained_from(char* text, int16_t index, int16_t next, uint16_t key);
int check_purchase_plan(char* text, int16_t index, int16_t next, uint16_t key);
int check_equipment(char* text, int16_t index, int16_t next, uint16_t key);
int check_age_group(char* text, int16_t index, int16_t next, uint16_t key);
