// The window backend: SDL2 window, renderer and events. The only place (with
// audio.cpp) that sees SDL.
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
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/host/png_file.h"
#include "platform/keyboard/cp437.h"
#include "platform/keyboard/keyboard.h"
#include "platform/memory/memory.h"
#include "platform/mouse/mouse.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/pointer_sprite.h"
#include "platform/sdl/scancodes.h"
#include "platform/vga/vga.h"

// The key translation table is indexed by these numbers.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_F1 == 58 &&
              SDL_SCANCODE_UP == 82 && SDL_SCANCODE_KP_0 == 98 &&
              SDL_SCANCODE_NONUSBACKSLASH == 100 && SDL_SCANCODE_LCTRL == 224);

namespace {

constexpr uint64_t kFrameUs = 14000;      // at most about 70 frames a second
constexpr uint64_t kRefreshUs = 2000000;  // full re-render at least this often
constexpr uint32_t kMaxIdleWaitMs = 55;   // one BIOS tick

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

struct Window {
    WindowOptions options;
    std::unique_ptr<SDL_Window, SdlDeleter> window;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture;   // native frame
    std::unique_ptr<SDL_Texture, SdlDeleter> upscaled;  // whole multiple of it
    int tex_w = 0;
    int tex_h = 0;
    int up_w = 0;
    int up_h = 0;
    std::vector<uint32_t> frame;  // what vga_render gave
    std::vector<uint8_t> state;   // video state the frame was rendered from
    std::vector<uint8_t> scratch;
    std::vector<uint32_t> fresh;  // a new rendering, compared with `frame`
    std::vector<uint32_t> shown;  // `frame` with the pointer drawn over it
    int frame_w = 0;
    int frame_h = 0;
    OutputRect rect;
    PointerState pointer;
    uint64_t last_present_us = 0;
    uint64_t last_render_us = 0;
    bool force = true;
    bool audio = false;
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

void update_rect() {
    int dw = 0;
    int dh = 0;
    SDL_GetRendererOutputSize(g_w.renderer.get(), &dw, &dh);
    g_w.rect = output_rect(dw, dh, g_w.frame_w, g_w.frame_h, g_w.options.integer_scale);
}

bool ensure_textures() {
    SDL_Renderer* r = g_w.renderer.get();
    if (!g_w.texture || g_w.tex_w != g_w.frame_w || g_w.tex_h != g_w.frame_h) {
        g_w.texture.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, g_w.frame_w, g_w.frame_h));
        if (!g_w.texture) return false;
        SDL_SetTextureScaleMode(g_w.texture.get(), SDL_ScaleModeNearest);
        g_w.tex_w = g_w.frame_w;
        g_w.tex_h = g_w.frame_h;
    }
    // Scaled up by a whole factor with nearest neighbour, then linearly to
    // the output size: sharp pixels without uneven rows.
    int k = 1;
    if (!g_w.options.integer_scale && SDL_RenderTargetSupported(r) && g_w.frame_h > 0) {
        k = std::clamp((g_w.rect.h + g_w.frame_h - 1) / g_w.frame_h, 1, 8);
        while (k > 1 && g_w.frame_w * k > 8192)
            --k;
    }
    if (k == 1) {
        g_w.upscaled.reset();
        g_w.up_w = g_w.up_h = 0;
        return true;
    }
    if (!g_w.upscaled || g_w.up_w != g_w.frame_w * k || g_w.up_h != g_w.frame_h * k) {
        g_w.upscaled.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             g_w.frame_w * k, g_w.frame_h * k));
        g_w.up_w = g_w.upscaled ? g_w.frame_w * k : 0;
        g_w.up_h = g_w.upscaled ? g_w.frame_h * k : 0;
        if (g_w.upscaled) SDL_SetTextureScaleMode(g_w.upscaled.get(), SDL_ScaleModeLinear);
    }
    return true;
}

void draw() {
    SDL_Renderer* r = g_w.renderer.get();
    update_rect();
    if (!ensure_textures()) return;
    std::vector<uint32_t>& shown = g_w.shown;
    shown = g_w.frame;
    if (g_w.pointer.visible) {
        int fx = 0;
        int fy = 0;
        driver_to_frame(g_w.frame_w, g_w.frame_h, g_w.pointer.x, g_w.pointer.y, fx, fy);
        draw_pointer(shown, g_w.frame_w, g_w.frame_h, fx, fy);
    }
    SDL_UpdateTexture(g_w.texture.get(), nullptr, shown.data(),
                      g_w.frame_w * static_cast<int>(sizeof(uint32_t)));
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect dst{g_w.rect.x, g_w.rect.y, g_w.rect.w, g_w.rect.h};
    // When the whole-factor size is the output size, the nearest-neighbour
    // copy straight to the window is the same picture in one pass.
    const bool exact = g_w.up_w == dst.w && g_w.up_h == dst.h;
    if (g_w.upscaled && !exact) {
        SDL_SetRenderTarget(r, g_w.upscaled.get());
        SDL_RenderCopy(r, g_w.texture.get(), nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, g_w.upscaled.get(), nullptr, &dst);
    } else {
        SDL_RenderCopy(r, g_w.texture.get(), nullptr, &dst);
    }
    SDL_RenderPresent(r);
}

