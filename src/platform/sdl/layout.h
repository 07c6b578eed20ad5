// Where the picture goes in the window and how the host pointer maps back to
// the mouse driver's coordinates. Pure arithmetic, no SDL.
#pragma once

struct OutputRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The size a native frame is shown at, before scaling: 4:3 as on a VGA
// monitor. 320x200 and 640x350 are stretched to 320x240 and 640x480, the
// 720x400 text screen to 720x540; 640x480 is shown as it is.
void display_size(int frame_w, int frame_h, int& out_w, int& out_h);

// The picture's rectangle in a drawable of `dw` x `dh` pixels, centred and
// letterboxed. With `integer_scale` every native pixel becomes a block of
// whole numbers of pixels, kx across and ky down, ky / kx as close to the
// display aspect as the space allows (320x200 in 1600x1200 is exactly 5 x 6);
// never less than one pixel a pixel.
OutputRect output_rect(int dw, int dh, int frame_w, int frame_h, bool integer_scale);

// The driver's coordinates of a point (px, py) of the drawable, given the
// picture's rectangle and native frame; clamped to the picture.
void drawable_to_driver(const OutputRect& r, int frame_w, int frame_h, int px, int py,
                        int& driver_x, int& driver_y);
// The native pixel of the frame where the driver's point (x, y) is.
void driver_to_frame(int frame_w, int frame_h, int driver_x, int driver_y, int& fx, int& fy);

// One step of the window's size: the 320x200 picture at 4:3. `--scale N`
// asks for N steps; the window is never smaller than one step.
inline constexpr int kWindowStepW = 320;
inline constexpr int kWindowStepH = 240;
// The number of steps for a wanted scale (0: as large as fits) clamped to the
// usable desktop area (at least 1).
int window_scale_for(int wanted, int desktop_w, int desktop_h);
