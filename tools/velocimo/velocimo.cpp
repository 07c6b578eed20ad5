// velocimo: the suite's parent program. It owns the launch memory, writes
// the launch block, starts the showroom in the content directory and reads
// the block back when the showroom ends. A drive request is announced (the
// driving part is not in this package) and the showroom is started again in
// return mode, as the suite does after a drive.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../common/file_bytes.h"
#include "../common/subcommands.h"
#include "launch_block.h"

namespace {

// Conventional memory of the parent; the block sits at 5000:0000.
constexpr uint32_t kImageSize = 0xA0000;
constexpr uint16_t kBlockSegment = 0x5000;
constexpr uint32_t kBlockLinear = kBlockSegment * 16u;

const char* const kPathOptions[] = {"--script", "--snapshot", "--printer", "--speaker-log",
                                    "--shots",  "--record",   "--wait-log"};
// Window options the user gives for the first run only: what they change
// at run time (fullscreen, sound, size) the window keeps in its settings
// file, which the later runs read.
const char* const kFirstRunOptions[] = {"--scale", "--fullscreen", "--mute"};

struct Options {
    std::string content;
    std::string showroom;
    std::string memory;
    int vehicle = 19;
    int runs = 0;  // 0: as many as the user asks for
    std::vector<std::string> passthrough;
    std::vector<std::string> first_run;  // passed to the first run only
};

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: velocimo [--content DIR] [--showroom PATH] [--memory FILE] [--vehicle N]\n"
                 "                [--runs N] [showroom platform options...]\n"
                 "Starts the showroom as the suite's parent does and reads back its launch block.\n"
                 "Platform options (--headless, --script FILE, ...) are passed to every run.\n");
}

std::string self_dir() {
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buf.data(), PATH_MAX);
    if (n <= 0) return ".";
    std::string path(buf.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    std::vector<char> cwd(PATH_MAX + 1);
    if (!getcwd(cwd.data(), PATH_MAX)) return path;
    return std::string(cwd.data()) + "/" + path;
}

int parse_options(int argc, char** argv, Options& opt) {
    std::string dir = self_dir();
    opt.content = dir + "/content";
    opt.showroom = dir + "/showroom";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "velocimo: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help") {
            usage(stdout);
            std::exit(0);
        } else if (arg == "--content" || arg == "--showroom" || arg == "--memory") {
            const char* v = value(arg.c_str());
            if (!v) return kExitUsage;
            (arg == "--content"    ? opt.content
             : arg == "--showroom" ? opt.showroom
                                   : opt.memory) = absolute(v);
        } else if (arg == "--vehicle" || arg == "--runs") {
            const char* v = value(arg.c_str());
            if (!v) return kExitUsage;
            long long n = 0;
            if (!parse_whole_number(v, 0, INT16_MAX, n)) {
                std::fprintf(stderr, "velocimo: %s\n",
                             number_refusal(arg, 0, INT16_MAX, v).c_str());
                return kExitUsage;
            }
            (arg == "--vehicle" ? opt.vehicle : opt.runs) = static_cast<int>(n);
        } else if (arg.rfind("--", 0) == 0) {
            bool first_only = false;
            for (const char* p : kFirstRunOptions)
                first_only = first_only || arg == p || arg.rfind(std::string(p) + "=", 0) == 0;
            std::vector<std::string>& to = first_only ? opt.first_run : opt.passthrough;
            to.push_back(arg);
            for (const char* p : kPathOptions) {
                if (arg == p && i + 1 < argc) to.push_back(absolute(argv[++i]));
            }
            // Options with a plain value (--scale N, --filter F) take it along.
            if ((arg == "--scale" || arg == "--filter") && i + 1 < argc) to.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "velocimo: unexpected argument '%s'\n", arg.c_str());
            usage(stderr);
            return kExitUsage;
        }
    }
    return 0;
}