// Present when a frame is due: the picture changed, the pointer moved or the
// window needs repainting; never more often than kFrameUs.
void present_if_due() {
    uint64_t now = clock_us();
    if (!g_w.force && now - g_w.last_present_us < kFrameUs) return;
    gather_state(g_w.scratch);
    PointerState p = mouse_state();
    bool picture = g_w.scratch != g_w.state || now - g_w.last_render_us >= kRefreshUs;
    bool pointer = p.visible != g_w.pointer.visible ||
                   (p.visible && (p.x != g_w.pointer.x || p.y != g_w.pointer.y));
    if (picture || g_w.force) {
        VgaFrame f = vga_frame_size();
        std::vector<uint32_t>& fresh = g_w.fresh;
        fresh.resize(static_cast<size_t>(f.width) * f.height);
        if (fresh.empty() || !vga_render(fresh, f)) return;
        g_w.last_render_us = now;
        g_w.state.swap(g_w.scratch);
        bool same = f.width == g_w.frame_w && f.height == g_w.frame_h && fresh == g_w.frame;
        if (!same) {
            g_w.frame.swap(fresh);
            g_w.frame_w = f.width;
            g_w.frame_h = f.height;
        }
        picture = !same;
    }
    if (!picture && !pointer && !g_w.force) return;
    g_w.pointer = p;
    g_w.force = false;
    g_w.last_present_us = now;
    draw();
}

void move_pointer(int window_x, int window_y) {
    int ww = 0;
    int wh = 0;
    int dw = 0;
    int dh = 0;
    SDL_GetWindowSize(g_w.window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(g_w.renderer.get(), &dw, &dh);
    if (ww <= 0 || wh <= 0) return;
    int px = static_cast<int>(static_cast<long long>(window_x) * dw / ww);
    int py = static_cast<int>(static_cast<long long>(window_y) * dh / wh);
    const OutputRect& r = g_w.rect;
    bool inside = px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
    SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
    int x = 0;
    int y = 0;
    drawable_to_driver(r, g_w.frame_w, g_w.frame_h, px, py, x, y);
    mouse_move(x, y);
}

void toggle_fullscreen() {
    bool full = (SDL_GetWindowFlags(g_w.window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(g_w.window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    g_w.force = true;
}

void screenshot() {
    std::string name;
    for (int n = 1; n < 10000; ++n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "showroom-%03d.png", n);
        if (!std::filesystem::exists(buf)) {
            name = buf;
            break;
        }
    }
    std::string error;
    if (name.empty() || !png_write_screen(name, error)) {
        std::fprintf(stderr, "Screenshot not written: %s\n", error.c_str());
    } else {
        std::fprintf(stderr, "Screenshot written to %s\n", name.c_str());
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
    keyboard_push(character, scan);
    host_note_activity();
}

void key_down(const SDL_KeyboardEvent& k) {
    const SDL_Scancode s = k.keysym.scancode;
    const unsigned mods = modifiers_of(k.keysym.mod);
    // The window's own keys never reach the BIOS.
    if ((s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) && (mods & kModAlt)) {
        if (!k.repeat) toggle_fullscreen();
        return;
    }
    if (s == SDL_SCANCODE_F11) {
        if (!k.repeat) toggle_fullscreen();
        return;
    }
    if (s == SDL_SCANCODE_F12) {
        if (!k.repeat) screenshot();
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
        case SDL_MOUSEBUTTONUP: {
            move_pointer(e.button.x, e.button.y);
            uint16_t bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                           : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                                 : 0;
            uint16_t buttons = mouse_state().buttons;
            buttons = e.type == SDL_MOUSEBUTTONDOWN ? (buttons | bit) : (buttons & ~bit);
            mouse_buttons(buttons);
            host_note_activity();
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) SDL_ShowCursor(SDL_ENABLE);
            g_w.force = true;
            break;
        default:
            break;
    }
}

void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
}

void idle(bool waiting) {
    pump();
    present_if_due();
    if (!waiting) return;
    // Waiting for input: sleep until an event comes, the next BIOS tick (the
    // program's timed waits count them) or the next frame may be due.
    uint64_t now = clock_us();
    uint64_t counts = clock_pit_counts(now);
    uint64_t next_tick_counts = (counts / 65536 + 1) * 65536;
    uint64_t us_to_tick = (next_tick_counts - counts) * 1000000 / kPitHz + 1;
    uint64_t wait_us = std::min<uint64_t>(us_to_tick, kMaxIdleWaitMs * 1000);
    uint32_t ms = static_cast<uint32_t>((wait_us + 999) / 1000);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms))) pump();
}

void present() {
    present_if_due();
}

void sleep_until_us(uint64_t target) {
    for (;;) {
        pump();
        present_if_due();
        uint64_t now = clock_us();
        if (now >= target) return;
        uint64_t left = target - now;
        if (left > 2000) {
            SDL_WaitEventTimeout(nullptr,
                                 static_cast<int>(std::min<uint64_t>(left / 1000 - 1, 10)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(left));
        }
    }
}

int finish(int code) {
    speaker_audio_stop();
    g_w.upscaled.reset();
    g_w.texture.reset();
    g_w.renderer.reset();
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
    int scale = options.scale;
    if (scale <= 0) {
        SDL_Rect usable{0, 0, 640, 480};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 640, 480};
        // Leave room for the window's decorations.
        scale = initial_window_scale(usable.w, usable.h - 64);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_w.window.reset(SDL_CreateWindow("Showroom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      640 * scale, 480 * scale, flags));
    if (!g_w.window) {
        error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    SDL_SetWindowMinimumSize(g_w.window.get(), 320, 240);
    g_w.renderer.reset(SDL_CreateRenderer(g_w.window.get(), -1, 0));
    if (!g_w.renderer) {
        error = SDL_GetError();
        g_w.window.reset();
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    if (!options.mute) {
        std::string audio_error;
        g_w.audio = speaker_audio_start(audio_error);
        if (!g_w.audio) std::fprintf(stderr, "No sound: %s\n", audio_error.c_str());
    }
    g_w.force = true;
    present_if_due();
    return true;
}
