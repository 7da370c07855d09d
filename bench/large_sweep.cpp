/*
 * Computes the outline a square pen covers along each segment of a polyline. SweptSquare takes the
 * convex hull of the pen's corners at both ends, and SweptPolylines packs those outlines into one
 * flat list of numbers.
 */
#include <algorithm>

#include "large_peers.h"

namespace peldrin::bench {

// Writes at most six corners and returns their count: six for a slanted segment, four when it is
// horizontal, vertical or a single point, because collinear and repeated corners drop out.
int SweptSquare(Point a, Point b, double half, double out[6][2]) {
    struct P {
        double x, y;
    } c[8];
    int m = 0;
    for (const Point &e : {a, b})
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) c[m++] = {e.x + sx * half, e.y + sy * half};
    std::sort(c, c + 8, [](P l, P r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    // Andrew's monotone chain; collinear corners are dropped.
    auto cross = [](P o, P p, P q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    P hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], c[i]) <= 0) --k;
        hull[k++] = c[i];
    }
    // Walks back for the other side; lower keeps this pass from removing points of the first
    // chain.
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], c[i]) <= 0) --k;
        hull[k++] = c[i];
    }
    --k;  // the last point repeats the first
    for (int i = 0; i < k; ++i) out[i][0] = hull[i].x, out[i][1] = hull[i].y;
    return k;
}

// Each segment contributes its corner count n and then n pairs of x and y, so a reader needs n to
// find the next one. The input must hold whole polylines of kPolyline points.
std::vector<double> SweptPolylines(const std::vector<Point> &p) {
    std::vector<double> out;
    for (size_t i = 0; i < p.size(); i += kPolyline)
        for (int k = 0; k + 1 < kPolyline; ++k) {
            double corners[6][2];
            // Half of 8 plus 0.5 is 4.5, a square 9 pixels across.
            const int n = SweptSquare(p[i + k], p[i + k + 1], kPenPixels / 2 + 0.5, corners);
            out.push_back(n);
            for (int j = 0; j < n; ++j) {
                // Moves from pixel numbers to pixel centres.
                out.push_back(corners[j][0] + 0.5);
                out.push_back(corners[j][1] + 0.5);
            }
        }
    return out;
}

}  // namespace peldrin::bench
