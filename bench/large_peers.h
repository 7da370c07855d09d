// The peers of the 2048 x 2048 benchmark.
#pragma once

#include "large_systems.h"

namespace peldrin::bench {

extern const System kLibgd;  // a palette image
extern const System kCairo;  // an A8 surface, CAIRO_ANTIALIAS_NONE
extern const System kAgg;    // pixfmt_gray8

// The rectangular pen swept along one segment: the convex hull of the pen
// square at both ends, counter-clockwise; 4 or 6 corners.
int SweptSquare(Point a, Point b, double half, double out[6][2]);
// The segments of the rect-pen polylines as swept shapes, about pixel
// centres: per segment its corner count, then the corners' x and y.
std::vector<double> SweptPolylines(const std::vector<Point> &polylines);

}  // namespace peldrin::bench
