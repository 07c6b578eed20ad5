// Catching host_exit() in tests: the exit hook throws, the test catches. An
// exit nobody expected reaches gtest as an uncaught exception (a failure)
// rather than ending the test program.
#pragma once
#include <functional>

#include "platform/host/host.h"

namespace test_support {

struct ExitCalled {
    int code;
};

[[noreturn]] inline void throw_on_exit(int code) {
    throw ExitCalled{code};
}

// Runs `body` with the throwing hook installed; returns the exit code
// host_exit() was called with, or -1 when body returned normally. The hook
// stays installed afterwards.
inline int exit_code_of(const std::function<void()>& body) {
    host_set_exit_hook(throw_on_exit);
    try {
        body();
    } catch (const ExitCalled& e) {
        return e.code;
    }
    return -1;
}

}  // namespace test_support
