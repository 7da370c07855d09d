/*
 * Supplies the fixed table that describes each workload and builds the random geometry the systems
 * draw. MakeScene passes one generator through all the shapes in turn, so each shape depends on
 * how many numbers were drawn before it. Points and PointsPerPrimitive then tell a caller how to
 * cut a workload's flat list of points into primitives, while Median reduces a list of timings to
 * one figure.
 */
#include "large_scene.h"

#include <algorithm>
#include <cmath>

namespace peldrin::bench {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Indexed by the Workload value, so the order must follow the enum. Changing a count also shifts
// the random numbers of every shape generated later.
const WorkloadInfo kInfo[kWorkloads] = {
    {"rects", "64 full-canvas filled rectangles", 64},
    {"segments", "200,000 random thin segments", 200000},
    {"disks", "20,000 disks r = 24", 20000},
    {"circles", "20,000 circles r = 24", 20000},
    {"octagons", "5,000 convex octagons r = 60", 5000},
    {"stars", "5,000 five-point stars (complex fill)", 5000},
    {"round-pen", "20,000 four-vertex round-pen polylines, 9 px", 20000},
    {"rect-pen", "20,000 four-vertex 9 x 9 rect-pen polylines", 20000},
    {"bmp", "20 BMP writes of the canvas", 20},
};

// splitmix64: tiny, and the same numbers on every compiler, unlike the
// standard distributions.
struct Random {
    uint64_t state;
    // The state advances by a fixed step and only a copy is mixed. All the arithmetic is unsigned
    // and wraps at 64 bits, which the language defines.
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi]; the modulo bias is irrelevant here.
    int Between(int lo, int hi) {
        // Needs lo <= hi. Between(-128, 128) takes the remainder by 257, so the offsets run from 0
        // to 256 and both ends can occur.
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // Braces guarantee that x is drawn before y; a function call's arguments could be evaluated in
    // either order and change the scene between compilers.
    Point OnCanvas() { return {Between(0, kSide - 1), Between(0, kSide - 1)}; }
    // The result is not clamped, so shapes can reach beyond the canvas edge.
    Point Near(Point p, int reach) {
        return {p.x + Between(-reach, reach), p.y + Between(-reach, reach)};
    }
};

// A regular polygon about a random centre, turned by a random angle; `step`
// vertices apart around the circle (2 makes the pentagram).
void RegularPolygon(Random &random, int corners, int step, std::vector<Point> &out) {
    const Point centre = random.OnCanvas();
    // Tenths of a degree, from 0 to 359.9.
    const double turn = static_cast<double>(random.Between(0, 3599)) * (kPi / 1800.0);
    for (int i = 0; i < corners; ++i) {
        // For five corners and step 2 the vertices come in the order 0, 2, 4, 1, 3. The step must
        // share no factor with corners, or some vertices would repeat and others be left out.
        const double a = turn + 2.0 * kPi * (i * step % corners) / corners;
        out.push_back({centre.x + static_cast<int>(std::lround(kPolygonRadius * std::cos(a))),
                       centre.y + static_cast<int>(std::lround(kPolygonRadius * std::sin(a)))});
    }
}

void Polyline(Random &random, std::vector<Point> &out) {
    Point p = random.OnCanvas();
    for (int i = 0; i < kPolyline; ++i) {
        out.push_back(p);
        // Also runs after the last vertex, where the point goes unused but two random numbers are
        // still consumed; skipping it would change every later shape.
        p = random.Near(p, kPolylineStep);
    }
}

}  // namespace

// Workload::Count is not a valid argument, as it would index past the table.
const WorkloadInfo &Info(Workload w) { return kInfo[static_cast<int>(w)]; }

Workload WorkloadNamed(const std::string &name) {
    for (int i = 0; i < kWorkloads; ++i)
        if (name == kInfo[i].name) return static_cast<Workload>(i);
    return Workload::Count;
}

Scene MakeScene() {
    Random random{2048};
    Scene s;
    // The order of these loops is part of the scene, since they all draw from the same generator.
    // Rects and Bmp have no random geometry and do not appear.
    for (int i = 0; i < Info(Workload::Segments).count; ++i) {
        const Point a = random.OnCanvas();
        s.segments.push_back(a);
        s.segments.push_back(random.Near(a, kSegmentReach));
    }
    for (int i = 0; i < Info(Workload::Disks).count; ++i) s.disks.push_back(random.OnCanvas());
    for (int i = 0; i < Info(Workload::Circles).count; ++i) s.circles.push_back(random.OnCanvas());
    for (int i = 0; i < Info(Workload::Octagons).count; ++i) RegularPolygon(random, kOctagon, 1, s.octagons);
    for (int i = 0; i < Info(Workload::Stars).count; ++i) RegularPolygon(random, kStar, 2, s.stars);
    for (int i = 0; i < Info(Workload::RoundPen).count; ++i) Polyline(random, s.roundPen);
    for (int i = 0; i < Info(Workload::RectPen).count; ++i) Polyline(random, s.rectPen);
    return s;
}

const std::vector<Point> &Points(const Scene &scene, Workload w) {
    // Static, so the reference returned for a workload without points stays valid. The other
    // references live only as long as the scene.
    static const std::vector<Point> none;
    switch (w) {
        case Workload::Segments: return scene.segments;
        case Workload::Disks: return scene.disks;
        case Workload::Circles: return scene.circles;
        case Workload::Octagons: return scene.octagons;
        case Workload::Stars: return scene.stars;
        case Workload::RoundPen: return scene.roundPen;
        case Workload::RectPen: return scene.rectPen;
        default: return none;
    }
}

int PointsPerPrimitive(Workload w) {
    switch (w) {
        case Workload::Segments: return 2;
        case Workload::Disks:
        case Workload::Circles: return 1;
        case Workload::Octagons: return kOctagon;
        case Workload::Stars: return kStar;
        case Workload::RoundPen:
        case Workload::RectPen: return kPolyline;
        // Workloads without points give 0, so test before dividing by it.
        default: return 0;
    }
}

double Median(std::vector<double> &values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Sorted values 1, 2, 3, 4 give (2 + 3) / 2 = 2.5, while 1, 3, 4 give 3. An empty list was
    // answered with 0 above.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace peldrin::bench
