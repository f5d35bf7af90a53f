/*
 * Packs rectangles by trying a series of bin widths and keeping the best sheet. For each width,
 * packRects feeds the pieces, largest first, to a fresh Bin; insert picks a spot from the list of
 * free rectangles and place then updates that list. The free rectangles are as large as possible
 * and may overlap one another.
 */
#include "common/Packer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace assetgen {
namespace {

bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// One MaxRects bin of a fixed width and an unbounded height.
class Bin {
public:
    // A quarter of INT_MAX leaves room to add y and height without overflow.
    explicit Bin(int w) { free_.push_back({0, 0, w, INT_MAX / 4}); }

    bool insert(int w, int h, Rect& out) {
        int bestShort = INT_MAX, bestLong = INT_MAX, bestY = INT_MAX;
        for (const Rect& f : free_) {
            if (f.w < w || f.h < h) continue;
            // Prefer low placements so the height stays small, then the tightest fit.
            const int shortSide = std::min(f.w - w, f.h - h), longSide = std::max(f.w - w, f.h - h);
            if (f.y < bestY || (f.y == bestY && (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)))) {
                bestY = f.y;
                bestShort = shortSide;
                bestLong = longSide;
                out = {f.x, f.y, w, h};
            }
        }
        if (bestY == INT_MAX) return false;
        place(out);
        return true;
    }

private:
    // The used area is cut out of every free rectangle it touches, leaving up to four full-length
    // strips. Using 30x20 in the corner of a 100x1000 space leaves 70x1000 on the right and
    // 100x980 below, which share a region.
    void place(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            const bool overlaps = used.x < f.x + f.w && used.x + used.w > f.x && used.y < f.y + f.h && used.y + used.h > f.y;
            if (!overlaps) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        free_.clear();
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            // Strips inside another one are dropped. Of equal ones the first is kept; without the
            // j < i test they would remove each other and the space would be lost.
            for (std::size_t j = 0; j < next.size() && !inside; ++j)
                if (i != j && contains(next[j], next[i]) && (!(next[i] == next[j]) || j < i)) inside = true;
            if (!inside) free_.push_back(next[i]);
        }
    }

    std::vector<Rect> free_;
};

}  // namespace

PackResult packRects(const std::vector<Rect>& sizes, int padding) {
    // Big pieces first: the usual order for MaxRects. Ties keep the input order.
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
        if (ma != mb) return ma > mb;
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });
    int widest = 1;
    long long area = 0;
    for (const Rect& s : sizes) {
        widest = std::max(widest, s.w + padding);
        area += static_cast<long long>(s.w + padding) * (s.h + padding);
    }
    PackResult best;
    long long bestArea = LLONG_MAX;
    int bestSide = INT_MAX;
    // Widths from the widest piece to twice the side of a square of the same area, in about
    // thirty steps: enough to find a tight sheet, few enough to stay quick at 4x.
    const int widestTry = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area)) * 2.0));
    // At least 2, as a step of 0 would never end the loop.
    const int step = std::max(2, (widestTry - widest) / 30);
    for (int binW = widest; binW <= widestTry; binW += step) {
        Bin bin(binW);
        std::vector<Rect> places(sizes.size());
        int usedW = 0, usedH = 0;
        for (std::size_t i : order) {
            Rect r;
            // Each piece finds a place, as no bin is narrower than the widest padded piece and the
            // height is practically unbounded.
            bin.insert(sizes[i].w + padding, sizes[i].h + padding, r);
            // The gap sits at the left and top of each cell, and one more is added at the right
            // and bottom of the sheet: a single 10x10 piece with padding 2 lies at (2, 2) in a
            // 14x14 sheet.
            places[i] = {r.x + padding, r.y + padding, sizes[i].w, sizes[i].h};
            usedW = std::max(usedW, r.x + r.w);
            usedH = std::max(usedH, r.y + r.h);
        }
        const int w = usedW + padding, h = usedH + padding;
        const long long a = static_cast<long long>(w) * h;
        if (a < bestArea || (a == bestArea && std::max(w, h) < bestSide)) {
            bestArea = a;
            bestSide = std::max(w, h);
            best = {w, h, places};
        }
    }
    return best;
}

}  // namespace assetgen
