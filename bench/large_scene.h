// The nine workloads of the 2048 x 2048 benchmark: their geometry, drawn from
// a fixed seed with a generator of our own so that every build (the 32-bit
// Windows one too) draws exactly the same shapes, and the pass record every
// system fills in.
//
// Geometry is in device pixels, rows counted from the bottom. peldrin gets it
// as world units, 3 a pixel (Px below); the peers get the pixels themselves.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace peldrin::bench {

constexpr int kSide = 2048;  // the canvas is kSide x kSide, one byte a pixel
constexpr int kScale = 3;    // world units a pixel

// A pixel coordinate as peldrin's world units: the middle of the pixel's
// three world values, so mapping gives the pixel back.
constexpr int32_t Px(int pixel) { return pixel * kScale + 1; }

enum class Workload { Rects, Segments, Disks, Circles, Octagons, Stars, RoundPen, RectPen, Bmp, Count };
constexpr int kWorkloads = static_cast<int>(Workload::Count);
constexpr int kSystemCount = 5;  // peldrin, libgd, cairo, AGG, the limit

struct WorkloadInfo {
    const char *name;   // the command-line filter and the table's key
    const char *title;  // what the tables print
    int count;          // primitives (BMP writes) a pass
};
const WorkloadInfo &Info(Workload w);
// The workload of that name, or Workload::Count.
Workload WorkloadNamed(const std::string &name);

struct Point {
    int x, y;
};

constexpr int kRadius = 24;          // disks and circles
constexpr int kPolygonRadius = 60;   // octagons and stars
constexpr int kSegmentReach = 128;   // a segment's end lies this close to its start, each way
constexpr int kPolylineStep = 96;    // and a polyline's next vertex to the one before
constexpr int kPenPixels = 8;        // both pens: 8 pixels, which cover 9 across
constexpr int kOctagon = 8, kStar = 5, kPolyline = 4;

struct Scene {
    std::vector<Point> segments;  // two points each
    std::vector<Point> disks;     // centres
    std::vector<Point> circles;   // centres
    std::vector<Point> octagons;  // kOctagon points each, convex
    std::vector<Point> stars;     // kStar points each, the pentagram's order
    std::vector<Point> roundPen;  // kPolyline points each
    std::vector<Point> rectPen;   // kPolyline points each
};
// The same scene on every run and every build.
Scene MakeScene();

// The points of every primitive of a workload, and how many make one.
const std::vector<Point> &Points(const Scene &scene, Workload w);
int PointsPerPrimitive(Workload w);

// Wall-clock seconds since an arbitrary start.
inline double Now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Median of the values (which it reorders).
double Median(std::vector<double> &values);

}  // namespace peldrin::bench
