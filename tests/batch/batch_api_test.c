/* The batch calls of peldrin_batch.h against the loop of single calls:
 * generated batches of every kind drawn on one canvas by a batch and on a
 * twin by the loop, whose DIB blocks must stay equal byte for byte, with
 * the caller's arrays unchanged; then the refusals, which draw nothing.
 * record_batch.cmake runs it through the recording library. */
#include <stdio.h>
#include <string.h>

#include "peldrin_batch.h"
#include "c_expect.h"

/* splitmix64: the same sequence on every build. */
static uint64_t state = 0x5eed;
static uint32_t Next(void) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (uint32_t)((z ^ (z >> 31)) >> 32);
}
static int32_t Below(uint32_t n) { return (int32_t)(Next() % n); }

/* Mostly on the canvas and about it, now and then at the ends of the range. */
static int32_t Coordinate(void) {
    static const int32_t far_values[] = {INT32_MIN, INT32_MAX, -(1 << 29), 1 << 29, -(1 << 25), 1 << 24};
    if (Below(12) == 0) return far_values[Below(6)];
    return Below(8400) - 1000;
}
static int32_t Length(void) {
    static const int32_t far_values[] = {INT32_MAX, 0, -1, -500, 1 << 20};
    if (Below(10) == 0) return far_values[Below(5)];
    return Below(4000);
}

enum { kMaxShapes = 24, kMaxVertices = 24 * 9 };

typedef struct Batch {
    int32_t n, vertex_count;
    Vertex vertices[kMaxVertices];
    int32_t offsets[kMaxShapes + 1];
    int32_t values[4 * kMaxShapes]; /* corners */
    int32_t diameters[kMaxShapes];
    PeldrinColour colours[kMaxShapes];
    int coloured;
} Batch;

static void Generate(Batch *b) {
    memset(b, 0, sizeof *b);
    b->n = Below(kMaxShapes + 1);
    /* Up to 300 colours over a batch's life fill the palette. */
    b->coloured = Below(3) != 0;
    b->offsets[0] = Below(3); /* offsets need not start at 0 */
    for (int32_t i = 0; i < b->n; ++i) {
        const int32_t count = Below(4) == 0 ? Below(2) : Below(9); /* empty and one-vertex shapes */
        b->offsets[i + 1] = b->offsets[i] + count;
        b->colours[i] = Next() % 300 * 0x010203u & 0xFFFFFFu;
        b->diameters[i] = Length();
    }
    b->vertex_count = b->offsets[b->n] + Below(3);
    for (int32_t i = 0; i < b->vertex_count; ++i) {
        b->vertices[i].x = Coordinate();
        b->vertices[i].y = Coordinate();
    }
    for (int32_t i = 0; i < 4 * b->n; ++i) b->values[i] = Coordinate();
}

enum Kind { kDisks, kCircles, kFillRects, kRects, kLines, kClosedLines, kPolygons, kRoundLines, kRectLines, kKinds };
static const char *const kNames[kKinds] = {"disks", "circles", "fill_rects", "rects", "lines",
                                           "closed_lines", "polygons", "round_lines", "rect_lines"};

static int32_t DrawBatch(PeldrinHandle c, enum Kind kind, const Batch *b, int32_t pen_w, int32_t pen_h) {
    const PeldrinColour *colours = b->coloured ? b->colours : NULL;
    const Vertex *centres = b->vertices; /* disks take their centres from the vertices */
    switch (kind) {
    case kDisks: return peldrin_batch_disks(c, centres, b->diameters, colours, b->n);
    case kCircles: return peldrin_batch_circles(c, centres, b->diameters, colours, b->n);
    case kFillRects: return peldrin_batch_fill_rects(c, b->values, colours, b->n);
    case kRects: return peldrin_batch_rects(c, b->values, colours, b->n);
    case kLines: return peldrin_batch_lines(c, b->vertices, b->vertex_count, b->offsets, colours, b->n);
    case kClosedLines: return peldrin_batch_closed_lines(c, b->vertices, b->vertex_count, b->offsets, colours, b->n);
    case kPolygons: return peldrin_batch_fill_polygons(c, b->vertices, b->vertex_count, b->offsets, colours, b->n);
    case kRoundLines:
        return peldrin_batch_round_lines(c, b->vertices, b->vertex_count, b->offsets, colours, b->n, pen_w);
    case kRectLines:
        return peldrin_batch_rect_lines(c, b->vertices, b->vertex_count, b->offsets, colours, b->n, pen_w, pen_h);
    default: return -100;
    }
}

