// The screen state machine: a handler per screen and a transition table that
// maps each screen's result to the next screen.
#pragma once
#include <array>
#include <cstdint>

#include "screens/screen_numbers.h"

// A screen handler takes the previous handler's result (0 for the first
// screen) and returns its own result: a key code or a choice number.
using ScreenHandler = int16_t (*)(int16_t);

inline constexpr int kTransitionsPerScreen = 7;

struct Transition {
    int16_t key;   // handler result this pair matches (letter case ignored)
    int16_t next;  // next screen; 0 ends the machine, -1 ends the row early
};

using HandlerTable = std::array<ScreenHandler, kScreenCount>;
using TransitionTable = std::array<std::array<Transition, kTransitionsPerScreen>, kScreenCount>;

// The program's constant tables.
extern const HandlerTable kScreenHandlers;
extern const TransitionTable kScreenTransitions;

// Runs the machine from `start`: the result of the handler whose transition
// led to screen 0, or -1 (no handler, or a result no pair matches).
int16_t run_screens(int16_t start);
// The same over a given handler table (the transitions stay the program's).
int16_t run_screens_with(const HandlerTable& handlers, int16_t start);
// Next screen for a screen's result, or -1.
int16_t next_screen(int16_t screen, int16_t result);
