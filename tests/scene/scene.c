/*
 * One fixed sequence of calls into the library, shared by every build.
 *
 * The scene records what the host can observe: the values the entry points
 * return, the vertex arrays they overwrite, and snapshots of the DIB (its
 * 40-byte header, 256-entry palette and pixel rows) read through AC, and
 * it ends with the BMP file written by BF. Builds that behave alike write
 * byte-identical dumps, so the Windows DLL is compared with the native
 * library by comparing files.
 *
 * The dump is text labels followed by raw bytes, so `cmp` points at a
 * line near the first difference. Pointers are never dumped: only what
 * must agree between builds.
 *
 * Adding an entry point: call it through `api` in the phase where it
 * belongs (one line each), or in the "shapes" phase; the snapshot that
 * closes the phase picks up its pixels.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "scene_api.h"

typedef struct Dump {
    FILE *file;
    int ok;
} Dump;

static void Put(Dump *d, const void *bytes, size_t count) {
    if (count != 0 && fwrite(bytes, 1, count, d->file) != count) d->ok = 0;
}

static void DumpInt(Dump *d, const char *what, long value) {
    if (fprintf(d->file, "%s %ld\n", what, value) < 0) d->ok = 0;
}

static void DumpBytes(Dump *d, const char *what, const void *bytes, size_t count) {
    if (fprintf(d->file, "%s %lu\n", what, (unsigned long)count) < 0) d->ok = 0;
    Put(d, bytes, count);
    Put(d, "\n", 1);
}

static void DumpVertices(Dump *d, const char *what, const Vertex *v, int count) {
    int i;
    if (fprintf(d->file, "%s", what) < 0) d->ok = 0;
    for (i = 0; i < count; ++i)
        if (fprintf(d->file, " %ld,%ld", (long)v[i].x, (long)v[i].y) < 0) d->ok = 0;
    Put(d, "\n", 1);
}

/* The descriptor's values (not its pointers, which differ between runs,
 * but where they point relative to each other) and the header and
 * palette and the pixels. */
static void DumpDib(Dump *d, const PeldrinApi *api, PeldrinHandle c, const char *phase) {
    const DibDescriptor *dib = api->AC(c);
    const unsigned char *header = (const unsigned char *)dib->header;
    if (fprintf(d->file, "== %s\n", phase) < 0) d->ok = 0;
    DumpInt(d, "header-is-block", dib->header == dib->block);
    DumpInt(d, "bits-offset", (long)(dib->bits - header));
    DumpInt(d, "width", dib->width);
    DumpInt(d, "height", dib->height);
    DumpInt(d, "bitCount", dib->bitCount);
    DumpInt(d, "stride", dib->stride);
    DumpInt(d, "bytesPerPixel", dib->bytesPerPixel);
    DumpBytes(d, "header", header, 40);
    DumpBytes(d, "palette", header + 40, 1024);
    DumpBytes(d, "pixels", dib->bits, (size_t)dib->stride * (size_t)dib->height);
}

/* A small fixed generator, so the random lines are the same everywhere. */
static uint32_t NextRandom(uint32_t *state) {
    *state = *state * 1664525u + 1013904223u;
    return *state >> 8;
}

static int32_t RandomIn(uint32_t *state, int32_t low, int32_t high) {
    const uint32_t span = (uint32_t)(high - low) + 1u;
    return low + (int32_t)(NextRandom(state) % span);
}

static void Segment(const PeldrinApi *api, PeldrinHandle c, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1) {
    Vertex v[2];
    v[0].x = x0;
    v[0].y = y0;
    v[1].x = x1;
    v[1].y = y1;
    api->AU(c, v, 2);
}