/* What a host writes without the batch. */
static void DrawLoop(PeldrinHandle c, enum Kind kind, const Batch *b, int32_t pen_w, int32_t pen_h) {
    for (int32_t i = 0; i < b->n; ++i) {
        Vertex shape[kMaxVertices + 1];
        const int32_t count = b->offsets[i + 1] - b->offsets[i];
        memcpy(shape, b->vertices + b->offsets[i], (size_t)count * sizeof(Vertex));
        const int32_t *v = b->values + 4 * i;
        if (b->coloured) AI(c, b->colours[i]);
        switch (kind) {
        case kDisks: AM(c, b->vertices[i].x, b->vertices[i].y, b->diameters[i]); break;
        case kCircles: AR(c, b->vertices[i].x, b->vertices[i].y, b->diameters[i]); break;
        case kFillRects: AN(c, v[0], v[1], v[2], v[3]); break;
        case kRects: AS(c, v[0], v[1], v[2], v[3]); break;
        case kLines: AU(c, shape, count); break;
        case kClosedLines: AT(c, shape, count); break;
        case kPolygons: AO(c, shape, count); break;
        case kRoundLines: AK(c, shape, count, pen_w); break;
        case kRectLines: AL(c, shape, count, pen_w, pen_h); break;
        default: break;
        }
    }
}

static size_t BlockSize(const DibDescriptor *d) { return 1064 + (size_t)d->stride * (size_t)d->height; }

/* One AC on each, so that a recording has the same calls on both. */
static int SameBlocks(PeldrinHandle a, PeldrinHandle b) {
    const DibDescriptor *da = AC(a), *db = AC(b);
    return BlockSize(da) == BlockSize(db) && memcmp(da->block, db->block, BlockSize(da)) == 0;
}

static PeldrinHandle Canvas(int32_t width, int32_t height) {
    PeldrinHandle c = AB(width, height);
    BH(c, 0x00204060);
    AH(c);
    AW(c, 0, 0, 6400, 4800);
    return c;
}

/* With --save, each kind's batch canvas is saved as KIND.bmp in the
 * current folder, for the test that records this program. */
static int save = 0;

static void BatchesEqualTheirLoops(void) {
    for (int kind = 0; kind < kKinds; ++kind) {
        PeldrinHandle batch = Canvas(67, 45), loop = Canvas(67, 45);
        for (int round = 0; round < 60; ++round) {
            Batch b, before;
            Generate(&b);
            if (kind <= kCircles && b.vertex_count < b.n) b.vertex_count = b.n;
            const int32_t pen_w = Below(4) == 0 ? Length() : Below(1500);
            const int32_t pen_h = Below(1500);
            const int masked = round % 10 == 9;
            if (masked) {
                BB(batch, 500, 4000, 5000, 300);
                BB(loop, 500, 4000, 5000, 300);
            }
            before = b;
            const int32_t drawn = DrawBatch(batch, (enum Kind)kind, &b, pen_w, pen_h);
            DrawLoop(loop, (enum Kind)kind, &b, pen_w, pen_h);
            if (masked) {
                BC(batch);
                BC(loop);
            }
            EXPECT(drawn == b.n);
            EXPECT(memcmp(&b, &before, sizeof b) == 0); /* the caller's arrays, untouched */
            if (!SameBlocks(batch, loop)) {
                fprintf(stderr, "%s, round %d: the batch draws otherwise than the loop\n", kNames[kind], round);
                ++failures;
                break;
            }
        }
        if (save) {
            char path[32];
            snprintf(path, sizeof path, "%s.bmp", kNames[kind]);
            EXPECT(BF(batch, path) == 1);
        }
        BA(batch);
        BA(loop);
    }
}

