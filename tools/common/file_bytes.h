// Whole files as bytes, for the authoring tools (the program itself reads
// through its DOS file layer). Only regular files are read: a folder, pipe
// or device given as an input is refused with a reason, never waited on or
// read without end. Failures come back with the reason in `reason`, for a
// message that names the file.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Opens a regular file for reading (blocking reads); -1 with the reason.
// The file is opened without waiting, so a pipe that took the place of the
// file between the check and the open is refused, not waited on.
inline int open_input_fd(const std::string& path, std::string* reason, off_t* size = nullptr) {
    auto refuse = [&](const std::string& why) {
        if (reason) *reason = why;
        return -1;
    };
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return refuse(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return refuse(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return refuse("Not a regular file (a pipe, socket or device)");
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(std::strerror(errno));
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return refuse("Not a regular file (a pipe, socket or device)");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size) *size = st.st_size;
    return fd;
}

// Creates (or empties) a file for writing; -1 with the reason. A pipe
// without a reader is refused at once (ENXIO) rather than waited on.
inline int open_output_fd(const std::string& path, std::string* reason) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        if (reason) *reason = errno == ENXIO ? "a pipe with no reader" : std::strerror(errno);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The descriptor as a stream, closed on failure.
inline std::FILE* stream_of(int fd, const char* mode, std::string* reason) {
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, mode);
    if (f == nullptr) {
        if (reason) *reason = std::strerror(errno);
        close(fd);
    }
    return f;
}

// Opens a regular file for reading as a stream; nullptr with the reason.
inline std::FILE* open_input_file(const std::string& path, std::string* reason = nullptr) {
    return stream_of(open_input_fd(path, reason), "rb", reason);
}

// Creates (or empties) a file for writing as a stream.
inline std::FILE* open_output_file(const std::string& path, std::string* reason = nullptr) {
    return stream_of(open_output_fd(path, reason), "wb", reason);
}

inline bool read_file_bytes(const std::string& path, std::vector<uint8_t>& bytes,
                            std::string* reason = nullptr) {
    bytes.clear();
    off_t size = 0;
    const int fd = open_input_fd(path, reason, &size);
    if (fd < 0) return false;
    std::string why;
    try {
        bytes.reserve(static_cast<size_t>(size));
        uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) {
                why = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    } catch (const std::bad_alloc&) {
        why = "too large to read into memory (" + std::to_string(size) + " bytes)";
    }
    close(fd);
    if (!why.empty()) {
        bytes.clear();
        if (reason) *reason = why;
        return false;
    }
    return true;
}

inline bool write_file_bytes(const std::string& path, const uint8_t* data, std::size_t size,
                             std::string* reason = nullptr) {
    const int fd = open_output_fd(path, reason);
    if (fd < 0) return false;
    std::string why;
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            break;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    if (close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty()) return true;
    if (reason) *reason = why;
    return false;
}

inline bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes,
                             std::string* reason = nullptr) {
    return write_file_bytes(path, bytes.data(), bytes.size(), reason);
}
