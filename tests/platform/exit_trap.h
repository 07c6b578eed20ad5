// Catching host_exit() in tests: the hook throws, the test catches. An exit
// nobody expected reaches gtest as an uncaught exception (a failure) rather
// than ending the test program.
#pragma once
#include <functional>

#include "platform/host/host.h"

struct ExitCalled {
    int code;
};

inline void throw_on_exit(int code) {
    throw ExitCalled{code};
}

// Runs `body`; returns the exit code host_exit() was called with, or -1 when
// body returned normally.
inline int exit_code_of(const std::function<void()>& body) {
    host_set_exit_hook(throw_on_exit);
    try {
        body();
    } catch (const ExitCalled& e) {
        return e.code;
    }
    return -1;
}
