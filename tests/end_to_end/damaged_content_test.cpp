// Hostile input end to end: each row damages a scratch copy of the demo
// content (or hands the program an odd file, script or launch image), runs
// the built program on it and expects the program's own message and exit
// code, within a short time, with no sanitizer report, and with every file
// the run should not write left byte for byte as it was (and no new ones).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "support/content.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

// The built program and the built demo content folder. Every row runs on its own copy of this
// folder.
const std::string kProgram = built_program("showroom");
const fs::path kContent = built_content();
using Bytes = std::vector<uint8_t>;

// Applies to each single run. A run past this limit is killed and counted as hung.
constexpr int kTimeoutSeconds = 30;

// A whole file in one read (byte-wise stream iterators are slow in the
// sanitizer build, and every row reads the whole content twice).
Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Sizes the buffer from the file's size and fills it with one read.
    Bytes b(fs::file_size(p));
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return b;
}

// ---- The GLIB library, as plain members, so that a row can damage one.

struct Member {
    std::string name;
    Bytes data;
};

uint32_t get32(const Bytes& b, size_t at) {
    // Reads a little-endian value. The top byte is widened to uint32_t first so that the shift by
    // 24 is done unsigned.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}
void put32(Bytes& b, uint32_t v) {
    // Appends v as four little-endian bytes.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A standalone library: a 16-bit index size, 17-byte entries (32-bit offset
// from the start, 13-byte name) ended by an empty one, then each member as
// a 32-bit length and its bytes.
std::vector<Member> unpack_library(const Bytes& lib) {
    std::vector<Member> members;
    // The index size counts bytes after the first two, including the empty end entry. An entry is
    // read only while all 17 of its bytes fit inside the index, and a zero first name byte ends
    // the walk.
    const size_t index_size = lib[0] | (lib[1] << 8);
    for (size_t at = 2; at + 17 <= 2 + index_size; at += 17) {
        if (lib[at + 4] == 0) break;
        const uint32_t offset = get32(lib, at);
        // Each offset points at the member's 32-bit length, and the member's bytes follow it.
        const uint32_t length = get32(lib, offset);
        members.push_back({std::string(reinterpret_cast<const char*>(&lib[at + 4])),
                           Bytes(lib.begin() + offset + 4, lib.begin() + offset + 4 + length)});
    }
    return members;
}

Bytes pack_library(const std::vector<Member>& members) {
    Bytes lib;
    // One 17-byte entry for each member plus one for the empty end entry. With two members the
    // index is 51 bytes.
    const uint32_t index_size = static_cast<uint32_t>((members.size() + 1) * 17);
    lib.push_back(static_cast<uint8_t>(index_size));
    lib.push_back(static_cast<uint8_t>(index_size >> 8));
    // The first member's length starts right after the index. With members of 10 and 20 bytes and
    // a 51-byte index, the offsets are 53 and 67, since each member takes 4 + size bytes.
    uint32_t offset = 2 + index_size;
    for (const Member& m : members) {
        put32(lib, offset);
        std::string name = m.name;
        // Pads the name with zero bytes to its 13-byte field.
        name.resize(13, '\0');
        lib.insert(lib.end(), name.begin(), name.end());
        offset += 4 + static_cast<uint32_t>(m.data.size());
    }
    // The empty entry that ends the index.
    lib.insert(lib.end(), 17, 0);
    for (const Member& m : members) {
        put32(lib, static_cast<uint32_t>(m.data.size()));
        lib.insert(lib.end(), m.data.begin(), m.data.end());
    }
    return lib;
}

// ---- A scratch copy of the content and what a row does to it.

struct Scratch {
    fs::path dir;
    std::vector<Member> library;
    bool library_changed = false;

    // Any lookup, even one that only reads, marks the library to be packed again. An unknown name
    // fails the test but still returns the first member so that the row can go on.
    Member& member(const std::string& name) {
        for (Member& m : library)
            if (m.name == name) {
                library_changed = true;
                return m;
            }
        ADD_FAILURE() << "no member " << name;
        return library.front();
    }
    // Takes a member out of the library and returns its bytes.
    Bytes take_out(const std::string& name) {
        // Copies the bytes before the member is erased.
        Bytes data = member(name).data;
        std::erase_if(library, [&](const Member& m) { return m.name == name; });
        return data;
    }
    fs::path path(const std::string& name) const { return dir / name; }
    void write(const std::string& name, const Bytes& bytes) const { write_file(path(name), bytes); }
    void text(const std::string& name, const std::string& s) const {
        write(name, Bytes(s.begin(), s.end()));
    }
    void pipe(const std::string& name) const {
        // Removes any file of that name first, because mkfifo does not replace an existing file.
        fs::remove(path(name));
        ASSERT_EQ(mkfifo(path(name).c_str(), 0644), 0) << name;
    }
    void folder(const std::string& name) const {
        fs::remove(path(name));
        fs::create_directory(path(name));
    }
    void cut(const std::string& name, size_t size) const {
        // Reads the whole file, keeps its first size bytes and writes them back.
        Bytes b = slurp(path(name));
        b.resize(size);
        write(name, b);
    }
};

void poke16(Bytes& b, size_t at, uint16_t v) {
    // Writes v little-endian in place, so `at` must already lie inside the buffer.
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void poke32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void poke_file16(const Scratch& s, const std::string& name, size_t at, uint16_t v) {
    // Reads the whole file, writes the value in place and writes the file back.
    Bytes b = slurp(s.path(name));
    poke16(b, at, v);
    s.write(name, b);
}
void poke_file32(const Scratch& s, const std::string& name, size_t at, uint32_t v) {
    Bytes b = slurp(s.path(name));
    poke32(b, at, v);
    s.write(name, b);
}

std::string res_text(Scratch& s) {
    // The member lookup marks the library as changed, so it is repacked even when the text is only
    // read.
    const Bytes& b = s.member("arvo.res").data;
    return std::string(b.begin(), b.end());
}
void set_res(Scratch& s, const std::string& text) {
    s.member("arvo.res").data.assign(text.begin(), text.end());
}

// Launch images: a block of 13 bytes at 1000:0000, vehicle 4, menu position 2.
Bytes launch_image() {
    // 1000h:0000h is linear address 10000h. The filler 5Ah around the block must come back
    // unchanged.
    Bytes image(0x10100, 0x5A);
    // Byte 0 is the vehicle (4) and byte 6 the menu position (2).
    const uint8_t block[13] = {4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(block), std::end(block), image.begin() + 0x10000);
    return image;
}
// The image as a normal run that starts at no screen writes it back.
Bytes launch_image_after() {
    Bytes image = launch_image();
    // Only the menu-position byte differs from the image that was written.
    image[0x10006] = 3;  // menu position: the drive item
    return image;
}

// ---- Running the program with a time limit.

struct Outcome {
    // Stays -1 for a hung run or one ended by a signal.
    int code = -1;
    bool hung = false;
    std::string out, err;
};

std::vector<std::string> words(const std::string& s) {
    // Splits on single spaces, merges runs of them and knows no quoting, so no argument can
    // contain a space.
    std::vector<std::string> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ')
            ++j;
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// Runs the program in `dir` with standard output and error kept beside it
// (outside `dir`) and nothing on standard input; a run that outlasts the
// limit is killed and marked hung.
Outcome run_limited(const fs::path& dir, const std::string& args) {
    // The logs sit beside the scratch folder, not inside it, so they never show up in the
    // before-and-after comparison of the folder.
    const fs::path out = dir.parent_path() / (dir.filename().string() + ".out");
    const fs::path err = dir.parent_path() / (dir.filename().string() + ".err");
    // argv points into argv_s, so argv_s must stay alive until execv.
    std::vector<std::string> argv_s = {kProgram};
    for (const std::string& w : words(args))
        argv_s.push_back(w);
    std::vector<char*> argv;
    for (std::string& a : argv_s)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // In the child, standard input comes from /dev/null so that no keys arrive from outside the
    // script. Exit 126 marks a failed set-up and 127 a failed execv.
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0 || chdir(dir.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    for (;;) {
        // WNOHANG lets the loop check the deadline every 5 ms instead of blocking on the child.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            // The child is reaped after the kill so that no zombie is left behind.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // WIFEXITED is false for a run ended by a signal, so a sanitizer abort or crash gives -1 and
    // not a code that could match the row.
    r.code = !r.hung && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_text(out);
    r.err = read_text(err);
    // Removes both logs, so a later contents() of the parent folder does not see them.
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Every file under `dir` (links and pipes as what they are, not followed).
std::map<std::string, Bytes> contents(const fs::path& dir) {
    std::map<std::string, Bytes> files;
    // Keys are relative paths, so the before and after maps of one folder line up.
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        // symlink_status describes the link itself. Links, folders and other files such as pipes
        // become one-byte markers, so a change of kind shows as a difference while regular files
        // are compared byte for byte.
        const fs::file_status st = e.symlink_status();
        if (fs::is_symlink(st))
            files[name] = {'L'};
        else if (fs::is_regular_file(st))
            files[name] = slurp(e.path());
        else
            files[name] = {fs::is_directory(st) ? uint8_t{'D'} : uint8_t{'P'}};
    }
    return files;
}

bool sanitizer_report(const std::string& text) {
    // Matches the report texts of the address and undefined-behaviour sanitizers.
    return text.find("Sanitizer") != std::string::npos ||
           text.find("runtime error:") != std::string::npos;
}

// ---- The rows.

struct Case {
    std::string name;
    // May be null, in which case the row runs on the unchanged copy.
    std::function<void(Scratch&)> damage;
    std::string args;
    // The exact exit code the run must end with.
    int code;
    std::string says;                       // expected in standard output or error
    // These paths are removed from both snapshots before the comparison, so they may change,
    // appear or vanish.
    std::vector<std::string> written = {};  // files the run writes (or makes)
    // Runs last, after the comparison, for checks that go beyond bytes, such as links and modes.
    std::function<void(const Scratch&)> check = nullptr;
};

// Scripts: three Esc from the main menu end the run (menu, exit page,
// notice page); a finished run is exit 0, so a key taken by anything but
// the screen waiting for it shows as a run that does not end that way.
const char* kEndScript = "key Esc\nkey Esc\nkey Esc\n";

std::string chain_of_nested_scripts(int depth) {
    std::string s;
    for (int k = 0; k < depth; ++k)
        s += "*deep" + std::to_string(k) + "\r\n.(deep" + std::to_string(k + 1) + ")\r\n";
    return s + "*deep" + std::to_string(depth) + "\r\nx\r\n";
}

std::vector<Case> cases() {
    // Start screen 2, ended by the three Esc keys of end.txt.
    const std::string run = "-n2 --script end.txt";
    return {
        // The library.
        {"library cut short", [](Scratch& s) { s.cut("arvo.glb", 2000000); }, run, 1,
         "OLM Error (glibfile positioning): Error reading file"},
        {"library entry pointing past its end",
         [](Scratch& s) {
             Bytes lib = slurp(s.path("arvo.glb"));
             // Index entries start at byte 2, so the first four bytes there are the first member's
             // offset.
             poke32(lib, 2, 0x7FFF0000);  // the first member's offset
             s.write("arvo.glb", lib);
         },
         run, 1, "OLM Error (glibfile positioning): Error reading file"},
        {"library index larger than the file",
         [](Scratch& s) { poke_file16(s, "arvo.glb", 0, 0xFFFF); }, run, 1,
         "Error initializing library file\n"},
        {"library empty", [](Scratch& s) { s.write("arvo.glb", {}); }, run, 1,
         "Error initializing library file\n"},
        {"library a folder", [](Scratch& s) { s.folder("arvo.glb"); }, run, 1,
         "Sorry, the program cannot find the needed data file\narvo.glb in the current "
         "directory.\n"},
        {"library a pipe", [](Scratch& s) { s.pipe("arvo.glb"); }, run, 1,
         "Sorry, the program cannot find the needed data file\narvo.glb"},
        // Pictures.
        {"picture of absurd size",
         [](Scratch& s) { poke16(s.member("top19.ecl").data, 12, 0xFFFF); }, run, 0,
         "Error.  Clip size does not match its rows\n"},
        {"picture of width 0: its effect takes no keys",
         [](Scratch& s) { poke16(s.member("top19.ecl").data, 12, 0); }, run, 0, ""},
        {"picture without its identification",
         [](Scratch& s) { s.member("top19.ecl").data[2] = 'c'; }, run, 0,
         "Error.  Clip ID incomplete or missing\n"},
        {"picture out of the library, cut short on disk",
         [](Scratch& s) {
             // take_out removes the member from the library, so only the 900-byte loose file is
             // left to be read.
             Bytes pic = s.take_out("top19.ecl");
             pic.resize(900);
             s.write("top19.ecl", pic);
         },
         run, 0, "Unable to read in a full pool\n"},
        {"picture out of the library, a pipe on disk",
         [](Scratch& s) {
             // The library loses the member and a pipe takes its name on disk.
             s.take_out("top19.ecl");
             s.pipe("top19.ecl");
         },
         run, 1, "OLM Error (top19.ecl): Cannot read file"},
        // Fonts.
        {"font with a wrong identification byte",
         [](Scratch& s) { s.member("TINY7.SET").data[0] ^= 0xFF; }, run, 1,
         "Incorrect font header: Terminating\nError in FNT_LOAD\n"},
        {"font missing everywhere", [](Scratch& s) { s.take_out("SYSSET.SET"); }, run, 1,
         "Error in FNT_LOAD\n"},
        {"loose font cut short, tried before the library",
         [](Scratch& s) {
             // Copies the member's bytes and keeps it in the library. The lookup still marks the
             // library as changed, and the loose file of 100 bytes is read first.
             Bytes font = s.member("SMALL9.SET").data;
             font.resize(100);
             s.write("SMALL9.SET", font);
         },
         run, 1, "Error in FNT_LOAD\n"},
        {"loose font a pipe: refused, the library's is used",
         [](Scratch& s) { s.pipe("SMALL9.SET"); }, run, 0, ""},
        {"loose font a folder: refused, the library's is used",
         [](Scratch& s) { s.folder("SYSSET.SET"); }, run, 0, ""},
        // The resource file.
        {"resource file over 64 KiB",
         [](Scratch& s) {
             // The pad node grows in 72-byte lines until the text is longer than 10000h bytes.
             std::string text = res_text(s) + "*pad\r\n";
             while (text.size() <= 0x10000)
                 text += std::string(70, 'x') + "\r\n";
             set_res(s, text);
         },
         run, 1, "mem file too big (64K max)\nBailing out on error in memf_init!\n"},
        {"nested scripts deeper than the processor runs",
         [](Scratch& s) {
             std::string text = res_text(s);
             // "*mainui\r\n" is 9 characters long, so the call to deep0 becomes the first line of
             // that node.
             const size_t at = text.find("*mainui\r\n");
             ASSERT_NE(at, std::string::npos);
             text.insert(at + 9, ".(deep0)\r\n");
             // Appends the chain from deep0 to deep20. The expected error names DEEP16.
             set_res(s, text + chain_of_nested_scripts(20));
         },
         run, 255, "Error.  Scripts nested too deep at .(DEEP16)\n"},
        {"more nodes than the index holds",
         [](Scratch& s) {
             std::string text = res_text(s);
             // Adds 430 small nodes, each a header and one line x.
             for (int k = 0; k < 430; ++k)
                 text += "*n" + std::to_string(k) + "\r\nx\r\n";
             set_res(s, text);
         },
         run, 1, "Too many nodes!  Change MAXNODES in resfile.h.\n"},
        {"resource file out of the library, a pipe on disk",
         [](Scratch& s) {
             // The library loses the resource member and a pipe takes its name on disk.
             s.take_out("arvo.res");
             s.pipe("arvo.res");
         },
         run, 1, "Error.  Unable to read file on disk \nBailing out on error in memf_init!\n"},
        // Tables and indexes.
        {"table whose record count lies",
         [](Scratch& s) { poke_file32(s, "MODELLIN.DBF", 4, 0x7FFFFFFF); }, run, 186,
         "Error.  Table MODELLIN.DBF is damaged: record count 2147483647 is impossible"},
        {"table whose header length lies",
         [](Scratch& s) { poke_file16(s, "MODELLIN.DBF", 8, 0xFFFF); }, run, 186,
         "Error.  Table MODELLIN.DBF is damaged: header length 65535"},
        {"table cut short", [](Scratch& s) { s.cut("CONFIG.DBF", 40); }, run, 186,
         "Error.  Table CONFIG.DBF is damaged"},
        {"index whose root lies beyond the file",
         [](Scratch& s) { poke_file32(s, "MLL_MAKE.NTX", 4, 0x7FFFF000); }, run, 176,
         "Error.  Index MLL_MAKE.NTX of table MODELLIN.DBF is damaged: the root"},
        {"index whose item size lies",
         [](Scratch& s) { poke_file16(s, "MLL_MAKE.NTX", 12, 0xFFFF); }, run, 176,
         "Error.  Index MLL_MAKE.NTX of table MODELLIN.DBF is damaged: key size"},
        {"table a pipe", [](Scratch& s) { s.pipe("CONFIG.DBF"); }, run, 196,
         "Error.  Table CONFIG.DBF cannot be opened: access denied (DOS error 5)"},
        {"table a folder", [](Scratch& s) { s.folder("CONFIG.DBF"); }, run, 196,
         "Error.  Table CONFIG.DBF cannot be opened: access denied (DOS error 5)"},
        {"index a pipe", [](Scratch& s) { s.pipe("MLL_MAKE.NTX"); }, run, 196,
         "Error.  Index MLL_MAKE.NTX cannot be opened: access denied (DOS error 5)"},
        // Launch images (-n25 runs no screen: the block is read and written).
        {"launch image through a symbolic link",
         [](Scratch& s) {
             // mem.bin is a link to real.bin. The write must go through the link, so real.bin is
             // the only file listed as written, and the link itself keeps its 'L' marker.
             s.write("real.bin", launch_image());
             fs::create_symlink("real.bin", s.path("mem.bin"));
         },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless",
         0,
         "",
         {"real.bin"},
         [](const Scratch& s) {
             // The link must still be a link, and the target must hold the written-back image.
             EXPECT_TRUE(fs::is_symlink(s.path("mem.bin")));
             EXPECT_TRUE(slurp(s.path("real.bin")) == launch_image_after());
         }},
        {"launch image with a second hard link",
         [](Scratch& s) {
             // Both names share one file, so both are listed as written.
             s.write("mem.bin", launch_image());
             fs::create_hard_link(s.path("mem.bin"), s.path("other.bin"));
         },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless",
         0,
         "",
         {"mem.bin", "other.bin"},
         [](const Scratch& s) {
             // The new bytes appear through the second name, and the link count of 2 shows that
             // the file was rewritten in place, not replaced.
             EXPECT_TRUE(slurp(s.path("other.bin")) == launch_image_after());
             EXPECT_EQ(fs::hard_link_count(s.path("mem.bin")), 2u);
         }},
        {"launch image with its mode kept",
         [](Scratch& s) {
             s.write("mem.bin", launch_image());
             // Owner read-write plus group read. The write-back must keep exactly this mode.
             fs::permissions(s.path("mem.bin"), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read);
         },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless",
         0,
         "",
         {"mem.bin"},
         [](const Scratch& s) {
             // The bytes were rewritten and the permissions read back exactly as set.
             EXPECT_TRUE(slurp(s.path("mem.bin")) == launch_image_after());
             EXPECT_EQ(fs::status(s.path("mem.bin")).permissions(),
                       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         }},
        {"launch image read-only",
         [](Scratch& s) {
             s.write("mem.bin", launch_image());
             // Without owner write the image is refused, and the row lists no written file, so
             // mem.bin must stay byte for byte as it was.
             fs::permissions(s.path("mem.bin"), fs::perms::owner_read | fs::perms::group_read);
         },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless", 1,
         "Cannot write the launch memory image mem.bin: the image is read-only"},
        {"launch image a folder", [](Scratch& s) { s.folder("mem.bin"); },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless", 1,
         "Cannot read the launch memory image mem.bin: Is a directory"},
        {"launch image a pipe", [](Scratch& s) { s.pipe("mem.bin"); },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless", 1,
         "Cannot read the launch memory image mem.bin: Not a regular file"},
        {"launch image too small for the block",
         [](Scratch& s) { s.write("mem.bin", Bytes(100, 0)); },
         "-n25 -m0x10000000 --launch-memory mem.bin --headless", 1,
         "lies outside the launch memory image of 100 bytes"},
        {"launch image larger than real-mode memory",
         [](Scratch& s) { s.write("mem.bin", Bytes(0x10FFF1, 0)); },
         "-n25 -m0 --launch-memory mem.bin --headless", 1,
         "Cannot read the launch memory image mem.bin: larger than"},
        // Scripts: refused before anything is opened or written.
        {"script with a NUL byte",
         [](Scratch& s) {
             s.write("bad.txt", {'k', 'e', 'y', ' ', 'E', 's', 'c', '\n', 0, '\n'});
             s.write("mem.bin", launch_image());
         },
         "--script bad.txt --printer out.prn --launch-memory mem.bin -m0x10000000", 2,
         "script line 2: \\x00: control character 00h in the line\n"},
        {"script a folder", [](Scratch& s) { s.folder("bad.txt"); }, "--script bad.txt", 2,
         "cannot read script bad.txt: Is a directory\n"},
        {"script a pipe", [](Scratch& s) { s.pipe("bad.txt"); }, "--script bad.txt", 2,
         "cannot read script bad.txt: Not a regular file"},
        {"script a device", nullptr, "--script /dev/zero", 2,
         "cannot read script /dev/zero: Not a regular file"},
        {"script missing", nullptr, "--script none.txt", 2,
         "cannot read script none.txt: No such file or directory\n"},
        {"script line longer than any command",
         [](Scratch& s) { s.text("bad.txt", "type " + std::string(10000, 'a') + "\n"); },
         "--script bad.txt", 2, "line of 10005 bytes (at most 8192)"},
        {"script with CR line ends", [](Scratch& s) { s.text("bad.txt", "key Esc\rkey Esc\r"); },
         "--script bad.txt", 2, "script line 1: key Esc\\x0Dkey Esc: control character 0Dh"},
        {"script waiting a billion milliseconds",
         [](Scratch& s) { s.text("long.txt", "wait 1000000000\n"); }, "-n2 --script long.txt", 124,
         "input script exhausted\n"},
        // Output places.
        {"snapshot into a missing folder", nullptr, run + " --snapshot none/end.png", 1,
         "cannot write none/end.png: No such file or directory\n"},
        {"snapshot onto a folder", [](Scratch& s) { s.folder("end.png"); },
         run + " --snapshot end.png", 1, "cannot write end.png: Is a directory\n"},
        {"snapshot into a pipe nobody reads", [](Scratch& s) { s.pipe("end.png"); },
         run + " --snapshot end.png", 1, "cannot write end.png: a pipe with no reader\n"},
        {"script snapshot into a missing folder",
         [](Scratch& s) { s.text("snap.txt", "snap none/now.png\n"); }, "--script snap.txt", 1,
         "cannot write none/now.png: No such file or directory\n"},
        {"speaker log onto a folder", [](Scratch& s) { s.folder("speaker.log"); },
         run + " --speaker-log speaker.log", 1, "cannot write speaker.log: Is a directory\n"},
        {"printer output into a missing folder", nullptr, run + " --printer none/out.prn", 1,
         "Cannot write the printer output none/out.prn: No such file or directory\n"},
    };
}

class DamagedContent : public ::testing::Test {
  protected:
    void SetUp() override {
        // Everything below relies on the built demo content, so the test stops at once without it.
        ASSERT_TRUE(fs::exists(kContent / "arvo.glb"))
            << "the demo content is not built: " << kContent;
        pristine = unpack_library(slurp(kContent / "arvo.glb"));
        // Repacking the unchanged members must give the library byte for byte. That way a repacked
        // library differs only by a row's damage.
        ASSERT_TRUE(pack_library(pristine) == slurp(kContent / "arvo.glb"))
            << "the library does not read back as the test packs it";
    }

    // A fresh copy of the content in its own folder.
    Scratch copy(const std::string& name) {
        // Each copy gets its own list of members, so damage never reaches pristine.
        Scratch s{root / name, pristine};
        fs::create_directories(s.dir);
        // Copies only the top level of the content folder, one entry at a time.
        for (const auto& e : fs::directory_iterator(kContent))
            fs::copy_file(e.path(), s.dir / e.path().filename());
        // Every copy gets the script of three Esc keys that ends a normal run.
        s.text("end.txt", kEndScript);
        return s;
    }

    ScratchDir scratch{ScratchDir::kKeepWorkingDir};
    // Declared after scratch, so it is bound to a path that is already set up.
    const fs::path& root = scratch.path;
    std::vector<Member> pristine;
};

TEST_F(DamagedContent, EveryRowEndsWithItsMessageAndCodeAndWritesOnlyWhatItShould) {
    int n = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Each row gets its own numbered folder, so one row's damage never reaches the next.
        Scratch s = copy("case" + std::to_string(n++));
        if (c.damage) c.damage(s);
        // The library is repacked only if the damage looked up a member, and before the first
        // snapshot, so the damage is part of the baseline.
        if (s.library_changed) s.write("arvo.glb", pack_library(s.library));
        auto before = contents(s.dir);

        const Outcome r = run_limited(s.dir, c.args);
        // A row's expected text may appear in either stream.
        const std::string said = r.out + r.err;
        EXPECT_FALSE(r.hung) << "no answer within " << kTimeoutSeconds << " s";
        EXPECT_EQ(r.code, c.code) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_FALSE(sanitizer_report(r.err)) << r.err;

        auto after = contents(s.dir);
        // Files the row is allowed to write are dropped from both snapshots before they are
        // compared.
        for (const std::string& w : c.written) {
            before.erase(w);
            after.erase(w);
        }
        // Every file that existed before the run must still be there with the same bytes.
        for (const auto& [name, bytes] : before) {
            const auto found = after.find(name);
            if (found == after.end())
                ADD_FAILURE() << name << " is gone";
            else
                EXPECT_TRUE(found->second == bytes) << name << " changed";
        }
        // And no file may appear that was not there before.
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.count(name)) << name << " was made";
        if (c.check) c.check(s);
        // Removes the folder at the end of each row, so only one copy of the content is on disk at
        // a time.
        fs::remove_all(s.dir);
    }
}

// Every start screen, with or without a handler: the run ends (at once for
// a screen that has none), and nothing is written.
TEST_F(DamagedContent, EveryStartScreenEnds) {
    // One copy serves all screens, since no run may write anything.
    Scratch s = copy("screens");
    const auto before = contents(s.dir);
    for (int screen = 0; screen <= 30; ++screen) {
        SCOPED_TRACE("start screen " + std::to_string(screen));
        const Outcome r = run_limited(s.dir, "-n" + std::to_string(screen) + " --script end.txt");
        EXPECT_FALSE(r.hung);
        // 124 is the code the billion-millisecond row gets with "input script exhausted", so here
        // it marks a screen that outlasted the script.
        EXPECT_TRUE(r.code == 0 || r.code == 124) << r.code << ": " << r.out << r.err;
        // Screens 0 and 25-30 must end cleanly at once with nothing on standard error.
        if (screen == 0 || screen > 24) {
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.err, "");
        }
        EXPECT_FALSE(sanitizer_report(r.err)) << r.err;
        // Each run is compared with the first snapshot, so a write by any screen fails here and
        // also fails every later screen.
        EXPECT_TRUE(contents(s.dir) == before);
    }
}

}  // namespace
