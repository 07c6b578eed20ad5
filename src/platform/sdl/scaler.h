// Scaling of the native frame to the window, and finding what changed
// between two frames, so a frame costs only the part of the window it
// changes. Pure arithmetic over 0x00RRGGBB pixels, no SDL.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// nearest: each window pixel takes the nearest native pixel (blocks of
// uneven size when the scale is not whole). linear: blends the four nearest
// native pixels (soft). sharp: the frame enlarged by a whole factor with
// nearest, then blended linearly to the window's size, so only the pixels on
// the edges between native pixels are blended.
enum class ScaleFilter { Nearest, Sharp, Linear };

// For each window coordinate of one axis: the native index and the weight
// (0-256) of the next native pixel blended into it.
struct ScaleAxis {
    std::vector<int32_t> index;
    std::vector<uint16_t> weight;
};

struct Scaler {
    int src_w = 0;
    int src_h = 0;
    int dst_w = 0;
    int dst_h = 0;
    ScaleFilter filter = ScaleFilter::Sharp;
    ScaleAxis x;
    ScaleAxis y;
    std::vector<uint32_t> row0;  // horizontally scaled native rows
    std::vector<uint32_t> row1;
    int row0_y = -1;
    int row1_y = -1;
};

void scale_axis(ScaleAxis& axis, int src, int dst, ScaleFilter filter);
void scaler_setup(Scaler& s, int src_w, int src_h, int dst_w, int dst_h, ScaleFilter filter);
// Scale the window rectangle [dx0, dx1) x [dy0, dy1) of the picture from
// `src` (src_w x src_h) into `dst`, whose row (y) starts at dst + y * pitch
// pixels; (0, 0) of `dst` is the picture's top left.
void scaler_run(Scaler& s, const uint32_t* src, uint32_t* dst, int pitch, int dx0, int dy0, int dx1,
                int dy1);
// The window coordinates [d0, d1) that depend on native [s0, s1) of an axis.
void scaler_span(const ScaleAxis& axis, int s0, int s1, int& d0, int& d1);

// A changed area of the native frame, [x0, x1) x [y0, y1).
struct DirtyRect {
    int x0, y0, x1, y1;
};
// The areas where `now` differs from `before` (both w x h), found in tiles of
// 16 x 8 and merged along each band of tile rows.
std::vector<DirtyRect> frame_changes(std::span<const uint32_t> before,
                                     std::span<const uint32_t> now, int w, int h);
