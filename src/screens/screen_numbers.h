// The numbers of the screens the state machine runs (the -n start screen of
// the command line names one of them).
#pragma once
#include <cstdint>

inline constexpr int16_t kScreenEnd = 0;  // no screen: the machine ends
inline constexpr int16_t kScreenFinale = 1;
inline constexpr int16_t kScreenMainMenu = 2;
inline constexpr int16_t kScreenChooser = 3;
inline constexpr int16_t kScreenPaintShop = 4;
inline constexpr int16_t kScreenProfile = 5;
inline constexpr int16_t kScreenDriveSetup = 6;
inline constexpr int16_t kScreenLeaveFeedback = 7;  // back to the showroom's display
inline constexpr int16_t kScreenFeedbackIntro = 8;
inline constexpr int16_t kScreenFeedbackOverview = 9;
// Questions 2-12 are screens 10-20; question 1 (screen 21) is reached only
// as a start screen, and question 13 follows question 12.
inline constexpr int16_t kScreenQuestion2 = 10;
inline constexpr int16_t kScreenQuestion12 = 20;
inline constexpr int16_t kScreenQuestion1 = 21;
inline constexpr int16_t kScreenQuestion13 = 22;
inline constexpr int16_t kScreenFinalPage = 23;
inline constexpr int16_t kScreenClosing = 24;
inline constexpr int kScreenCount = 25;
