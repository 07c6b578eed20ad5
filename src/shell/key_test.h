// The --key-test diagnostic: shows, for every key pressed, the BIOS word and
// the key code the program makes of it, and the mouse position and buttons.
// Esc pressed twice in a row ends it.
#pragma once

int key_test_main();
