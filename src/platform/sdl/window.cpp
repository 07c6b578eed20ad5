// The window backend: SDL2 window and events. The only place (with
// audio.cpp) that sees SDL.
//
// Frames are drawn straight into the window's own pixel buffer (no GPU
// renderer, no textures): the native frame is scaled by our own tables, and
// only the parts that changed since the last frame are scaled and sent, so a
// reveal that changes one row a step costs one row. When a frame is shown is
// the pacer's choice (platform/clock/pacer.h): never more often than the
// display refreshes, and only when it fits before the program's next step.
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/pacer.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/host/png_file.h"
#include "platform/keyboard/cp437.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/memory.h"
#include "platform/mouse/mouse.h"
#include "platform/record/record.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/pointer_sprite.h"
#include "platform/sdl/scancodes.h"
#include "platform/sdl/settings.h"
#include "platform/vga/vga.h"

// The key translation table is indexed by these numbers.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_F1 == 58 &&
              SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_0 == 98 &&
              SDL_SCANCODE_NONUSBACKSLASH == 100 && SDL_SCANCODE_LCTRL == 224);

namespace {

constexpr uint64_t kRefreshUs = 2000000;  // the picture is looked at again at least this often
constexpr uint32_t kMaxIdleWaitMs = 55;   // one BIOS tick
constexpr uint64_t kNoteUs = 3000000;     // how long a note stays in the title
constexpr const char* kTitle = "Showroom";

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

struct Window {
    WindowOptions options;
    std::unique_ptr<SDL_Window, SdlDeleter> window;
    // Where the scaled picture is drawn when the window's own buffer is not
    // 32-bit XRGB (it is then copied over with a conversion).
    std::unique_ptr<SDL_Surface, SdlDeleter> canvas;
    std::vector<uint8_t> state;  // video state the frame was rendered from
    std::vector<uint8_t> scratch;
    std::vector<uint32_t> frame;      // what vga_render gave
    std::vector<uint32_t> shown;      // `frame` with the pointer drawn over it
    std::vector<uint32_t> displayed;  // what the window shows now
    int frame_w = 0;
    int frame_h = 0;
    int surface_w = 0;  // the window's pixel buffer
    int surface_h = 0;
    OutputRect rect;  // the picture in it
    Scaler scaler;
    bool full_redraw = true;
    PointerState pointer;
    uint64_t last_render_us = 0;
    bool have_frame = false;
    // Sound.
    bool audio = false;
    bool muted = false;
    // Settings kept between runs.
    std::string settings_file;
    WindowSettings settings;
    // Title notes.
    std::string note;
    uint64_t note_until_us = 0;
    // Keys that arrived during the current sleep end it.
    int keys_pushed = 0;
    // Time spent waiting for input since the last recorded event.
    uint64_t waited_us = 0;
    // Keyboard.
    AltKeypad alt_keypad;
    bool expect_text = false;
    uint8_t text_scan = 0;
};
Window g_w;

// The video state a frame depends on, gathered cheaply so that an unchanged
// screen is not rendered again.
void gather_state(std::vector<uint8_t>& out) {
    out.clear();
    uint8_t mode = vga_mode();
    out.push_back(mode);
    switch (mode & 0x7F) {
        case 0x13: {
            auto l = vga_linear();
            out.insert(out.end(), l.begin(), l.end());
            break;
        }
        case 0x0D:
        case 0x0E:
        case 0x10:
        case 0x12:
            for (int p = 0; p < 4; ++p) {
                auto plane = vga_plane(p);
                out.insert(out.end(), plane.begin(), plane.end());
            }
            break;
        default: {
            auto t = vga_text_cells();
            out.insert(out.end(), t.begin(), t.end());
            break;
        }
    }
    for (int i = 0; i < 256; ++i) {
        DacEntry e = vga_dac(i);
        out.push_back(e.r);
        out.push_back(e.g);
        out.push_back(e.b);
    }
    for (int i = 0; i < 17; ++i)
        out.push_back(vga_palette_register(i));
    int row = 0, col = 0, start = 0, end = 0;
    vga_cursor(row, col, start, end);
    for (int v : {row, col, start, end})
        out.push_back(static_cast<uint8_t>(v));
    // Page offset and active page in the BIOS data area.
    for (uint16_t off : {0x4E, 0x4F, 0x62})
        out.push_back(mem_read8(0x40, off));
}

void set_title() {
    std::string title = kTitle;
    if (g_w.muted) title += " (sound off)";
    if (!g_w.note.empty()) title += " - " + g_w.note;  // plain ASCII: every title bar shows it
    SDL_SetWindowTitle(g_w.window.get(), title.c_str());
}

void show_note(const std::string& note) {
    g_w.note = note;
    g_w.note_until_us = clock_us() + kNoteUs;
    set_title();
}

void expire_note() {
    if (!g_w.note.empty() && clock_us() >= g_w.note_until_us) {
        g_w.note.clear();
        set_title();
    }
}

// Render the frame again when the video state changed; true when the
// picture or the pointer differs from what the window shows.
bool update_frame() {
    const uint64_t now = clock_us();
    gather_state(g_w.scratch);
    if (!g_w.have_frame || g_w.scratch != g_w.state || now - g_w.last_render_us >= kRefreshUs) {
        VgaFrame f = vga_frame_size();
        g_w.frame.resize(static_cast<size_t>(f.width) * f.height);
        if (g_w.frame.empty() || !vga_render(g_w.frame, f)) return false;
        g_w.frame_w = f.width;
        g_w.frame_h = f.height;
        g_w.last_render_us = now;
        g_w.state.swap(g_w.scratch);
        g_w.have_frame = true;
    }
    g_w.pointer = mouse_state();
    g_w.shown = g_w.frame;
    if (g_w.pointer.visible) {
        int fx = 0;
        int fy = 0;
        driver_to_frame(g_w.frame_w, g_w.frame_h, g_w.pointer.x, g_w.pointer.y, fx, fy);
        draw_pointer(g_w.shown, g_w.frame_w, g_w.frame_h, fx, fy);
    }
    return g_w.full_redraw || g_w.shown != g_w.displayed;
}

// The picture's place in the window's buffer and the scaling tables; a
// change of either redraws everything.
void update_layout(int sw, int sh) {
    OutputRect r = output_rect(sw, sh, g_w.frame_w, g_w.frame_h, g_w.options.integer_scale);
    if (sw != g_w.surface_w || sh != g_w.surface_h || r.x != g_w.rect.x || r.y != g_w.rect.y ||
        r.w != g_w.rect.w || r.h != g_w.rect.h || g_w.scaler.src_w != g_w.frame_w ||
        g_w.scaler.src_h != g_w.frame_h) {
        g_w.surface_w = sw;
        g_w.surface_h = sh;
        g_w.rect = r;
        scaler_setup(g_w.scaler, g_w.frame_w, g_w.frame_h, r.w, r.h, g_w.options.filter);
        g_w.full_redraw = true;
    }
}

// Show the current frame; false when nothing had changed.
bool present_frame() {
    if (!update_frame()) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(g_w.window.get());
    if (!surface) return false;
    update_layout(surface->w, surface->h);
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                        surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* target = surface;
    if (!direct) {
        if (!g_w.canvas || g_w.canvas->w != surface->w || g_w.canvas->h != surface->h) {
            g_w.canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                            SDL_PIXELFORMAT_RGB888));
            g_w.full_redraw = true;
        }
        if (!g_w.canvas) return false;
        target = g_w.canvas.get();
    }
    std::vector<DirtyRect> changes;
    const bool full = g_w.full_redraw || g_w.displayed.size() != g_w.shown.size();
    if (full) {
        changes.push_back({0, 0, g_w.frame_w, g_w.frame_h});
    } else {
        changes = frame_changes(g_w.displayed, g_w.shown, g_w.frame_w, g_w.frame_h);
    }
    std::vector<SDL_Rect> rects;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    if (full) {
        for (int y = 0; y < target->h; ++y)
            std::fill_n(pixels + static_cast<size_t>(y) * pitch, target->w, 0u);
        rects.push_back({0, 0, target->w, target->h});
    }
    const OutputRect& r = g_w.rect;
    uint32_t* origin = pixels + static_cast<size_t>(r.y) * pitch + r.x;
    for (const DirtyRect& c : changes) {
        int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
        scaler_span(g_w.scaler.x, c.x0, c.x1, dx0, dx1);
        scaler_span(g_w.scaler.y, c.y0, c.y1, dy0, dy1);
        // Only the part inside the window's buffer (a picture larger than
        // the window, with integer scaling, is cut).
        dx0 = std::max(dx0, -r.x);
        dy0 = std::max(dy0, -r.y);
        dx1 = std::min(dx1, target->w - r.x);
        dy1 = std::min(dy1, target->h - r.y);
        if (dx0 >= dx1 || dy0 >= dy1) continue;
        scaler_run(g_w.scaler, g_w.shown.data(), origin, pitch, dx0, dy0, dx1, dy1);
        if (!full) rects.push_back({r.x + dx0, r.y + dy0, dx1 - dx0, dy1 - dy0});
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!direct) {
        for (SDL_Rect& rect : rects)
            SDL_BlitSurface(target, &rect, surface, &rect);
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(g_w.window.get(), rects.data(),
                                     static_cast<int>(rects.size()));
    }
    g_w.displayed = g_w.shown;
    g_w.full_redraw = false;
    return true;
}

