// Helpers of the picture tests: inputs and hand-made streams for the LZW
// coder, and the shared scratch folders, files and program runs under the
// names these tests use.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace test_support {

// Runs a shell command; returns its exit code, with its standard output and
// error in `output`.
inline int run(const std::string& command, std::string* output = nullptr) {
    const RunResult r = run_command(command);
    if (output != nullptr) *output = r.all();
    return r.code;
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
