// peldrin through its C interface, as any host calls it. The drawing calls
// overwrite their vertex arrays, so every pass copies fresh world vertices in
// before its clock starts.
#include <cstring>
#include <vector>

#include "large_systems.h"

namespace peldrin::bench {

namespace {

constexpr int32_t kDiameter = 2 * kRadius * kScale;  // radius trunc(144 / 2 / 3 + 0.5) = 24
constexpr int32_t kPen = kPenPixels * kScale;

struct State {
    PeldrinHandle canvas;
    const Scene *scene;
    // Per workload, every primitive's world vertices and one spare slot
    // (the polygon fill writes behind the last vertex).
    std::vector<Vertex> world[kWorkloads];
    std::vector<Vertex> work;
};

void ToWorld(const std::vector<Point> &points, int per, std::vector<Vertex> &out) {
    out.clear();
    for (size_t i = 0; i < points.size(); i += per) {
        for (int k = 0; k < per; ++k) out.push_back({Px(points[i + k].x), Px(points[i + k].y)});
        out.push_back({0, 0});
    }
}

// The call of one primitive; `v` holds its vertices and the spare slot.
inline void Draw(PeldrinHandle c, Workload w, Vertex *v) {
    switch (w) {
        case Workload::Rects: AN(c, Px(0), Px(0), Px(kSide - 1), Px(kSide - 1)); break;
        case Workload::Segments: AU(c, v, 2); break;
        case Workload::Disks: AM(c, v->x, v->y, kDiameter); break;
        case Workload::Circles: AR(c, v->x, v->y, kDiameter); break;
        case Workload::Octagons: AO(c, v, kOctagon); break;
        case Workload::Stars: AO(c, v, kStar); break;
        case Workload::RoundPen: AK(c, v, kPolyline, kPen); break;
        case Workload::RectPen: AL(c, v, kPolyline, kPen, kPen); break;
        default: break;
    }
}

void *Open(const Scene &scene) {
    PeldrinHandle canvas = OpenPeldrinCanvas();
    if (!canvas) return nullptr;
    State *s = new State{canvas, &scene, {}, {}};
    for (int i = 0; i < kWorkloads; ++i) {
        const Workload w = static_cast<Workload>(i);
        if (PointsPerPrimitive(w)) ToWorld(Points(scene, w), PointsPerPrimitive(w), s->world[i]);
    }
    return s;
}

double Pass(void *state, Workload w, const char *bmpPath) {
    State &s = *static_cast<State *>(state);
    const int count = Info(w).count;
    if (w == Workload::Bmp) {
        const double t0 = Now();
        for (int i = 0; i < count; ++i)
            if (!BF(s.canvas, bmpPath)) {
                std::fprintf(stderr, "peldrin: BF could not write %s\n", bmpPath);
                return -1;
            }
        return Now() - t0;
    }
    const std::vector<Vertex> &world = s.world[static_cast<int>(w)];
    s.work = world;
    const int step = PointsPerPrimitive(w) + 1;
    Vertex *v = s.work.data();
    PeldrinHandle c = s.canvas;
    const double t0 = Now();
    for (int i = 0; i < count; ++i) Draw(c, w, v + static_cast<size_t>(i) * step);
    return Now() - t0;
}

void Close(void *state) {
    State *s = static_cast<State *>(state);
    BA(s->canvas);
    delete s;
}

}  // namespace

const System kPeldrin = {"peldrin", Open, Pass, Close};

PeldrinHandle OpenPeldrinCanvas() {
    PeldrinHandle canvas = AB(kSide, kSide);
    if (!canvas) return nullptr;
    AH(canvas);
    AW(canvas, 0, 0, kSide * kScale, kSide * kScale);
    AI(canvas, 0x000000FF);
    return canvas;
}

void DrawOnePeldrin(PeldrinHandle canvas, const Scene &scene, Workload w, int index) {
    const int per = PointsPerPrimitive(w);
    Vertex v[kOctagon + 1] = {};
    for (int k = 0; k < per; ++k) {
        const Point p = Points(scene, w)[static_cast<size_t>(index) * per + k];
        v[k] = {Px(p.x), Px(p.y)};
    }
    Draw(canvas, w, v);
}

}  // namespace peldrin::bench
