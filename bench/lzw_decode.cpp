// lzw_unpack throughput on streams of the Unix compress format: a whole
// 16-colour plane (the program's case) and a large 12-bit stream.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "pictures/lzw.h"
#include "pictures/lzw_pack.h"

namespace {

// Text-like data: 2000 random words of 2 to 9 lowercase letters, joined by spaces until size is
// reached, then cut to exactly size. The fixed seed gives the same bytes on every run.
std::vector<uint8_t> wordy(size_t size) {
    std::mt19937 rng(42);
    std::vector<std::string> words;
    for (int i = 0; i < 2000; ++i) {
        std::string w;
        for (int k = 0, n = 2 + static_cast<int>(rng() % 8); k < n; ++k) {
            w += static_cast<char>('a' + rng() % 26);
        }
        words.push_back(w);
    }
    std::vector<uint8_t> data;
    while (data.size() < size) {
        const std::string& w = words[rng() % words.size()];
        data.insert(data.end(), w.begin(), w.end());
        data.push_back(' ');
    }
    data.resize(size);
    return data;
}

// A plane of a 640 x 480 picture: long runs with detail between them.
std::vector<uint8_t> plane() {
    // 38400 = 640 / 8 bytes per row times 480 rows. Each block of 97 bytes whose index is
    // divisible by 3 is random, and the other blocks are zero: bytes 0-96 are random and 97-290
    // are zero.
    std::vector<uint8_t> p(38400);
    std::mt19937 rng(7);
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = (i / 97) % 3 == 0 ? static_cast<uint8_t>(rng()) : 0;
    return p;
}

void decode(benchmark::State& state, const std::vector<uint8_t>& input, int bits) {
    // Packing happens once, outside the timed loop, so only lzw_unpack is measured. The byte rate
    // counts unpacked input bytes.
    std::vector<uint8_t> stream = lzw_pack(input, bits, true);
    std::vector<uint8_t> out(input.size() + 2);
    for (auto _ : state) {
        size_t n = lzw_unpack(stream.data(), out.data(), stream.size(), out.size());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_LzwPlane(benchmark::State& state) {
    static const std::vector<uint8_t> input = plane();
    decode(state, input, static_cast<int>(state.range(0)));
}
// The plane is packed with 9 and with 12 as lzw_pack's bits argument.
BENCHMARK(BM_LzwPlane)->Arg(9)->Arg(12);

void BM_LzwText16MiB(benchmark::State& state) {
    // 16 << 20 = 16,777,216 bytes. It is static, so it is built once and shared across
    // repetitions.
    static const std::vector<uint8_t> input = wordy(16 << 20);
    decode(state, input, 12);
}
BENCHMARK(BM_LzwText16MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
