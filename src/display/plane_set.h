// A picture in ordinary memory in the frame buffer's own layout: four planes
// of row_bytes x height bytes each, rows one after another, most significant
// bit leftmost. A null plane pointer means the plane is absent.
#pragma once
#include <cstdint>

struct PlaneSet {
    uint16_t row_bytes = 0;  // bytes per row of each plane
    uint16_t height = 0;     // rows
    uint8_t* plane[4] = {nullptr, nullptr, nullptr, nullptr};
};

// A plane set with its place on the screen, as a drawing target: pixel
// (x, y) of the screen is pixel (x - this.x, y - this.y) of the set. The
// lengths say how many bytes each plane block really holds.
struct PlacedPlanes {
    int32_t x = 0;
    int32_t y = 0;
    uint16_t width = 0;  // pixels
    PlaneSet set;
    uint16_t length[4] = {};
};