void move_pointer(int window_x, int window_y) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(g_w.window.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0 || g_w.surface_w <= 0) return;
    int px = static_cast<int>(static_cast<long long>(window_x) * g_w.surface_w / ww);
    int py = static_cast<int>(static_cast<long long>(window_y) * g_w.surface_h / wh);
    const OutputRect& r = g_w.rect;
    bool inside = px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
    int x = 0;
    int y = 0;
    drawable_to_driver(r, g_w.frame_w, g_w.frame_h, px, py, x, y);
    mouse_move(x, y);
}

bool is_fullscreen() {
    return (SDL_GetWindowFlags(g_w.window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void toggle_fullscreen() {
    const bool full = !is_fullscreen();
    SDL_SetWindowFullscreen(g_w.window.get(), full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    g_w.settings.fullscreen = full;
    g_w.full_redraw = true;
}

// The window's size and place while it is not fullscreen, kept for the next run.
void remember_geometry() {
    if (is_fullscreen()) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(g_w.window.get(), &w, &h);
    SDL_GetWindowPosition(g_w.window.get(), &x, &y);
    if (w > 0 && h > 0) {
        g_w.settings.width = w;
        g_w.settings.height = h;
        g_w.settings.x = x;
        g_w.settings.y = y;
    }
}

// Open the sound device; without one the run goes on muted, said once on
// standard error at start (a later try says it in the title).
bool start_audio(bool say) {
    std::string error;
    g_w.audio = speaker_audio_start(error);
    g_w.muted = !g_w.audio;
    if (!g_w.audio && say) std::fprintf(stderr, "no sound device: running muted\n");
    return g_w.audio;
}

// Shift+F12. The settings keep what the user asked for, sound or none,
// even when no device answers this time.
void toggle_mute() {
    const bool want_sound = g_w.muted;
    g_w.settings.mute = !want_sound;
    if (want_sound) {
        show_note(start_audio(false) ? "sound on" : "no sound device");
    } else {
        speaker_audio_stop();
        g_w.audio = false;
        g_w.muted = true;
        show_note("sound off");
    }
}

void screenshot() {
    namespace fs = std::filesystem;
    const fs::path dir = g_w.options.shots.empty() ? fs::path(".") : fs::path(g_w.options.shots);
    std::string name;
    for (int n = 1; n < 10000; ++n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "showroom-%03d.png", n);
        std::error_code ec;
        if (!fs::exists(dir / buf, ec)) {
            name = (dir / buf).string();
            break;
        }
    }
    std::string error;
    if (name.empty() || !png_write_screen(name, error)) {
        std::fprintf(stderr, "Screenshot not written: %s\n", error.c_str());
        show_note("screenshot not written");
    } else {
        std::error_code ec;
        const fs::path full = fs::absolute(name, ec);
        const std::string shown_name = ec ? name : full.lexically_normal().string();
        std::fprintf(stderr, "Screenshot written to %s\n", shown_name.c_str());
        show_note("saved " + shown_name);
    }
}

unsigned modifiers_of(Uint16 mod) {
    unsigned m = 0;
    if (mod & KMOD_SHIFT) m |= kModShift;
    if (mod & KMOD_CTRL) m |= kModCtrl;
    // Right Alt counts as Alt unless the layout uses it as AltGr.
    if ((mod & KMOD_LALT) || ((mod & KMOD_RALT) && !(mod & KMOD_MODE))) m |= kModAlt;
    if (mod & KMOD_NUM) m |= kModNumLock;
    return m;
}

void push_key(uint8_t character, uint8_t scan) {
    if (keyboard_push(character, scan)) {
        record_key(character, scan, g_w.waited_us);
        g_w.waited_us = 0;
    }
    ++g_w.keys_pushed;
    host_note_activity();
}

void key_down(const SDL_KeyboardEvent& k) {
    const SDL_Scancode s = k.keysym.scancode;
    const unsigned mods = modifiers_of(k.keysym.mod);
    // The window's own keys never reach the BIOS: Alt+Enter and F11
    // fullscreen, F12 a screenshot, Shift+F12 sound on and off. F11 and F12
    // have no code in the program's key table, so nothing is taken from it.
    if ((s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) && (mods & kModAlt)) {
        if (!k.repeat) toggle_fullscreen();
        return;
    }
    if (s == SDL_SCANCODE_F11) {
        if (!k.repeat) toggle_fullscreen();
        return;
    }
    if (s == SDL_SCANCODE_F12) {
        if (!k.repeat) (mods & kModShift) ? toggle_mute() : screenshot();
        return;
    }
    KeyPress press = translate_key_press(s, k.keysym.sym, mods);
    switch (press.action) {
        case KeyAction::Word:
            g_w.expect_text = false;
            push_key(press.character, press.scan);
            break;
        case KeyAction::Text:
            g_w.expect_text = true;
            g_w.text_scan = press.scan;
            break;
        case KeyAction::KeypadDigit:
            alt_keypad_digit(g_w.alt_keypad, press.digit);
            break;
        case KeyAction::None:
            break;
    }
}

void text_input(const char* utf8) {
    if (!g_w.expect_text) return;  // text of a key already delivered, or of none
    g_w.expect_text = false;
    std::string_view text(utf8);
    while (!text.empty()) {
        int length = 1;
        if (auto cp = utf8_decode(text, length)) {
            if (auto byte = cp437_from_unicode(*cp)) push_key(*byte, g_w.text_scan);
        }
        text.remove_prefix(static_cast<size_t>(length));
    }
}

void mouse_button(const SDL_MouseButtonEvent& b, bool down) {
    move_pointer(b.x, b.y);
    const uint16_t bit = b.button == SDL_BUTTON_LEFT     ? 1
                         : b.button == SDL_BUTTON_RIGHT  ? 2
                         : b.button == SDL_BUTTON_MIDDLE ? 4
                                                         : 0;
    if (bit == 0) return;
    uint16_t buttons = mouse_state().buttons;
    buttons = down ? (buttons | bit) : (buttons & ~bit);
    mouse_buttons(buttons);
    if (bit == 1) {
        const PointerState p = mouse_state();
        record_button(down, p.x, p.y, g_w.waited_us);
        g_w.waited_us = 0;
    }
    host_note_activity();
}

void handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window ends the run as the quit keys do.
            host_exit(0);
        case SDL_KEYDOWN:
            key_down(e.key);
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_LALT ||
                e.key.keysym.scancode == SDL_SCANCODE_RALT) {
                uint8_t c = 0;
                if (alt_keypad_release(g_w.alt_keypad, c)) push_key(c, 0);
            }
            break;
        case SDL_TEXTINPUT:
            text_input(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            move_pointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_button(e.button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) SDL_ShowCursor(SDL_ENABLE);
            if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                remember_geometry();
            g_w.full_redraw = true;
            break;
        default:
            break;
    }
}

bool pump_events() {
    const int before = g_w.keys_pushed;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
    expire_note();
    return g_w.keys_pushed != before;
}

// The host as the pacer sees it.
int g_sleep_keys = 0;
uint64_t host_now() {
    return clock_us();
}
void host_wait(uint64_t us) {
    if (us > 2000) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint64_t>(us / 1000 - 1, 10)));
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(us));
    }
}
bool host_pump() {
    pump_events();
    return g_w.keys_pushed != g_sleep_keys;
}
constexpr PaceHost kPaceHost = {host_now, host_wait, host_pump, present_frame};

