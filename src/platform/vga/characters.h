// Interrupt 10h character services (AH = 08h, 09h, 0Ah, 0Eh) in text and
// graphics modes. Internal to the software VGA.
#pragma once
#include "platform/bios/regs.h"

void character_services(Regs& r);