/* Calls with a null handle do nothing and yield 0. */
static void NullHandle(Dump *d, const PeldrinApi *api, const char *bmpPath) {
    Vertex v[3] = {{0, 0}, {10, 10}, {0, 0}};
    DumpInt(d, "null AC", api->AC(NULL) == NULL);
    DumpInt(d, "null AD", api->AD(NULL, 100));
    DumpInt(d, "null AE", api->AE(NULL, 100));
    DumpInt(d, "null AJ", (long)api->AJ(NULL));
    DumpInt(d, "null BF", api->BF(NULL, bmpPath));
    api->AF(NULL, v, 2);
    api->AG(NULL, v, 2);
    api->AH(NULL);
    api->AI(NULL, 0x00FF0000u);
    api->AK(NULL, v, 2, 500);
    api->AL(NULL, v, 2, 500, 500);
    api->AM(NULL, 0, 0, 10);
    api->AN(NULL, 0, 0, 10, 10);
    api->AO(NULL, v, 2);
    api->AP(NULL, v, 2, 500);
    api->AR(NULL, 0, 0, 10);
    api->AS(NULL, 0, 0, 10, 10);
    api->AQ(NULL, v, 2, 500, 500);
    api->AT(NULL, v, 2);
    api->AU(NULL, v, 2);
    api->AV(NULL, 2.0, 0, 0);
    api->AW(NULL, 0, 0, 100, 100);
    api->AX(NULL, 10, 10, 0, 0, 100, 100);
    api->AY(NULL, 10, 10, 0, 0, 100, 100);
    api->AZ(NULL);
    api->BB(NULL, 0, 10, 10, 0);
    api->BC(NULL);
    api->BD(NULL);
    api->BE(NULL);
    api->BG(NULL, 1, 5);
    api->BH(NULL, 0x00FFFFFFu);
    api->BI(NULL);
    api->ZZ(NULL, 2.0, 0, 0);
    api->BA(NULL);
    DumpVertices(d, "null vertices", v, 3);
}

static void Mapping(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    Vertex v[5] = {{0, 0}, {-99, 99}, {12345, -6789}, {INT32_MAX, INT32_MIN}, {-3850, 2549}};
    api->AW(c, -3850, -2550, 7700, 5100); /* 100 world units a pixel, world (0, 0) mid-canvas */
    DumpInt(d, "AD 149", api->AD(c, 149));
    DumpInt(d, "AD 150", api->AD(c, 150));
    DumpInt(d, "AD -150", api->AD(c, -150));
    DumpInt(d, "AD -151", api->AD(c, -151));
    DumpInt(d, "AD max", api->AD(c, INT32_MAX));
    DumpInt(d, "AE 3", api->AE(c, 3));
    DumpInt(d, "AE max", api->AE(c, INT32_MAX));
    api->AG(c, v, 5);
    DumpVertices(d, "AG", v, 5);
    api->AF(c, v, 5);
    DumpVertices(d, "AF", v, 5);
}

static void Lines(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    static const PeldrinColour colours[] = {0x0000C0FFu, 0x0080FF80u, 0xFF123456u, 0x0000C0FFu,
                                            0x00FFFFFFu, 0x00000000u};
    Vertex frame[5] = {{-3500, -2200}, {3500, -2200}, {3500, 2200}, {-3500, 2200}};
    Vertex zig[6] = {{-5000, -1000}, {-2000, 1800}, {0, -1000}, {2000, 1800}, {4000, -1000},
                     {6000, 1800}};
    uint32_t seed = 20240613u;
    size_t k;
    int i;

    /* A star of rays from the centre to beyond every edge. */
    api->AI(c, colours[0]);
    DumpInt(d, "AJ", (long)api->AJ(c));
    for (i = -40; i <= 40; i += 5) {
        Segment(api, c, 0, 0, i * 100, 4000);
        Segment(api, c, 0, 0, i * 100, -4000);
        Segment(api, c, 0, 0, 5000, i * 70);
        Segment(api, c, 0, 0, -5000, i * 70);
    }
    api->AI(c, colours[1]);
    api->AT(c, frame, 4);
    DumpVertices(d, "AT frame", frame, 5);
    api->AI(c, colours[2]);
    DumpInt(d, "AJ high byte", (long)api->AJ(c));
    api->AU(c, zig, 6);
    DumpVertices(d, "AU zig", zig, 6);

    /* Seeded segments, most of them clipped somewhere, in every colour. */
    for (k = 0; k < 240; ++k) {
        api->AI(c, colours[k % (sizeof colours / sizeof colours[0])]);
        Segment(api, c, RandomIn(&seed, -9000, 9000), RandomIn(&seed, -7000, 7000),
                RandomIn(&seed, -9000, 9000), RandomIn(&seed, -7000, 7000));
    }
    DumpInt(d, "AJ last", (long)api->AJ(c));
}

