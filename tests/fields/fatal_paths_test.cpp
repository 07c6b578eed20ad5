// The field library's fatal errors as whole runs: each scenario runs in a
// child process on the headless PC until the program ends; its standard
// output and exit code are what the user sees.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "field_fixture.h"
#include "fields/field.h"
#include "fields/line_editor.h"
#include "input/keys.h"
#include "platform/host/host.h"

namespace {

using namespace field_test;

struct Ended {
    int code;  // -1 when the scenario returned instead of ending the program
    std::string out;
};

// Runs body in a child with standard output in a file.
Ended run_to_the_end(const std::function<void()>& body) {
    std::fflush(stdout);
    char path[] = "/tmp/fields_fatal_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {-2, ""};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fd, STDOUT_FILENO);
        host_set_exit_hook(nullptr);
        body();
        std::fflush(stdout);
        _exit(100);  // returned: not an end of the program
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    std::ifstream in(path, std::ios::binary);
    std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    return {code == 100 ? -1 : code, out};
}

class FatalPaths : public FieldTest {};

TEST_F(FatalPaths, FormInThe256ColourKind) {
    use_kind(kDisplayVga256);
    char value[6] = "abc";
    Field fields[] = {make_field(5, 10, 10, FT_TEXT, value), end_of_set()};
    const Ended e = run_to_the_end([&] {
        int16_t index = 0;
        do_field_set(fields, index);
    });
    EXPECT_EQ(e.out,
              "Fatal error in function fld_draw() -- only works for CGA, EGA, VGA and text mode\n");
    EXPECT_EQ(e.code, 255);
}

TEST_F(FatalPaths, UnknownTypeWhileShowing) {
    use_kind(kDisplayVga16);
    int32_t value = 0;
    Field fields[] = {make_field(5, 10, 10, 9, &value), end_of_set()};
    const Ended e = run_to_the_end([&] { show_fields(fields); });
    EXPECT_EQ(e.out, "Bad/unknown type 9 passed to var_to_buf()\n");
    EXPECT_EQ(e.code, 255);
}

TEST_F(FatalPaths, UnknownTypeWhileReadingBack) {
    int32_t value = 0;
    const Field f = make_field(5, 10, 10, 8, &value);
    char text[6] = "12";
    const Ended e = run_to_the_end([&] { buf_to_var(f, text); });
    EXPECT_EQ(e.out, "Bad/unknown type 8 passed to buf_to_var()\n");
    EXPECT_EQ(e.code, 255);
}

TEST_F(FatalPaths, CursorLinkOnUp) {
    use_kind(kDisplayVga16);
    int32_t value = 5;
    Field fields[] = {make_field(5, 10, 10, FT_LONG, &value), end_of_set()};
    fields[0].up = NAV_CURSOR;
    script("type 7\nkey Up\n");
    const Ended e = run_to_the_end([&] {
        int16_t index = 0;
        do_field_set(fields, index);
    });
    EXPECT_EQ(e.out, "fatal_error in do_field_set(), new_ndx == -3\n");
    EXPECT_EQ(e.code, 255);
}

TEST_F(FatalPaths, NoneLinkThatEnterFollows) {
    // Enter goes where Tab goes; a Tab link of NAV_NONE is no field to go to.
    use_kind(kDisplayText);
    int32_t value = 5;
    Field fields[] = {make_field(5, 10, 10, FT_LONG, &value),
                      make_field(5, 10, 12, FT_LONG, &value), end_of_set()};
    fields[0].tab = NAV_NONE;
    script("key Enter\n");
    const Ended e = run_to_the_end([&] {
        int16_t index = 0;
        do_field_set(fields, index);
    });
    EXPECT_EQ(e.out, "fatal_error in do_field_set(), new_ndx == -1\n");
    EXPECT_EQ(e.code, 255);
}

}  // namespace
