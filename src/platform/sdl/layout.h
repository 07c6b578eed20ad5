// Where the picture goes in the window and how the host pointer maps back to
// the mouse driver's coordinates. Pure arithmetic, no SDL.
#pragma once

struct OutputRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The size a native frame is shown at, before scaling: 320x200 and 640x350
// are stretched to 4:3 (320x240, 640x480); 640x480 and the 720x400 text
// screen are shown as they are.
void display_size(int frame_w, int frame_h, int& out_w, int& out_h);

// The picture's rectangle in a drawable of `dw` x `dh` pixels, centred and
// letterboxed; with `integer_scale` the display size is multiplied by the
// largest whole factor that fits (at least 1).
OutputRect output_rect(int dw, int dh, int frame_w, int frame_h, bool integer_scale);

// The driver's coordinates of a point (px, py) of the drawable, given the
// picture's rectangle and native frame; clamped to the picture.
void drawable_to_driver(const OutputRect& r, int frame_w, int frame_h, int px, int py,
                        int& driver_x, int& driver_y);
// The native pixel of the frame where the driver's point (x, y) is.
void driver_to_frame(int frame_w, int frame_h, int driver_x, int driver_y, int& fx, int& fy);

// The largest whole multiple of 640x480 that fits in the usable desktop
// area (at least 1).
int initial_window_scale(int desktop_w, int desktop_h);
