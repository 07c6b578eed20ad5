// Output rectangle and pointer mapping of the window backend.
#include "platform/sdl/layout.h"

#include <algorithm>
#include <cmath>

namespace {

// The driver's virtual screen for a frame size: 640 wide; 200 high for the
// 320x200 modes and the 80x25 text screen, else the frame's height.
int driver_height(int frame_w, int frame_h) {
    if (frame_w == 720 || frame_w == 320) return 200;
    return frame_h;
}

}  // namespace

void display_size(int frame_w, int frame_h, int& out_w, int& out_h) {
    out_w = frame_w;
    out_h = frame_h;
    if ((frame_w == 320 && frame_h == 200) || (frame_w == 640 && frame_h == 350) ||
        (frame_w == 720 && frame_h == 400))
        out_h = frame_w * 3 / 4;
}

namespace {

// Whole factors for integer scaling: the largest block whose shape is within
// 12 % of a native pixel's shown shape; one pixel a pixel (taller if the
// shape asks for it) when none fits.
void integer_factors(int dw, int dh, int fw, int fh, int lw, int lh, int& kx, int& ky) {
    const double aspect = static_cast<double>(lh) * fw / (static_cast<double>(lw) * fh);
    kx = 1;
    ky = std::max(1, static_cast<int>(aspect + 0.5));
    long best_area = 0;
    double best_error = 0;
    for (int x = 1; x <= dw / fw; ++x) {
        for (int y = 1; y <= dh / fh; ++y) {
            const double error = std::abs(static_cast<double>(y) / x / aspect - 1.0);
            if (error > 0.12) continue;
            const long area = static_cast<long>(x) * y;
            if (area > best_area || (area == best_area && error < best_error)) {
                best_area = area;
                best_error = error;
                kx = x;
                ky = y;
            }
        }
    }
}

}  // namespace

OutputRect output_rect(int dw, int dh, int frame_w, int frame_h, bool integer_scale) {
    int lw = 0;
    int lh = 0;
    display_size(frame_w, frame_h, lw, lh);
    OutputRect r;
    if (lw <= 0 || lh <= 0 || dw <= 0 || dh <= 0) return r;
    if (integer_scale) {
        int kx = 1;
        int ky = 1;
        integer_factors(dw, dh, frame_w, frame_h, lw, lh, kx, ky);
        r.w = frame_w * kx;
        r.h = frame_h * ky;
    } else if (static_cast<long long>(dw) * lh <= static_cast<long long>(dh) * lw) {
        r.w = dw;  // width-limited
        r.h = static_cast<int>(static_cast<long long>(dw) * lh / lw);
    } else {
        r.h = dh;
        r.w = static_cast<int>(static_cast<long long>(dh) * lw / lh);
    }
    r.x = (dw - r.w) / 2;
    r.y = (dh - r.h) / 2;
    return r;
}

void drawable_to_driver(const OutputRect& r, int frame_w, int frame_h, int px, int py,
                        int& driver_x, int& driver_y) {
    if (r.w <= 0 || r.h <= 0 || frame_w <= 0 || frame_h <= 0) {
        driver_x = driver_y = 0;
        return;
    }
    // The native pixel under the point, then the driver's units.
    long long fx =
        std::clamp<long long>((px - r.x) * static_cast<long long>(frame_w) / r.w, 0, frame_w - 1);
    long long fy =
        std::clamp<long long>((py - r.y) * static_cast<long long>(frame_h) / r.h, 0, frame_h - 1);
    if (px < r.x) fx = 0;
    if (py < r.y) fy = 0;
    driver_x = static_cast<int>(fx * 640 / frame_w);
    driver_y = static_cast<int>(fy * driver_height(frame_w, frame_h) / frame_h);
}

void driver_to_frame(int frame_w, int frame_h, int driver_x, int driver_y, int& fx, int& fy) {
    int dh = driver_height(frame_w, frame_h);
    fx = std::clamp(driver_x * frame_w / 640, 0, std::max(0, frame_w - 1));
    fy = std::clamp(driver_y * frame_h / std::max(1, dh), 0, std::max(0, frame_h - 1));
}

int window_scale_for(int wanted, int desktop_w, int desktop_h) {
    const int fits = std::max(1, std::min(desktop_w / kWindowStepW, desktop_h / kWindowStepH));
    return wanted <= 0 ? fits : std::min(wanted, fits);
}
