// libgd on a palette image, with the calls its documentation suggests: thick
// lines for the round pen, a 9 x 9 brush for the rectangular one.
#include <gd.h>

#include "large_peers.h"

namespace peldrin::bench {

namespace {

// The images belong to State, the scene does not. points holds the workloads' points as gdPoint,
// converted in Open so that no pass times the conversion.
struct State {
    const Scene *scene;
    gdImagePtr image;
    gdImagePtr brush;
    int pen;
    std::vector<gdPoint> points[kWorkloads];
};

void *Open(const Scene &scene) {
    State *s = new State{&scene, gdImageCreate(kSide, kSide), gdImageCreate(kPenPixels + 1, kPenPixels + 1), 0, {}};
    // The first colour allocated gets index 0, which a new palette image is filled with, so this
    // sets the background; pen becomes index 1.
    gdImageColorAllocate(s->image, 0, 0, 0);
    s->pen = gdImageColorAllocate(s->image, 255, 0, 0);
    gdImageColorAllocate(s->brush, 255, 0, 0);  // the brush is all pen
    for (int i = 0; i < kWorkloads; ++i)
        for (const Point &p : Points(scene, static_cast<Workload>(i))) s->points[i].push_back({p.x, p.y});
    return s;
}

double Pass(void *state, Workload w, const char *bmpPath) {
    State &s = *static_cast<State *>(state);
    gdImagePtr im = s.image;
    const int count = Info(w).count, pen = s.pen;
    gdPoint *p = s.points[static_cast<int>(w)].data();
    // gd takes an ellipse's full width and height: radius 24 gives 49, the centre pixel and 24 on
    // either side.
    const int d = 2 * kRadius + 1;
    const double t0 = Now();
    switch (w) {
        case Workload::Rects:
            for (int i = 0; i < count; ++i) gdImageFilledRectangle(im, 0, 0, kSide - 1, kSide - 1, pen);
            break;
        case Workload::Segments:
            for (int i = 0; i < count; ++i, p += 2) gdImageLine(im, p[0].x, p[0].y, p[1].x, p[1].y, pen);
            break;
        case Workload::Disks:
            for (int i = 0; i < count; ++i, ++p) gdImageFilledEllipse(im, p->x, p->y, d, d, pen);
            break;
        case Workload::Circles:
            for (int i = 0; i < count; ++i, ++p) gdImageEllipse(im, p->x, p->y, d, d, pen);
            break;
        case Workload::Octagons:
            for (int i = 0; i < count; ++i, p += kOctagon) gdImageFilledPolygon(im, p, kOctagon, pen);
            break;
        case Workload::Stars:
            for (int i = 0; i < count; ++i, p += kStar) gdImageFilledPolygon(im, p, kStar, pen);
            break;
        case Workload::RoundPen:
            gdImageSetThickness(im, kPenPixels + 1);
            for (int i = 0; i < count; ++i, p += kPolyline) gdImageOpenPolygon(im, p, kPolyline, pen);
            // Thickness belongs to the image, so without this the segments of a later pass would
            // be drawn thick.
            gdImageSetThickness(im, 1);
            break;
        case Workload::RectPen:
            // gd matches the brush's palette to the image's, so its red becomes the pen index. The
            // image keeps only a pointer, so the brush must live as long as it is drawn with.
            gdImageSetBrush(im, s.brush);
            for (int i = 0; i < count; ++i, p += kPolyline) gdImageOpenPolygon(im, p, kPolyline, gdBrushed);
            break;
        case Workload::Bmp:
            for (int i = 0; i < count; ++i) {
                // Opening, truncating and closing are timed with each write, and fclose flushes
                // what stdio still buffers.
                FILE *f = std::fopen(bmpPath, "wb");
                if (!f) return -1;
                gdImageBmp(im, f, 0);
                std::fclose(f);
            }
            break;
        default: return -1;
    }
    return Now() - t0;
}

void Close(void *state) {
    State *s = static_cast<State *>(state);
    // Destroying the image does not free its brush.
    gdImageDestroy(s->brush);
    gdImageDestroy(s->image);
    delete s;
}

}  // namespace

const System kLibgd = {"libgd", Open, Pass, Close};

}  // namespace peldrin::bench