static void PanAndRefit(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    Vertex square[5] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
    Vertex cross[4] = {{-2000, 0}, {2000, 0}, {0, 2000}, {0, -2000}};
    api->BG(c, 1, 7);
    api->BG(c, 0, -5);
    api->BG(c, 2, 3);
    api->AI(c, 0x000000FFu);
    api->AT(c, square, 4);
    DumpVertices(d, "panned square", square, 5);
    api->BI(c); /* the background pen */
    api->AU(c, cross, 4);
    DumpVertices(d, "background cross", cross, 4);
    DumpInt(d, "AJ after BI", (long)api->AJ(c));

    /* The mapping of a raster twice the size. */
    api->AX(c, 154, 102, -3850, -2550, 7700, 5100);
    DumpInt(d, "AD after AX", api->AD(c, 1000));
    api->AI(c, 0x00FF00FFu);
    square[0].x = -3000;
    square[0].y = -2000;
    square[1].x = 3000;
    square[1].y = -2000;
    square[2].x = 3000;
    square[2].y = 2000;
    square[3].x = -3000;
    square[3].y = 2000;
    api->AT(c, square, 4);
    DumpVertices(d, "refit square", square, 5);
}

static void Extremes(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    Vertex extreme[4] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX},
                     {INT32_MAX, INT32_MIN}};
    Vertex one[2] = {{100, 100}, {0, 0}};
    api->AW(c, 0, 0, 77, 51); /* the smallest scale, 3 */
    api->AI(c, 0x00808080u);
    api->AU(c, extreme, 4);
    DumpVertices(d, "extreme", extreme, 4);
    api->AU(c, one, 0);
    api->AU(c, one, -1);
    api->AU(c, one, 1);
    api->AT(c, one, 1);
    DumpVertices(d, "closed single", one, 2);
}

/* Rectangles, circles, disks, polygons and the origin cross, some of them
 * across the edges of the canvas. The world is 100 units a pixel. */
static void Shapes(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    Vertex square[5] = {{200, 200}, {1000, 200}, {1000, 1000}, {200, 1000}, {0, 0}};
    Vertex bowTie[5] = {{1200, 200}, {2200, 1200}, {2200, 200}, {1200, 1200}, {0, 0}};
    Vertex far[4] = {{4000000, 4000}, {2500, 1500}, {2500, 4800}, {0, 0}};
    Vertex below[4] = {{5000, -1000}, {7000, -1000}, {6000, 2000}, {0, 0}};
    Vertex thin[5] = {{-9000, 300}, {100, 300}, {100, 900}, {-9000, 900}, {0, 0}};
    api->AW(c, 0, 0, 7700, 5100);
    api->AI(c, 0x000080FFu);
    api->AN(c, 3000, 200, 4500, 1200);
    api->AN(c, 7000, 4000, 9000, 6000); /* across the top right corner */
    api->AN(c, 4500, 1200, 3000, 200);  /* crossed corners fill nothing */
    api->AI(c, 0x00FF8000u);
    api->AS(c, 2900, 100, 4600, 1300);
    api->AS(c, -500, -500, 900, 700);
    api->AI(c, 0x0000FF00u);
    api->AM(c, 5500, 3000, 1500);
    api->AM(c, 7600, 2500, 2100); /* cut by the right edge */
    api->AR(c, 5500, 3000, 2300);
    api->AR(c, 0, 2500, 3000);
    api->AR(c, 3000, 3000, -100); /* a negative radius draws nothing */
    api->AI(c, 0x00C000C0u);
    api->AO(c, square, 4);
    DumpVertices(d, "AO square", square, 5);
    api->AO(c, bowTie, 4);
    api->AO(c, far, 3);
    DumpVertices(d, "AO far", far, 4);
    api->AO(c, below, 3);
    api->AO(c, thin, 4);
    DumpVertices(d, "AO thin", thin, 5);
    api->AZ(c);
    DumpInt(d, "AJ after AZ", (long)api->AJ(c));
}

/* The wide strokes, across the canvas and from far outside it. The world
 * is 100 units a pixel. */
