// The error screen show_error presents its messages on.
#pragma once

// Makes show_error put its messages on the text screen, wait for a key and,
// when the program goes on, set the previous display kind again.
void install_error_screen();
