// Screen 6: the drive set-up. Three choice boxes (skill, sound, vehicle)
// whose answers become the drive string the parent program reads back.
#pragma once
#include <cstdint>

inline constexpr int kDriveVehicleCount = 7;
// The vehicles the drive offers, by row; the drive knows them by row only.
extern const char* const kDriveVehicles[kDriveVehicleCount];

// The screen handler: 3 when all three boxes were answered (the drive string
// is then written), 27 after Esc in any box (nothing written).
int16_t drive_setup(int16_t previous_result);
