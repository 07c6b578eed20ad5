/*
 * Runs the host's print-system command-line tools as child processes and reads what they print.
 * run_host_program is the common path: it spawns a program with standard input from /dev/null,
 * standard output and error into one pipe, and an environment forced to LC_ALL=C, then reads to
 * end of file and reaps the child. lp_queue_ready calls it once or twice, first `lpstat -d` to
 * find the default destination when no queue is named, then `lpstat -p` to read that queue's state
 * line. lp_print writes the PDF to a temporary file, hands the file to `lp` and removes it
 * afterwards.
 */
#include "platform/printer/printer_lp.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

// The environment with the messages of the print system in plain English,
// so that lpstat's answers can be read.
std::vector<std::string> c_locale_environment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        // Any LC_ALL or LANGUAGE entry is dropped, so the LC_ALL=C added below is the only locale
        // override the child sees.
        if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANGUAGE=", 9) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("LC_ALL=C");
    return env;
}

// The pointers point into `strings`, so that vector must outlive them and must not grow; the
// trailing null ends the array as posix_spawnp requires.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// The default destination in what `lpstat -d` printed, or empty.
std::string default_queue_in(const std::string& out) {
    const std::string key = "system default destination: ";
    const size_t at = out.find(key);
    if (at == std::string::npos) return {};
    // The name runs from just after the key to the first whitespace or line end, e.g. "system
    // default destination: office\n" gives "office".
    std::string name = out.substr(at + key.size());
    return name.substr(0, name.find_first_of("\r\n \t"));
}

}  // namespace

int run_host_program(const std::vector<std::string>& argv, std::string& output) {
    output.clear();
    int fds[2];
    // Close-on-exec keeps both ends out of the child except where dup2 below copies the write end
    // onto 1 and 2, so no stray writer keeps the pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    // Copied because posix_spawnp takes non-const char pointers.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = c_locale_environment();
    std::vector<char*> arg_ptrs = pointers(args);
    std::vector<char*> env_ptrs = pointers(env);
    pid_t pid = 0;
    const int rc =
        posix_spawnp(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env_ptrs.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close before reading, or read would never see end of file while
    // the parent itself still holds a writer.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) {
            output.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    // Retried on EINTR so the child is reaped; any other waitpid failure counts as not run.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (!WIFEXITED(status)) return -1;
    // A program that could not be executed after the fork reports 127.
    return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

int lp_queue_ready(const std::string& queue) {
    std::string name = queue;
    std::string out;
    // No queue named means the default destination; a system with none answers 0, not ready,
    // rather than -1.
    if (name.empty()) {
        if (run_host_program({"lpstat", "-d"}, out) < 0) return -1;
        name = default_queue_in(out);
        if (name.empty()) return 0;
    }
    const int rc = run_host_program({"lpstat", "-p", name}, out);
    if (rc < 0) return -1;
    // A nonzero exit from `lpstat -p`, such as for an unknown queue, means not ready.
    if (rc != 0) return 0;
    // "printer NAME is idle.  enabled since ..." or "printer NAME disabled since ..."
    const std::string head = "printer " + name + " ";
    const size_t at = out.find(head);
    if (at == std::string::npos) return 0;
    // Only the queue's own line is checked; with no newline after it the count runs past the end
    // and substr takes the rest of the output.
    const std::string line = out.substr(at, out.find('\n', at) - at);
    return line.find("disabled") == std::string::npos ? 1 : 0;
}

bool lp_print(const std::string& queue, const std::vector<uint8_t>& pdf) {
    // lp copies the file to the spooler before it returns, so a temporary
    // file can go right after.
    std::string path = (std::filesystem::temp_directory_path() / "showroom-print-XXXXXX").string();
    // mkstemp replaces the XXXXXX in place and creates the file, so `path` then names it.
    const int fd = mkstemp(path.data());
    if (fd < 0) return false;
    size_t done = 0;
    // write may take fewer bytes than asked; the loop continues from where it stopped.
    while (done < pdf.size()) {
        const ssize_t n = write(fd, pdf.data() + done, pdf.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            unlink(path.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    std::vector<std::string> argv = {"lp", "-s", "-t", "Showroom"};
    if (!queue.empty()) {
        argv.emplace_back("-d");
        argv.push_back(queue);
    }
    // "--" ends the options, so the path is never read as one.
    argv.emplace_back("--");
    argv.push_back(path);
    std::string out;
    const int rc = run_host_program(argv, out);
    unlink(path.c_str());
    // Any nonzero exit, or failure to start `lp`, counts as the job not accepted.
    return rc == 0;
}
