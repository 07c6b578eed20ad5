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

// Opens a regular file for reading as a stream; nullptr with the reason.
inline std::FILE* open_input_file(const std::string& path, std::string* reason = nullptr) {
    auto refuse = [&](const std::string& why) -> std::FILE* {
        if (reason) *reason = why;
        return nullptr;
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
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) {
        close(fd);
        return refuse(std::strerror(errno));
    }
    return f;
}

// Creates (or empties) a file for writing as a stream; a pipe without a
// reader is refused at once rather than waited on.
inline std::FILE* open_output_file(const std::string& path, std::string* reason = nullptr) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        if (reason) *reason = errno == ENXIO ? "a pipe with no reader" : std::strerror(errno);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        if (reason) *reason = std::strerror(errno);
        close(fd);
    }
    return f;
}

inline bool read_file_bytes(const std::string& path, std::vector<uint8_t>& bytes,
                            std::string* reason = nullptr) {
    auto refuse = [&](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    bytes.clear();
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
    std::string why;
    try {
        bytes.reserve(static_cast<size_t>(st.st_size));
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
        why = "too large to read into memory (" + std::to_string(st.st_size) + " bytes)";
    }
    close(fd);
    if (!why.empty()) {
        bytes.clear();
        return refuse(why);
    }
    return true;
}

inline bool write_file_bytes(const std::string& path, const uint8_t* data, std::size_t size,
                             std::string* reason = nullptr) {
    auto refuse = [&](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    // A pipe without a reader is refused at once (ENXIO) rather than waited on.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) return refuse(errno == ENXIO ? "a pipe with no reader" : std::strerror(errno));
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
    return why.empty() ? true : refuse(why);
}

inline bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes,
                             std::string* reason = nullptr) {
    return write_file_bytes(path, bytes.data(), bytes.size(), reason);
}