// Runs the showroom; returns its exit code, or -1 with a message when it
// could not be started or was killed.
int run_showroom(const Options& opt, int start_screen, bool first) {
    char address[32];
    std::snprintf(address, sizeof address, "-m0x%04X0000", kBlockSegment);
    std::vector<std::string> args = {opt.showroom, "-n" + std::to_string(start_screen), address,
                                     "--launch-memory", opt.memory};
    args.insert(args.end(), opt.passthrough.begin(), opt.passthrough.end());
    if (first) args.insert(args.end(), opt.first_run.begin(), opt.first_run.end());
    // Screenshots go to the folder the launcher was started from, not into
    // the content folder the showroom runs in.
    bool shots = false;
    for (const std::string& a : opt.passthrough)
        shots = shots || a == "--shots" || a.rfind("--shots=", 0) == 0;
    if (!shots) {
        args.push_back("--shots");
        args.push_back(absolute("."));
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        std::fprintf(stderr, "velocimo: cannot start the showroom: %s\n", std::strerror(errno));
        return -1;
    }
    if (pid == 0) {
        if (chdir(opt.content.c_str()) != 0) {
            std::fprintf(stderr, "velocimo: cannot enter the content directory %s: %s\n",
                         opt.content.c_str(), std::strerror(errno));
            _exit(127);
        }
        execv(opt.showroom.c_str(), argv.data());
        std::fprintf(stderr, "velocimo: cannot run %s: %s\n", opt.showroom.c_str(),
                     std::strerror(errno));
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "velocimo: lost the showroom: %s\n", std::strerror(errno));
            return -1;
        }
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "velocimo: the showroom was ended by signal %d\n", WTERMSIG(status));
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int rc = parse_options(argc, argv, opt)) return rc;

    bool temporary = opt.memory.empty();
    if (temporary) {
        char name[] = "/tmp/velocimo-memory-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) {
            std::fprintf(stderr, "velocimo: cannot create the launch memory: %s\n",
                         std::strerror(errno));
            return 1;
        }
        close(fd);
        opt.memory = name;
    }

    LaunchBlock block;
    block.vehicle = static_cast<int16_t>(opt.vehicle);
    int start_screen = 1;
    int exit_code = 0;
    for (int run = 1;; ++run) {
        std::vector<uint8_t> image(kImageSize, 0);
        write_launch_block(image, kBlockLinear, block);
        std::string reason;
        if (!write_file_bytes(opt.memory, image, &reason)) {
            std::fprintf(stderr, "velocimo: %s: cannot write the launch memory: %s\n",
                         opt.memory.c_str(), reason.c_str());
            exit_code = 1;
            break;
        }
        int rc = run_showroom(opt, start_screen, run == 1);
        if (rc != 0) {
            if (rc > 0)
                std::fprintf(stderr, "velocimo: the showroom ended with exit code %d\n", rc);
            exit_code = rc > 0 ? rc : 1;
            break;
        }
        if (!read_file_bytes(opt.memory, image, &reason)) {
            std::fprintf(stderr, "velocimo: %s: cannot read the launch block back: %s\n",
                         opt.memory.c_str(), reason.c_str());
            exit_code = 1;
            break;
        }
        if (!read_launch_block(image, kBlockLinear, block)) {
            std::fprintf(stderr,
                         "velocimo: %s: cannot read the launch block back: the image "
                         "ends before it\n",
                         opt.memory.c_str());
            exit_code = 1;
            break;
        }
        std::printf("velocimo: vehicle %d, menu position %d\n", block.vehicle, block.menu_position);
        if (block.drive_requested != 1) break;
        std::string what = describe_drive(block.drive);
        std::printf("velocimo: drive requested (%s): %s\n", block.drive.c_str(),
                    what.empty() ? "settings not understood" : what.c_str());
        std::printf(
            "velocimo: the driving part is not part of this package; "
            "returning to the showroom\n");
        if (opt.runs > 0 && run >= opt.runs) break;
        // Return mode: the finale passes straight on to the main menu.
        block.launch_mode = 1;
        block.drive_requested = 0;
        block.drive.clear();
        start_screen = 1;
    }
    if (temporary) unlink(opt.memory.c_str());
    return exit_code;
}
