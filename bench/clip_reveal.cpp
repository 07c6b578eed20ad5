// Loading and revealing clips on the software VGA, headless: a full 640 x 480
// 16-colour clip stored with LZW planes shown with the rows-down effect, and a
// 320 x 200 256-colour clip shown row by row; each also without the load.
// The clip files are made here with clip_new / clip256_new and the LZW
// encoder, written into a temporary directory and read back by the loaders.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "display/adapters.h"
#include "display/display_modes.h"
#include "pictures/clip.h"
#include "pictures/clip_format.h"
#include "pictures/lzw_pack.h"
#include "pictures/transitions.h"
#include "platform/headless/headless.h"
#include "platform/vga/vga.h"

namespace {

constexpr const char* kPlanarName = "BENCH16.ECP";
constexpr const char* kLinearName = "BENCH256.ECL";

// A picture with structure (bands, a gradient and some detail) so that the
// LZW planes are neither trivial nor incompressible.
int picture_colour(int x, int y) {
    const int band = (y / 40) & 3;
    const int wave = ((x + y / 3) / 16) & 7;
    return ((band * 4 + wave) ^ ((x * y) >> 9)) & 15;
}

void write_file(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void make_planar_file() {
    Clip* clip = clip_new(kDisplayVga16, 0, 0, 640, 480);
    if (clip == nullptr) std::abort();
    const int n = clip->hdr.row_bytes;
    for (int p = 0; p < 4; ++p)
        std::memset(clip->plane[p], 0, static_cast<size_t>(n) * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int c = picture_colour(x, y);
            for (int p = 0; p < 4; ++p) {
                if (c & (1 << p)) clip->plane[p][y * n + x / 8] |= 0x80 >> (x % 8);
            }
        }
    }
    std::vector<uint8_t> packed[4];
    for (int p = 0; p < 4; ++p) {
        packed[p] = lzw_pack({clip->plane[p], static_cast<size_t>(n) * 480}, 12, true);
        clip->plane_length[p] = static_cast<uint16_t>(packed[p].size());
    }
    clip->hdr.method = CLIP_METHOD_LZW;
    clip->hdr.raw_plane_mask = 0;
    std::vector<uint8_t> file(CLIP_HEADER_SIZE);
    clip_write_header(*clip, file.data());
    for (auto& plane : packed)
        file.insert(file.end(), plane.begin(), plane.end());
    write_file(kPlanarName, file);
    clip_free(clip);
}

void make_linear_file() {
    Clip256* clip = clip256_new(kDisplayVga256, 0, 0, 320, 200);
    if (clip == nullptr) std::abort();
    std::vector<uint8_t> file(CLIP256_HEADER_SIZE);
    clip256_write_header(*clip, file.data());
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            file.push_back(static_cast<uint8_t>((x + y * 3) ^ (x >> 2)));
    }
    write_file(kLinearName, file);
    clip256_free(clip);
}

struct Setup {
    Setup() {
        const auto dir = std::filesystem::temp_directory_path() / "showroom_bench_clip_reveal";
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        vga_reset();
        g_adapters = AdapterRecord{kAdapterVga, 0, kMonitorAnalogColour, 0};
        make_planar_file();
        make_linear_file();
    }
};
const Setup& setup() {
    static Setup s;
    return s;
}

// The reveals check the keyboard once per row without pausing; headless, such
// checks count as time spent waiting for input, and ten virtual minutes of it
// without any input would end the run. Each iteration starts afresh.
void fresh_input() {
    headless_reset();
}

void enter(int16_t kind) {
    init_display_kind(kDisplayUnknown);
    set_display_kind(kind);
}

void BM_LoadAndReveal16(benchmark::State& state) {
    setup();
    enter(kDisplayVga16);
    for (auto _ : state) {
        fresh_input();
        Clip* clip = clip_load(kPlanarName);
        if (clip == nullptr) {
            state.SkipWithError("clip_load failed");
            break;
        }
        clip_reveal(clip, 0, kRevealRowsDown);
        clip_free(clip);
    }
}
BENCHMARK(BM_LoadAndReveal16)->Unit(benchmark::kMicrosecond);

void BM_Reveal16(benchmark::State& state) {
    setup();
    enter(kDisplayVga16);
    Clip* clip = clip_load(kPlanarName);
    if (clip == nullptr) {
        state.SkipWithError("clip_load failed");
        return;
    }
    for (auto _ : state) {
        fresh_input();
        clip_reveal(clip, 0, kRevealRowsDown);
    }
    clip_free(clip);
}
BENCHMARK(BM_Reveal16)->Unit(benchmark::kMicrosecond);

void BM_LoadAndShow256(benchmark::State& state) {
    setup();
    enter(kDisplayVga256);
    for (auto _ : state) {
        fresh_input();
        Clip256* clip = clip256_load(kLinearName);
        if (clip == nullptr) {
            state.SkipWithError("clip256_load failed");
            break;
        }
        clip256_show(clip, 0, kRevealRowsDown);
        clip256_free(clip);
    }
}
BENCHMARK(BM_LoadAndShow256)->Unit(benchmark::kMicrosecond);

void BM_Show256(benchmark::State& state) {
    setup();
    enter(kDisplayVga256);
    Clip256* clip = clip256_load(kLinearName);
    if (clip == nullptr) {
        state.SkipWithError("clip256_load failed");
        return;
    }
    for (auto _ : state) {
        fresh_input();
        clip256_show(clip, 0, kRevealRowsDown);
    }
    clip256_free(clip);
}
BENCHMARK(BM_Show256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