static void Strokes(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    Vertex river[6] = {{-2000, 4000}, {1500, 3500}, {3000, 4200}, {5200, 2600}, {9000, 2800}, {0, 0}};
    Vertex track[5] = {{500, 500}, {2500, 1800}, {2600, 600}, {7000, 1500}, {0, 0}};
    Vertex farRow[3] = {{-1000000000, 2200}, {1000000000, 2300}, {0, 0}};
    Vertex thinPen[3] = {{100, 4800}, {7600, 4700}, {0, 0}};
    api->AW(c, 0, 0, 7700, 5100);
    api->AI(c, 0x00FF4000u);
    api->AL(c, river, 5, 500, 300);
    DumpVertices(d, "AL river", river, 6);
    api->AI(c, 0x0040A0FFu);
    api->AQ(c, track, 4, 700, 400);
    api->AL(c, farRow, 2, 300, 300);
    api->AQ(c, thinPen, 2, 100, 100); /* narrow pen: the thin polyline */
    DumpVertices(d, "AQ far", farRow, 2);
    {
        Vertex road[5] = {{800, 4300}, {2400, 3000}, {4300, 4400}, {7300, 3600}, {0, 0}};
        Vertex loop[5] = {{6000, 500}, {7200, 2000}, {5200, 2400}, {6000, 500}, {0, 0}};
        Vertex steep[3] = {{-300000000, -1000000000}, {300000000, 1000000000}, {0, 0}};
        Vertex narrow[3] = {{300, 200}, {7400, 900}, {0, 0}};
        api->AI(c, 0x0000C040u);
        api->AK(c, road, 4, 450);
        DumpVertices(d, "AK road", road, 5);
        api->AP(c, loop, 4, 600);
        DumpVertices(d, "AP loop", loop, 5);
        api->AK(c, steep, 2, 350);
        api->AP(c, steep, 2, 900); /* already device coordinates: mapped again */
        api->AK(c, narrow, 2, 200); /* narrow pen: the thin polyline */
    }
}

/* Zooms with double factors, which take two argument slots each, an undo,
 * a refused zoom, and a mask laid onto the image. */
static void ZoomAndMask(Dump *d, const PeldrinApi *api, PeldrinHandle c) {
    static const double factors[] = {0.5, 2.0, 0.75, 1.0 / 3.0, 3.0, 1e300, 0.0, -2.5};
    Vertex probe[1];
    Vertex hexagon[6] = {{1500, 1000}, {3000, 500}, {4500, 1500},
                         {4000, 3500}, {2000, 4000}, {0, 0}};
    size_t i;
    api->AW(c, 0, 0, 7700, 5100);
    for (i = 0; i < sizeof factors / sizeof factors[0]; ++i) {
        char what[48];
        api->ZZ(c, factors[i], 12345, -6789);
        probe[0].x = 0;
        probe[0].y = 0;
        api->AG(c, probe, 1);
        sprintf(what, "ZZ %u scale", (unsigned)i);
        DumpInt(d, what, api->AD(c, 1000000));
        DumpVertices(d, "ZZ origin", probe, 1);
    }
    api->AW(c, 0, 0, 7700, 5100);
    api->AV(c, 0.5, 38, 25); /* central: recorded */
    api->AV(c, 2.0, 38, 25); /* undo */
    api->AV(c, 0.5, 10, 40); /* not central: the record starts afresh */
    DumpInt(d, "AV scale", api->AD(c, 1000000));
    api->AW(c, 0, 0, 7700, 5100);

    api->AI(c, 0x00FFFF00u);
    api->BB(c, 1000, 4500, 6500, 800);
    api->AM(c, 3500, 2500, 3000);
    api->BD(c);
    api->AN(c, 4600, 1500, 5000, 3500);
    api->BE(c);
    api->AO(c, hexagon, 5);
    api->BD(c);
    {
        Vertex cut[3] = {{1000, 1000}, {6500, 4000}, {0, 0}};
        Vertex nick[3] = {{1200, 3800}, {5800, 1200}, {0, 0}};
        api->AL(c, cut, 2, 400, 400);
        api->AK(c, nick, 2, 300);
    }
    api->BE(c);
    api->AI(c, 0x000000FFu); /* ignored in mask mode */
    api->BC(c);
    DumpInt(d, "AJ after mask", (long)api->AJ(c));
    api->BC(c); /* mask mode is off: nothing */
}

/* A canvas of the size of the one just drawn on and destroyed, whose
 * blocks the heap most likely hands back: it reads as zeros, before any
 * AH, in every build. */
static void Fresh(Dump *d, const PeldrinApi *api) {
    PeldrinHandle f = api->AB(77, 51);
    if (f == NULL) {
        d->ok = 0;
        return;
    }
    DumpDib(d, api, f, "fresh after a freed one");
    api->BA(f);
}

/* A canvas of the smallest size, then released by AY: only the mapping
 * calls and AJ, BI and BA remain. */