void idle(bool waiting) {
    const uint64_t start = clock_us();
    pump_events();
    Pacer& pacer = clock_pacer();
    // Between two steps of an animation a frame waits for the step's sleep,
    // where the pacer knows how much time there is; waiting for input there
    // is a refresh period to spare.
    pacer_offer_frame(pacer, kPaceHost, waiting ? pacer.frame_us : 0);
    if (!waiting) return;
    pacer_note_waiting(pacer);
    // Waiting for input: sleep until an event comes, the next BIOS tick (the
    // program's timed waits count them) or the next frame may be due.
    uint64_t now = clock_us();
    uint64_t counts = clock_pit_counts(now);
    uint64_t next_tick_counts = (counts / 65536 + 1) * 65536;
    uint64_t us_to_tick = (next_tick_counts - counts) * 1000000 / kPitHz + 1;
    uint64_t wait_us = std::min<uint64_t>(us_to_tick, kMaxIdleWaitMs * 1000);
    uint32_t ms = static_cast<uint32_t>((wait_us + 999) / 1000);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms))) pump_events();
    g_w.waited_us += clock_us() - start;
}

void present() {
    // A retrace: a frame if it fits in a quarter of a refresh period.
    Pacer& pacer = clock_pacer();
    pacer_offer_frame(pacer, kPaceHost, pacer.frame_us / 4);
}

