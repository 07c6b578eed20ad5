// Frame scaling with precomputed per-axis tables (see scaler.h).
#include "platform/sdl/scaler.h"

#include <algorithm>
#include <cstring>

namespace {

// Mixes a toward b by w / 256; red and blue share one multiply through the 0xFF00FF mask, since
// each 8-bit channel times at most 256 stays within its own 16 bits. For example, a = 0xFF0000, b
// = 0 and w = 128 give (0xFF * 128) >> 8 = 0x7F, so the result is 0x7F0000.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    if (w == 0 || a == b) return a;
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return rb | g;
}

// One native row scaled across [dx0, dx1) into out[dx0 ...].
void scale_row(const Scaler& s, const uint32_t* src_row, uint32_t* out, int dx0, int dx1) {
    const int32_t* index = s.x.index.data();
    const uint16_t* weight = s.x.weight.data();
    const int last = s.src_w - 1;
    for (int d = dx0; d < dx1; ++d) {
        const int i = index[d];
        // The right neighbour is clamped to the last column, so the final window pixels blend the
        // edge pixel with itself.
        out[d] = blend(src_row[i], src_row[std::min(i + 1, last)], weight[d]);
    }
}

// Native row `sy` scaled across [dx0, dx1), from one of the two cached rows;
// the row `keep` (needed next to it) is not overwritten.
const uint32_t* scaled_row(Scaler& s, const uint32_t* src, int sy, int keep, int dx0, int dx1) {
    if (s.row0_y == sy) return s.row0.data();
    if (s.row1_y == sy) return s.row1.data();
    // The slot that does not hold `keep` is overwritten. If row0 holds `keep`, row1 is reused;
    // otherwise row0 is, so the pair needed for one vertical blend is never split.
    const bool first = s.row0_y != keep;
    std::vector<uint32_t>& row = first ? s.row0 : s.row1;
    scale_row(s, src + static_cast<size_t>(sy) * s.src_w, row.data(), dx0, dx1);
    (first ? s.row0_y : s.row1_y) = sy;
    return row.data();
}

}  // namespace

void scale_axis(ScaleAxis& axis, int src, int dst, ScaleFilter filter) {
    // Both tables always have dst entries filled with 0. A zero or negative size leaves every
    // window pixel on native index 0, unweighted.
    axis.index.assign(static_cast<size_t>(std::max(dst, 0)), 0);
    axis.weight.assign(static_cast<size_t>(std::max(dst, 0)), 0);
    if (src <= 0 || dst <= 0) return;
    if (filter == ScaleFilter::Nearest) {
        for (int d = 0; d < dst; ++d)
            axis.index[d] = static_cast<int32_t>((2LL * d + 1) * src / (2LL * dst));
        return;
    }
    // Enlarged by k with nearest first (sharp), then sampled linearly at the
    // centres of the window's pixels: u = (d + 0.5) * big / dst - 0.5.
    const long long k = filter == ScaleFilter::Sharp ? std::max(1, (dst + src - 1) / src) : 1;
    const long long big = k * src;
    const long long den = 2LL * dst;
    for (int d = 0; d < dst; ++d) {
        const long long num = (2LL * d + 1) * big - dst;  // u * den
        // Window pixels whose centre falls at or before the first sample keep index 0 and weight
        // 0.
        if (num <= 0) continue;                           // before the first centre
        const long long p0 = num / den;
        // p0 is the whole part of u and frac its fraction in 256ths.
        const long long frac = (num % den) * 256 / den;
        const long long s0 = p0 / k;
        const long long s1 = std::min(p0 + 1, big - 1) / k;
        axis.index[d] = static_cast<int32_t>(std::min<long long>(s0, src - 1));
        // Weighted only where the two enlarged pixels come from different native pixels. For 320
        // to 1000 (k 4), d = 5 gives p0 = 6: both map to native 1, so the weight is 0. d = 6 gives
        // p0 = 7 (native 1) and 8 (native 2), so the weight is 209.
        axis.weight[d] = s1 != s0 ? static_cast<uint16_t>(frac) : 0;
    }
}

void scaler_setup(Scaler& s, int src_w, int src_h, int dst_w, int dst_h, ScaleFilter filter) {
    s.src_w = src_w;
    s.src_h = src_h;
    s.dst_w = dst_w;
    s.dst_h = dst_h;
    s.filter = filter;
    scale_axis(s.x, src_w, dst_w, filter);
    scale_axis(s.y, src_h, dst_h, filter);
    s.row0.assign(static_cast<size_t>(std::max(dst_w, 0)), 0);
    s.row1.assign(static_cast<size_t>(std::max(dst_w, 0)), 0);
    // -1 marks both row caches empty; scaler_setup must run again whenever the sizes or filter
    // change.
    s.row0_y = s.row1_y = -1;
}

