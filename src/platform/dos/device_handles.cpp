/*
 * Carries DOS handle calls on PRN to the printer layer. Each failure the printer reports becomes a
 * critical-error call that names PRN's header at segment 0070h. The handler's answer decides
 * whether the byte or the status query is repeated, skipped, or the call fails.
 */
#include "platform/dos/device_handles.h"

#include "platform/dos/devices.h"
#include "platform/dos/vectors.h"
#include "platform/printer/printer.h"

int dos_write(int handle, const void* data, uint32_t count) {
    // A zero count with a null buffer is allowed and returns 0.
    if (handle != kStdPrnHandle || (count > 0 && data == nullptr)) return -1;
    dos_check_break();
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint16_t prn = dos_device_header("PRN");
    for (uint32_t i = 0; i < count; ++i) {
        while (!printer_write(bytes[i])) {
            const CritAnswer a = dos_critical_error(printer_error(), kCritAxDevice | kCritAxWrite,
                                                    kDosDeviceSegment, prn);
            if (a == CritAnswer::Fail) return -1;
            // Breaking out of the inner loop drops this byte, yet the returned count still
            // includes it.
            if (a == CritAnswer::Ignore) break;
        }
    }
    return static_cast<int>(count);
}

int dos_output_status(int handle) {
    if (handle != kStdPrnHandle) return -1;
    dos_check_break();
    for (;;) {
        const int status = printer_output_status();
        // Status 1 becomes FFh (ready); any other non-negative status reads as not ready.
        if (status >= 0) return status == 1 ? 0xFF : 0x00;
        const CritAnswer a = dos_critical_error(printer_error(), kCritAxDevice, kDosDeviceSegment,
                                                dos_device_header("PRN"));
        if (a == CritAnswer::Fail) return -1;
        if (a == CritAnswer::Ignore) return 0x00;
    }
}
