// The customer feedback section: screens 7-23 of the state machine. The
// section runs in the 640 x 480 16-colour display over a background
// picture: an introduction, an overview, twelve question pages (question 1
// only as a start screen) and a final page; leaving it goes back to the
// 256-colour showroom.
#pragma once
#include <cstdint>

#include "fields/field.h"

// Screen 7: back to the 256-colour display and its text hooks; returns 27,
// which leads to the main menu.
int16_t leave_feedback(int16_t previous_result);
// Screen 8: sets up the section's display, palette and text hooks, shows the
// background and the introduction; returns the key that ends it.
int16_t feedback_intro(int16_t previous_result);
// Screen 9: the background again with the overview; returns the key.
int16_t feedback_overview(int16_t previous_result);
// A question page: the panel, the question and layout texts, the page
// buttons and the form from its first field; returns the key that ended
// the form.
int16_t question_page(const char* question_text, const Field* fields, const char* layout_text);
// The question page of screen 10-22 (see question_screen); 0 for a screen
// that is none.
int16_t question_page_of_screen(int16_t screen);
// Screen 23: the final page. F7 is accepted and the page stays; returns the
// first other key.
int16_t final_page(int16_t previous_result);

// The screen handler of question screen S (10-22).
template <int16_t S>
int16_t question_screen(int16_t /*previous_result*/) {
    return question_page_of_screen(S);
}