void sleep_until_us(uint64_t target) {
    g_sleep_keys = g_w.keys_pushed;
    pacer_sleep_until(clock_pacer(), kPaceHost, target);
}

int finish(int code) {
    if (!record_close(g_w.waited_us)) {
        std::fprintf(stderr, "The recorded script could not be written completely\n");
        if (code == 0) code = 1;
    }
    remember_geometry();
    std::string error;
    if (!settings_save(g_w.settings_file, g_w.settings, error))
        std::fprintf(stderr, "Window settings not saved: %s\n", error.c_str());
    speaker_audio_stop();
    g_w.canvas.reset();
    g_w.window.reset();
    SDL_Quit();
    return code;
}

constexpr HostBackend kWindow = {idle, present, sleep_until_us, finish, false};

}  // namespace

const HostBackend& window_backend() {
    return kWindow;
}

bool window_start(const WindowOptions& options, std::string& error) {
    g_w.options = options;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    // X11 has its own shared-memory frame buffer; without this SDL would
    // open an OpenGL context just to ask whether to use one instead.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!options.record.empty() && !record_open(options.record, error)) {
        SDL_Quit();
        return false;
    }
    g_w.settings_file = settings_path();
    g_w.settings = settings_load(g_w.settings_file);
    const WindowSettings& saved = g_w.settings;

    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 640, 480};
    // Leave room for the window's decorations.
    const int room_w = usable.w;
    const int room_h = usable.h - 64;
    int w = 0;
    int h = 0;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (options.scale <= 0 && saved.width > 0 && saved.height > 0) {
        w = std::clamp(saved.width, kWindowStepW, std::max(kWindowStepW, usable.w));
        h = std::clamp(saved.height, kWindowStepH, std::max(kWindowStepH, usable.h));
    } else {
        const int n = window_scale_for(options.scale, room_w, room_h);
        w = kWindowStepW * n;
        h = kWindowStepH * n;
    }
    if (saved.x && saved.y && *saved.x >= usable.x - w / 2 && *saved.y >= usable.y &&
        *saved.x < usable.x + usable.w - 32 && *saved.y < usable.y + usable.h - 32) {
        x = *saved.x;
        y = *saved.y;
    }
    const bool fullscreen = options.fullscreen || (options.scale <= 0 && saved.fullscreen);
    g_w.settings.fullscreen = options.fullscreen ? saved.fullscreen : fullscreen;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_w.window.reset(SDL_CreateWindow(kTitle, x, y, w, h, flags));
    if (!g_w.window) {
        error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(g_w.window.get(), kWindowStepW, kWindowStepH);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(g_w.window.get(), &mode) == 0 && mode.refresh_rate >= 20)
        clock_pacer().frame_us = 1000000 / static_cast<uint64_t>(mode.refresh_rate);
    SDL_StartTextInput();
    g_w.muted = options.mute || saved.mute;
    if (!g_w.muted) start_audio(true);
    set_title();
    g_w.full_redraw = true;
    present_frame();
    return true;
}
