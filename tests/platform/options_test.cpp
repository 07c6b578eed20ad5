/*
 * Checks parse_platform_options, which takes the host's own options out of an argument list and
 * passes the rest to the program in order. Look-alikes such as "-n6" and "x-n4" go to the program.
 * A file name may follow as the next argument or after "=". Some options switch headless mode on
 * by themselves, and malformed input is refused with an error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/main/options.h"

namespace {

// Keeps the strings in a static vector so the char pointers handed over stay valid after return,
// because program_args holds those pointers. Each call replaces the stored strings, so
// program_args from an earlier call must not be read after the next call.
bool parse(std::vector<std::string> args, PlatformOptions& o, std::string& error) {
    static std::vector<std::string> storage;
    storage = std::move(args);
    std::vector<char*> argv;
    for (std::string& a : storage)
        argv.push_back(a.data());
    // argv carries no trailing null; its length is passed as the count.
    return parse_platform_options(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, PlatformOptionsAreTakenOut) {
    PlatformOptions o;
    std::string error;
    // "--snapshot=out.png" uses the "=" form, while "--script s.txt" takes the next argument.
    // "-m0x12340000" is not a platform option, so it goes to the program.
    ASSERT_TRUE(parse({"showroom",
                       "-n6",
                       "--headless",
                       "--script",
                       "s.txt",
                       "x-n4",
                       "--snapshot=out.png",
                       "--launch-memory",
                       "mem.bin",
                       "--printer",
                       "p.txt",
                       "--speaker-log",
                       "sp.log",
                       "--scale",
                       "3",
                       "--integer-scale",
                       "--mute",
                       "--fullscreen",
                       "-m0x12340000",
                       "--key-test"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.key_test);
    EXPECT_TRUE(o.integer_scale);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.snapshot, "out.png");
    EXPECT_EQ(o.launch_memory, "mem.bin");
    EXPECT_EQ(o.printer, "p.txt");
    EXPECT_EQ(o.speaker_log, "sp.log");
    // The program sees its own arguments, in order, and a null at the end.
    ASSERT_EQ(o.program_args.size(), 5u);
    EXPECT_STREQ(o.program_args[0], "showroom");
    EXPECT_STREQ(o.program_args[1], "-n6");
    EXPECT_STREQ(o.program_args[2], "x-n4");
    EXPECT_STREQ(o.program_args[3], "-m0x12340000");
    EXPECT_EQ(o.program_args[4], nullptr);
}

// Each of --script, --snapshot and --speaker-log turns on headless mode. --printer alone leaves it
// off.
TEST(Options, HeadlessOnlyOptionsImplyHeadless) {
    for (const char* opt : {"--script", "--snapshot", "--speaker-log"}) {
        PlatformOptions o;
        std::string error;
        ASSERT_TRUE(parse({"showroom", opt, "f"}, o, error)) << error;
        EXPECT_TRUE(o.headless) << opt;
    }
    PlatformOptions o;
    std::string error;
    ASSERT_TRUE(parse({"showroom", "--printer", "p"}, o, error));
    EXPECT_FALSE(o.headless);
}

// Each of these must return false and set an error message. The cases are an unknown option, a
// file option with no value, a scale of 0, 17 or "2x", a value given to a flag, an empty file name
// after "=", and a bare "--".
TEST(Options, BadOptionsAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"showroom", "--bogus"},       {"showroom", "--script"},
        {"showroom", "--scale", "0"},  {"showroom", "--scale", "17"},
        {"showroom", "--scale", "2x"}, {"showroom", "--headless=yes"},
        {"showroom", "--printer="},    {"showroom", "--"},
    };
    for (const auto& args : cases) {
        PlatformOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