static void Released(Dump *d, const PeldrinApi *api) {
    Vertex v[2] = {{0, 0}, {1999000, 999000}};
    PeldrinHandle e = api->AB(0, -3);
    if (e == NULL) {
        d->ok = 0;
        return;
    }
    DumpDib(d, api, e, "smallest, created");
    api->BH(e, 0x00123456u);
    api->AH(e);
    api->AW(e, 0, 0, 50, 50);
    Segment(api, e, 0, 0, 49, 30);
    DumpDib(d, api, e, "smallest, drawn");
    api->AY(e, 2000, 1000, 0, 0, 2000000, 1000000);
    DumpInt(d, "released block is null", api->AC(e)->block == NULL);
    DumpInt(d, "released AD", api->AD(e, 5000));
    DumpInt(d, "released AE", api->AE(e, 7));
    api->AG(e, v, 2);
    DumpVertices(d, "released AG", v, 2);
    api->AF(e, v, 2);
    DumpVertices(d, "released AF", v, 2);
    api->AM(e, 0, 0, 100000);
    api->AN(e, 0, 0, 100000, 100000);
    api->AO(e, v, 2);
    api->AL(e, v, 2, 500, 500);
    api->AQ(e, v, 2, 500, 500);
    api->AK(e, v, 2, 500);
    api->AP(e, v, 2, 500);
    api->AZ(e);
    api->ZZ(e, 0.5, 0, 0);
    api->BB(e, 0, 100000, 100000, 0);
    api->BE(e);
    api->BD(e);
    api->BC(e);
    DumpInt(d, "released AD after draws", api->AD(e, 5000));
    api->BI(e);
    DumpInt(d, "released AJ", (long)api->AJ(e));
    api->AY(e, 400, 300, 0, 0, 4000, 3000);
    DumpInt(d, "released again AD", api->AD(e, 5000));
    api->BA(e);
}

/* The widest canvas: the width is lowered to 65532 columns. */
static void Widest(Dump *d, const PeldrinApi *api) {
    PeldrinHandle w = api->AB(70000, 5);
    if (w == NULL) {
        d->ok = 0;
        return;
    }
    api->AH(w);
    api->AW(w, 0, 0, 65532 * 3, 5 * 3);
    api->AI(w, 0x00ABCDEFu);
    Segment(api, w, -10, 0, 65532 * 3 + 10, 14);
    DumpDib(d, api, w, "widest");
    api->BA(w);
}

int RunScene(const PeldrinApi *api, const char *prefix) {
    char dumpPath[1024];
    char bmpPath[1024];
    char missingPath[1024];
    PeldrinHandle c;
    Dump d;
    int written;

    if (strlen(prefix) + 32 > sizeof dumpPath) return 1;
    sprintf(dumpPath, "%s.dump", prefix);
    sprintf(bmpPath, "%s.bmp", prefix);
    sprintf(missingPath, "%s.missing/scene.bmp", prefix);
    d.file = fopen(dumpPath, "wb");
    if (d.file == NULL) {
        fprintf(stderr, "scene: cannot write %s\n", dumpPath);
        return 1;
    }
    d.ok = 1;

    DumpBytes(&d, "banner", api->AA(), strlen(api->AA()));
    NullHandle(&d, api, bmpPath);

    c = api->AB(77, 51);
    if (c == NULL) {
        fclose(d.file);
        return 1;
    }
    DumpDib(&d, api, c, "created");
    DumpInt(&d, "AJ created", (long)api->AJ(c));
    api->BH(c, 0x00302010u);
    api->AH(c);
    DumpDib(&d, api, c, "cleared");

    Mapping(&d, api, c);
    Lines(&d, api, c);
    DumpDib(&d, api, c, "lines");
    PanAndRefit(&d, api, c);
    DumpDib(&d, api, c, "pan and refit");
    Extremes(&d, api, c);
    DumpDib(&d, api, c, "extremes");
    Shapes(&d, api, c);
    DumpDib(&d, api, c, "shapes");
    Strokes(&d, api, c);
    DumpDib(&d, api, c, "strokes");
    ZoomAndMask(&d, api, c);
    DumpDib(&d, api, c, "zoom and mask");

    written = api->BF(c, bmpPath);
    DumpInt(&d, "BF", written);
    DumpInt(&d, "BF missing folder", api->BF(c, missingPath));
    DumpInt(&d, "BF empty path", api->BF(c, ""));
    DumpInt(&d, "AC stable", api->AC(c) == api->AC(c));
    api->BA(c);

    Fresh(&d, api);
    Released(&d, api);
    Widest(&d, api);

    if (fclose(d.file) != 0) d.ok = 0;
    if (!d.ok || written != 1) {
        fprintf(stderr, "scene: a file could not be written or a canvas created\n");
        return 1;
    }
    return 0;
}
