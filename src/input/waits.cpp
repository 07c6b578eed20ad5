#include "input/waits.h"

#include "input/hot_regions.h"
#include "input/key_set.h"
#include "input/keys.h"
#include "input/pointer.h"
#include "input/sound.h"
#include "platform/clock/clock.h"
#include "platform/host/host.h"

uint16_t wait_key() {
    HostInputWait input_wait;
    // A hidden pointer is shown for the wait; one already shown stays shown.
    const bool showed = pointer_visibility() != 0;
    if (showed) show_pointer();
    flush_keys();

    bool have_key = false;
    bool have_click = false;
    uint16_t k = 0;
    int16_t x = 0;
    int16_t y = 0;
    while (!have_key && !have_click) {
        if (key_waiting()) {  // polls the host
            k = read_key();
            have_key = true;
        }
        if (read_pointer(x, y) != 0) {
            // The click counts where the button is released.
            while (read_pointer(x, y) != 0)
                host_idle();
            have_click = true;
        }
    }

    if (have_key) {  // a key and a click in the same pass: the click is dropped
        k &= 0xFF;
        if (k != kKeyAccepted && key_accepted(k) == 0) {
            play_sound(kSoundRefusal, 0);
            k = 0;
        }
    } else {
        k = region_at(x, y);  // region keys are not checked against the key set
        if (k == 0) play_sound(kSoundRefusal, 0);
    }

    if (showed) hide_pointer();
    return k;
}

uint16_t wait_key_timed(uint16_t seconds, uint16_t timeout_code) {
    // 18.2 ticks a second in whole ticks.
    const uint32_t deadline = clock_ticks() + seconds * 18u + seconds / 5u;
    HostInputWait input_wait;
    for (;;) {
        clock_note_deadline_ticks(deadline);
        if (key_waiting()) break;
        if (static_cast<int32_t>(clock_ticks() - deadline) >= 0) return timeout_code;
    }
    return read_key();
}

uint16_t pause_ms(uint16_t ms) {
    // A key ends the pause and is consumed by it, so that a key press stops an
    // animation's waiting step by step.
    // The end is on the clock's pause timeline, so the steps of an animation
    // add up to the time the program asks for.
    const uint64_t deadline = clock_pause_end_us(ms);
    for (;;) {
        if (key_waiting()) return read_key();
        if (clock_us() >= deadline) return 0;
        clock_sleep_until_us(deadline);
    }
}

void delay_ms(uint16_t ms) {
    const uint64_t deadline = clock_pause_end_us(ms);
    while (clock_us() < deadline)
        clock_sleep_until_us(deadline);
}
