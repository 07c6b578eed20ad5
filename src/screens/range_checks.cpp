/*
 * Each hook passes its answer's bounds to range_check and returns its verdict to the field editor.
 */
#include "screens/range_checks.h"

#include <cstdlib>

#include "input/sound.h"

int range_check(int minimum, char* text, int maximum) {
    const int v = std::atoi(text);
    // atoi also gives 0 for empty or non-numeric text, such as "x", so that text is accepted as
    // unanswered.
    if (v == 0) return 1;
    if (v >= minimum && v <= maximum) return 1;
    play_sound(kSoundQuestion, 1);
    text[0] = '\0';
    return 0;
}

int check_rating(char* text, int16_t, int16_t, uint16_t) {
    return range_check(1, text, 10);
}

int check_obtained_from(char* text, int16_t, int16_t, uint16_t) {
    return range_check(1, text, 4);
}

int check_purchase_plan(char* text, int16_t, int16_t, uint16_t) {
    return range_check(1, text, 5);
}

int check_equipment(char* text, int16_t, int16_t, uint16_t) {
    return range_check(1, text, 2);
}

int check_age_group(char* text, int16_t, int16_t, uint16_t) {
    return range_check(1, text, 9);
}
