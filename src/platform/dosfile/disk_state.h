// The state of the substitute's drive, which a headless script sets to make
// device errors happen, and the DOS error a host error of a file operation
// stands for.
#pragma once

enum class DiskState { Ready, NotReady, WriteProtected, ReadError };

void disk_set_state(DiskState state);
DiskState disk_state();

// The critical-error code (platform/dos/vectors.h) with which an operation
// on the drive fails in the current state, or -1 when it can go ahead.
// Opening and reading fail when the drive is not ready or has a read error;
// writing fails when it is not ready or write-protected.
int disk_fault(bool write);

// The critical-error code for a host error (errno) of a read or write on an
// open file: EIO is a data read or write failure, EROFS and EACCES on a write
// a write-protected disk, a vanished medium (ENOMEDIUM, ENODEV, ENXIO) a
// drive not ready; anything else is a general failure.
int disk_fault_of_errno(int error, bool write);
// The DOS extended error a call returns after a critical error it gives up
// on: 19 + the critical-error code (21 drive not ready, 30 read fault ...).
int dos_error_of_fault(int code);