void scaler_run(Scaler& s, const uint32_t* src, uint32_t* dst, int pitch, int dx0, int dy0, int dx1,
                int dy1) {
    dx0 = std::max(dx0, 0);
    dy0 = std::max(dy0, 0);
    dx1 = std::min(dx1, s.dst_w);
    dy1 = std::min(dy1, s.dst_h);
    if (dx0 >= dx1 || dy0 >= dy1) return;
    s.row0_y = s.row1_y = -1;  // rows are cached for this rectangle's columns only
    for (int d = dy0; d < dy1; ++d) {
        const int sy = s.y.index[d];
        const uint16_t w = s.y.weight[d];
        uint32_t* out = dst + static_cast<size_t>(d) * pitch;
        // Keeping sy + 1 lets the next blend, and the following window lines on the same native
        // rows, reuse the cached rows.
        const uint32_t* a = scaled_row(s, src, sy, sy + 1, dx0, dx1);
        // Unweighted lines and the last native row are plain copies of the horizontally scaled
        // row.
        if (w == 0 || sy + 1 >= s.src_h) {
            std::memcpy(out + dx0, a + dx0, static_cast<size_t>(dx1 - dx0) * sizeof(uint32_t));
            continue;
        }
        // Passing sy as `keep` stops row `a` from being overwritten while `b` is computed.
        const uint32_t* b = scaled_row(s, src, sy + 1, sy, dx0, dx1);
        for (int x = dx0; x < dx1; ++x)
            out[x] = blend(a[x], b[x], w);
    }
}

void scaler_span(const ScaleAxis& axis, int s0, int s1, int& d0, int& d1) {
    // A window pixel depends on index and index + 1 (when weighted); the
    // indexes rise with the window coordinate.
    const auto& idx = axis.index;
    // Window pixels on index s0 - 1 read s0 only through a nonzero weight. Those with weight 0 are
    // skipped, and d1 stops at the first index reaching s1.
    auto first = std::lower_bound(idx.begin(), idx.end(), s0 - 1);
    d0 = static_cast<int>(first - idx.begin());
    while (d0 < static_cast<int>(idx.size()) && idx[d0] == s0 - 1 && axis.weight[d0] == 0)
        ++d0;
    auto last = std::lower_bound(idx.begin(), idx.end(), s1);
    d1 = static_cast<int>(last - idx.begin());
}

std::vector<DirtyRect> frame_changes(std::span<const uint32_t> before,
                                     std::span<const uint32_t> now, int w, int h) {
    constexpr int kTileW = 16;
    constexpr int kTileH = 8;
    std::vector<DirtyRect> out;
    // Mismatched or short buffers report the whole frame as changed.
    if (before.size() != now.size() || now.size() < static_cast<size_t>(w) * h) {
        out.push_back({0, 0, w, h});
        return out;
    }
    const int tiles_x = (w + kTileW - 1) / kTileW;
    std::vector<char> dirty(static_cast<size_t>(tiles_x));
    for (int ty = 0; ty < h; ty += kTileH) {
        const int y1 = std::min(ty + kTileH, h);
        std::fill(dirty.begin(), dirty.end(), 0);
        bool any = false;
        for (int y = ty; y < y1; ++y) {
            const uint32_t* a = before.data() + static_cast<size_t>(y) * w;
            const uint32_t* b = now.data() + static_cast<size_t>(y) * w;
            // A whole row is compared first; tiles are compared only on rows that differ.
            if (std::memcmp(a, b, static_cast<size_t>(w) * sizeof(uint32_t)) == 0) continue;
            for (int t = 0; t < tiles_x; ++t) {
                if (dirty[t]) continue;
                const int x0 = t * kTileW;
                const int n = std::min(kTileW, w - x0);
                if (std::memcmp(a + x0, b + x0, static_cast<size_t>(n) * sizeof(uint32_t)) != 0) {
                    dirty[t] = 1;
                    any = true;
                }
            }
        }
        if (!any) continue;
        for (int t = 0; t < tiles_x;) {
            if (!dirty[t]) {
                ++t;
                continue;
            }
            int e = t;
            while (e < tiles_x && dirty[e])
                ++e;
            // A run of adjacent dirty tiles becomes one rectangle, with x1 clamped for a narrow
            // last tile. With w = 40, dirty tiles 1 and 2 give [16, 40).
            const DirtyRect r{t * kTileW, ty, std::min(e * kTileW, w), y1};
            // Grow the rectangle above when it covers the same columns.
            if (!out.empty() && out.back().y1 == ty && out.back().x0 == r.x0 &&
                out.back().x1 == r.x1) {
                // Only the last rectangle can grow, so the same column span in bands that are not
                // adjacent stays separate.
                out.back().y1 = y1;
            } else {
                out.push_back(r);
            }
            t = e;
        }
    }
    return out;
}
