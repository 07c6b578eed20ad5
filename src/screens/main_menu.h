// Screen 2: the main menu over the current vehicle.
#pragma once
#include <cstdint>

// The menu item chosen last (0-5); it survives between visits.
extern int16_t g_menu_item;
// The first item again, as at the start of a run.
void main_menu_reset();

// The screen handler: returns the item chosen, 0-5.
int16_t main_menu(int16_t previous_result);
// Draws the current vehicle's backdrop (with the opening wipe unless the
// previous result was 27) and the bottom bar's texts.
void draw_vehicle_backdrop(int16_t previous_result);