static void RefusalsDrawNothing(void) {
    PeldrinHandle c = Canvas(20, 20), fresh = Canvas(20, 20);
    Vertex v[3] = {{100, 100}, {1000, 1000}, {100, 1000}};
    int32_t d[1] = {500};
    int32_t corners[4] = {0, 0, 1000, 1000};
    PeldrinColour colour[2] = {0x0000FF, 0x00FF00};
    struct {
        int32_t offsets[3];
        int32_t vertex_count, n, expected;
    } ragged[] = {
        {{0, 3, 2}, 3, 2, PELDRIN_BATCH_BAD_OFFSETS}, /* decreasing */
        {{0, 2, 4}, 3, 2, PELDRIN_BATCH_BAD_OFFSETS}, /* beyond the vertices */
        {{-1, 2, 3}, 3, 2, PELDRIN_BATCH_BAD_OFFSETS},
        {{4, 4, 4}, 3, 2, PELDRIN_BATCH_BAD_OFFSETS},
        {{0, 1, 3}, -1, 2, PELDRIN_BATCH_NEGATIVE_COUNT},
        {{0, 1, 3}, 3, -1, PELDRIN_BATCH_NEGATIVE_COUNT},
        {{9, 9, 9}, 3, 0, 0}, /* with n == 0 nothing is read */
        {{0, 1, 3}, 3, 2, 2},
    };
    for (size_t i = 0; i < sizeof ragged / sizeof ragged[0]; ++i) {
        const int32_t *o = ragged[i].offsets;
        const int32_t vc = ragged[i].vertex_count, n = ragged[i].n, want = ragged[i].expected;
        EXPECT(peldrin_batch_lines(c, v, vc, o, colour, n) == want);
        EXPECT(peldrin_batch_closed_lines(c, v, vc, o, NULL, n) == want);
        EXPECT(peldrin_batch_fill_polygons(c, v, vc, o, NULL, n) == want);
        EXPECT(peldrin_batch_round_lines(c, v, vc, o, NULL, n, 300) == want);
        EXPECT(peldrin_batch_rect_lines(c, v, vc, o, NULL, n, 300, 200) == want);
        if (want <= 0) EXPECT(SameBlocks(c, fresh));
    }
    AH(c);
    const int32_t offsets[2] = {0, 3};
    EXPECT(peldrin_batch_lines(c, NULL, 3, offsets, NULL, 1) == PELDRIN_BATCH_NULL_ARRAY);
    EXPECT(peldrin_batch_lines(c, v, 3, NULL, NULL, 1) == PELDRIN_BATCH_NULL_ARRAY);
    EXPECT(peldrin_batch_disks(c, NULL, d, NULL, 1) == PELDRIN_BATCH_NULL_ARRAY);
    EXPECT(peldrin_batch_circles(c, v, NULL, NULL, 1) == PELDRIN_BATCH_NULL_ARRAY);
    EXPECT(peldrin_batch_fill_rects(c, NULL, NULL, 1) == PELDRIN_BATCH_NULL_ARRAY);
    EXPECT(peldrin_batch_rects(c, corners, colour, -1) == PELDRIN_BATCH_NEGATIVE_COUNT);
    EXPECT(peldrin_batch_disks(c, v, d, colour, -5) == PELDRIN_BATCH_NEGATIVE_COUNT);
    EXPECT(SameBlocks(c, fresh));
    /* Nothing to read: null arrays are fine, as are empty shapes without vertices. */
    const int32_t empty[3] = {0, 0, 0};
    EXPECT(peldrin_batch_disks(c, NULL, NULL, NULL, 0) == 0);
    EXPECT(peldrin_batch_fill_rects(c, NULL, NULL, 0) == 0);
    EXPECT(peldrin_batch_lines(c, NULL, 0, NULL, NULL, 0) == 0);
    EXPECT(peldrin_batch_fill_polygons(c, NULL, 0, empty, NULL, 2) == 2);
    /* A null canvas draws nothing, as the exports do. */
    EXPECT(peldrin_batch_disks(NULL, v, d, colour, 1) == 0);
    EXPECT(peldrin_batch_lines(NULL, v, 3, offsets, colour, 1) == 0);
    EXPECT(SameBlocks(c, fresh));
    BA(c);
    BA(fresh);
}

int main(int argc, char **argv) {
    save = argc > 1 && strcmp(argv[1], "--save") == 0;
    BatchesEqualTheirLoops();
    RefusalsDrawNothing();
    if (failures == 0) printf("peldrin_batch: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
