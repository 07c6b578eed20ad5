// Helpers shared by the picture tests: scratch directories, files, running
// the tools, and a bit packer for hand-made LZW streams.
#pragma once
#include <sys/wait.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<uint8_t>;

// A fresh directory under the system's temporary one, made current for the
// duration of a test (the DOS file layer reads from the current directory).
class ScratchDir {
  public:
    ScratchDir() {
        char pattern[] = "/tmp/showroom_pictures_XXXXXX";
        path_ = mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

inline void write_file(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

inline Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a shell command; returns its exit status, stdout+stderr in output.
inline int run(const std::string& command, std::string* output = nullptr) {
    std::FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    int status = pclose(p);
    if (output != nullptr) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool have_program(const std::string& name) {
    return run("command -v " + name + " >/dev/null") == 0;
}

// Text-like data: words from a small vocabulary, so LZW tables fill and the
// compressor's ratio check comes into play on long inputs.
inline Bytes wordy_data(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> words;
    for (int i = 0; i < 400; ++i) {
        std::string w;
        for (int k = 0, len = 2 + static_cast<int>(rng() % 7); k < len; ++k) {
            w += static_cast<char>('a' + rng() % 26);
        }
        words.push_back(w);
    }
    Bytes data;
    while (data.size() < size) {
        const std::string& w = words[rng() % words.size()];
        data.insert(data.end(), w.begin(), w.end());
        data.push_back(rng() % 5 == 0 ? '\n' : ' ');
    }
    data.resize(size);
    return data;
}

inline Bytes noise_data(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes data(size);
    for (auto& b : data)
        b = static_cast<uint8_t>(rng());
    return data;
}

// Packs codes LSB first: each group is (width, codes); every group but the
// last is padded to `width` bytes, as compress writes a group whose width
// ends early.
struct CodeGroup {
    int width;
    std::vector<uint32_t> codes;
};
inline Bytes pack_codes(uint8_t flags, const std::vector<CodeGroup>& groups) {
    Bytes out = {0x1F, 0x9D, flags};
    for (size_t g = 0; g < groups.size(); ++g) {
        const CodeGroup& group = groups[g];
        Bytes bytes(static_cast<size_t>(group.width) * ((group.codes.size() + 7) / 8) + 1, 0);
        size_t bit = 0;
        for (uint32_t code : group.codes) {
            for (int i = 0; i < group.width; ++i, ++bit) {
                if ((code >> i) & 1) bytes[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
            }
        }
        size_t used = g + 1 < groups.size()
                          ? static_cast<size_t>(group.width) * ((group.codes.size() + 7) / 8)
                          : (bit + 7) / 8;
        out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<long>(used));
    }
    return out;
}

}  // namespace test_support
