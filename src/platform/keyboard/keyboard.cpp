// The BIOS keyboard ring: 15 key words, as interrupt 16h keeps them.
#include "platform/keyboard/keyboard.h"

#include <array>

#include "platform/dos/vectors.h"
#include "platform/host/host.h"

namespace {

constexpr int kCapacity = 15;
constexpr uint8_t kCtrlC = 0x03;
std::array<uint16_t, kCapacity> g_ring{};
int g_head = 0;
int g_count = 0;

}  // namespace

std::optional<uint16_t> bios_key_peek() {
    host_idle();
    if (g_count == 0) return std::nullopt;
    return g_ring[g_head];
}

uint16_t bios_key_read() {
    if (g_count == 0) {
        // Reading a key from an empty buffer is a wait for input.
        HostInputWait wait;
        while (g_count == 0)
            host_idle();
    }
    uint16_t word = g_ring[g_head];
    g_head = (g_head + 1) % kCapacity;
    --g_count;
    return word;
}

bool keyboard_push(uint8_t character, uint8_t scan) {
    // Ctrl+Break (word 0000h) and Ctrl+C reach DOS as a break as well as the
    // buffer, as the BIOS and DOS see them.
    if ((character == 0 && scan == 0) || character == kCtrlC) dos_note_break();
    if (g_count == kCapacity) return false;
    g_ring[(g_head + g_count) % kCapacity] = static_cast<uint16_t>(scan << 8 | character);
    ++g_count;
    return true;
}

void keyboard_clear() {
    g_head = 0;
    g_count = 0;
}

int keyboard_count() {
    return g_count;
}
