// The store limit: writing exactly the pixels peldrin writes, and nothing
// else. The pixel set is found once, outside the clock: every primitive is
// drawn alone by peldrin on a cleared canvas, and the boxes it can reach are
// scanned for changed pixels (and cleared again). What remains to time is
// one memset per run, or one store per pixel for the thin shapes (segments
// and circles), whose runs are mostly a pixel or two. Their pixels are kept
// as 16-bit steps from one to the next, so that reading the list costs less
// than the stores it drives. The runs' store and the BMP writes are the
// platform's (large_limit.h). Every build has the limit, the 32-bit Windows
// one too, so that the 32-bit limit can be set beside the 64-bit one.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "large_limit.h"
#include "large_systems.h"

namespace peldrin::bench {

namespace {

struct Box {
    int x0, y0, x1, y1;
};

struct State {
    PeldrinHandle canvas;
    unsigned char *bits;
    size_t stride;
    unsigned char pen;
    std::vector<Run> runs[kWorkloads];
    // The thin shapes: pieces of pixels, each a start and steps.
    std::vector<Run> pieces[kWorkloads];  // offset of the first pixel, pixel count
    std::vector<int16_t> steps[kWorkloads];
};

bool ByPixel(Workload w) { return w == Workload::Segments || w == Workload::Circles; }

// The box around points [first, first + n), widened by `margin`.
Box Around(const Point *p, int n, int margin) {
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (int k = 1; k < n; ++k) {
        b.x0 = std::min(b.x0, p[k].x), b.x1 = std::max(b.x1, p[k].x);
        b.y0 = std::min(b.y0, p[k].y), b.y1 = std::max(b.y1, p[k].y);
    }
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

// Moves every changed pixel of the box into `runs`, clearing it.
void Take(State &s, unsigned char background, Box b, std::vector<Run> &runs) {
    b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, kSide - 1), std::min(b.y1, kSide - 1)};
    for (int y = b.y0; y <= b.y1; ++y) {
        unsigned char *row = s.bits + static_cast<size_t>(y) * s.stride;
        for (int x = b.x0; x <= b.x1; ++x) {
            if (row[x] == background) continue;
            int end = x;
            while (end + 1 <= b.x1 && row[end + 1] != background) ++end;
            const uint32_t offset = static_cast<uint32_t>(row + x - s.bits);
            const uint32_t length = static_cast<uint32_t>(end - x + 1);
            std::memset(row + x, background, length);
            if (!runs.empty() && runs.back().offset + runs.back().length == offset)
                runs.back().length += length;  // rows that follow each other in memory
            else
                runs.push_back({offset, length});
            x = end;
        }
    }
}

void Extract(State &s, const Scene &scene, Workload w, unsigned char background) {
    std::vector<Run> &runs = s.runs[static_cast<int>(w)];
    const int per = PointsPerPrimitive(w);
    for (int i = 0; i < Info(w).count; ++i) {
        DrawOnePeldrin(s.canvas, scene, w, i);
        if (w == Workload::Rects) {
            Take(s, background, {0, 0, kSide - 1, kSide - 1}, runs);
            continue;
        }
        const Point *p = Points(scene, w).data() + static_cast<size_t>(i) * per;
        switch (w) {
            case Workload::Disks:
            case Workload::Circles: Take(s, background, Around(p, 1, kRadius + 2), runs); break;
            case Workload::Octagons:
            case Workload::Stars: Take(s, background, Around(p, per, 2), runs); break;
            default:  // polylines: one box a segment
                for (int k = 0; k + 1 < per; ++k)
                    Take(s, background, Around(p + k, 2, w == Workload::Segments ? 1 : kPenPixels / 2 + 3), runs);
        }
    }
    if (ByPixel(w)) {
        std::vector<Run> &pieces = s.pieces[static_cast<int>(w)];
        std::vector<int16_t> &steps = s.steps[static_cast<int>(w)];
        int64_t last = -65536;  // so the first pixel starts a piece
        for (const Run &r : runs)
            for (uint32_t k = 0; k < r.length; ++k) {
                const int64_t step = static_cast<int64_t>(r.offset + k) - last;
                if (step >= -32768 && step <= 32767) {
                    steps.push_back(static_cast<int16_t>(step));
                    ++pieces.back().length;
                } else {
                    pieces.push_back({r.offset + k, 0});
                }
                last = r.offset + k;
            }
        runs.clear();
    }
}

void Close(void *state) {
    State *s = static_cast<State *>(state);
    BA(s->canvas);
    delete s;
}

void *Open(const Scene &scene) {
    PeldrinHandle canvas = OpenPeldrinCanvas();
    if (!canvas) return nullptr;
    const DibDescriptor *dib = AC(canvas);
    State *s = new State{canvas, dib->bits, dib->stride, 0, {}, {}, {}};
    const unsigned char background = s->bits[0];
    const size_t size = s->stride * kSide;
    DrawOnePeldrin(canvas, scene, Workload::Rects, 0);
    s->pen = s->bits[0];
    std::memset(s->bits, background, size);
    for (int i = 0; i < kWorkloads; ++i) {
        const Workload w = static_cast<Workload>(i);
        if (w == Workload::Bmp) continue;
        Extract(*s, scene, w, background);
        // A pixel left outside the boxes would be missing from the limit.
        if (std::count(s->bits, s->bits + size, background) != static_cast<std::ptrdiff_t>(size)) {
            std::fprintf(stderr, "limit: %s drew outside the boxes scanned for its pixels\n", Info(w).name);
            Close(s);
            return nullptr;
        }
    }
    return s;
}

double Pass(void *state, Workload w, const char *bmpPath) {
    State &s = *static_cast<State *>(state);
    unsigned char *bits = s.bits;
    const unsigned char pen = s.pen;
    if (w == Workload::Bmp) {
        const DibDescriptor *dib = AC(s.canvas);
        const uint32_t pixels = static_cast<uint32_t>(s.stride * kSide), offset = 14 + 1064;
        unsigned char file[14] = {'B', 'M'};
        const uint32_t size = offset + pixels;
        std::memcpy(file + 2, &size, 4);
        std::memcpy(file + 10, &offset, 4);
        const Bytes parts[3] = {{file, 14}, {dib->header, 1064}, {dib->bits, pixels}};
        return TimeBmpWrites(parts, Info(w).count, bmpPath);
    }
    const std::vector<Run> &runs = s.runs[static_cast<int>(w)];
    const int16_t *step = s.steps[static_cast<int>(w)].data();
    const std::vector<Run> &pieces = s.pieces[static_cast<int>(w)];
    const double t0 = Now();
    StoreRuns(bits, runs.data(), runs.size(), pen);
    for (const Run &piece : pieces) {
        unsigned char *p = bits + piece.offset;
        *p = pen;
        for (uint32_t k = 0; k < piece.length; ++k) *(p += *step++) = pen;
    }
    return Now() - t0;
}

}  // namespace

const System kLimit = {"limit", Open, Pass, Close};

}  // namespace peldrin::bench
