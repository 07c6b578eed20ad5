// Unicode code points of the code page 437 characters 80h-FFh.
#pragma once
#include <cstdint>

uint32_t cp437_to_unicode(uint8_t c);
