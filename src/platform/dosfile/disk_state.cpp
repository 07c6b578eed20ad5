/*
 * Keeps the drive state a script sets and maps that state, or a host errno, to an interrupt 24h
 * code, with -1 meaning no fault. dos_error_of_fault turns such a code into the DOS extended error
 * a failed call reports.
 */
#include "platform/dosfile/disk_state.h"

#include <cerrno>

#include "platform/dos/vectors.h"

namespace {

DiskState g_state = DiskState::Ready;

}  // namespace

void disk_set_state(DiskState state) {
    g_state = state;
}

DiskState disk_state() {
    return g_state;
}

int disk_fault(bool write) {
    switch (g_state) {
        case DiskState::Ready:
            return -1;
        case DiskState::NotReady:
            return kCritNotReady;
        case DiskState::WriteProtected:
            // A write-protected drive still reads, and a drive with a read error still writes.
            return write ? kCritWriteProtect : -1;
        case DiskState::ReadError:
            return write ? -1 : kCritReadFault;
    }
    return -1;
}

int disk_fault_of_errno(int error, bool write) {
    switch (error) {
        case EIO:
            return write ? kCritWriteFault : kCritReadFault;
        case EROFS:
        case EACCES:
            // A refused read reports general failure (12), not write protect.
            return write ? kCritWriteProtect : kCritGeneralFailure;
        case ENOMEDIUM:
        case ENODEV:
        case ENXIO:
            return kCritNotReady;
        default:
            return kCritGeneralFailure;
    }
}

int dos_error_of_fault(int code) {
    // For example, code 2 (not ready) gives 21 and code 11 (read fault) gives 30.
    return 19 + code;
}
