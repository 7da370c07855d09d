/*
 * peldrin: raster drawing on 8-bit palettised canvases.
 *
 * Plain C interface. Every entry point uses the cdecl calling convention
 * and, except AA and AB, takes the canvas handle first. Coordinates given
 * to drawing calls are world units; the library maps them onto device
 * pixels (columns from the left, rows from the bottom) and overwrites the
 * caller's vertex arrays with the device coordinates.
 *
 * Threading: calls on one canvas must never overlap; a canvas may be used
 * by one thread at a time. Each canvas owns all the working storage its
 * drawing calls use (the wide strokes' span rows, the polygon fill's
 * counters and its scratch layer), and the library keeps no process-wide
 * state that drawing changes, so calls on different canvases may run
 * concurrently on different threads. No drawing call allocates. The span
 * rows are sized for the canvas's own rows and columns, so wide strokes and
 * polygons draw correctly on every canvas AB can create, up to 65532
 * columns and any number of rows; on canvases of up to 20480 rows and 32766
 * columns their pixels are exactly those of one shared table of 16-bit spans.
 */
#ifndef PELDRIN_H
#define PELDRIN_H

#include <stdint.h>

/* The library's version; AA's banner names the same one. */
#define PELDRIN_VERSION_MAJOR 1
#define PELDRIN_VERSION_MINOR 2

#if defined(_WIN32)
#define PELDRIN_CALL __cdecl
#if defined(PELDRIN_BUILDING)
#define PELDRIN_API
#else
#define PELDRIN_API __declspec(dllimport)
#endif
#else
#define PELDRIN_CALL
#if defined(PELDRIN_BUILDING)
#define PELDRIN_API __attribute__((visibility("default")))
#else
#define PELDRIN_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A point: x then y, signed 32-bit. */
typedef struct Vertex {
    int32_t x;
    int32_t y;
} Vertex;

/*
 * Describes the canvas's device-independent bitmap. The block is one
 * allocation: a 40-byte bitmap information header, 256 palette entries
 * (blue, green, red, 0), then the pixels bottom-up, `stride` bytes a row.
 * The field offsets are 0, 4, 8, 12, 16, 20, 22, 24 on 32-bit targets
 * (28 bytes), and 0, 8, 16, 24, 28, 32, 34, 36 on 64-bit ones (40 bytes
 * with the tail padding).
 */
typedef struct DibDescriptor {
    void *block;            /* the whole block; null once AY released it */
    void *header;           /* the bitmap header; equal to block */
    unsigned char *bits;    /* the pixels: header + 1064 */
    int32_t width;
    int32_t height;
    int16_t bitCount;       /* 8 */
    uint16_t stride;        /* bytes per row, a multiple of 4 */
    int16_t bytesPerPixel;  /* 1 */
} DibDescriptor;

/* The canvas handle: the address of the library's canvas record. */
typedef struct PeldrinCanvas *PeldrinHandle;

/* Colours are COLORREF values: red in bits 0-7, green 8-15, blue 16-23. */
typedef uint32_t PeldrinColour;

/* 1: library banner, "PELDRIN.dll V1.2". */
PELDRIN_API const char *PELDRIN_CALL AA(void);
/* 2: create a canvas (sizes below 5 become 5; widths above 65532 become
 * 65532). Returns a null handle when memory cannot be had. Every entry
 * point handed a null handle does nothing and returns 0. A new canvas is
 * blank, as after AH: every pixel byte, row padding included, is 0
 * (palette index 0, the background: black until BH), and the palette
 * holds entry 0 and entry 1, white. Until the first fit the scale is
 * max(5600000 / width, 5600000 / height) within [3, 130000] and world
 * (0, 0) is the bottom-left pixel. */
PELDRIN_API PeldrinHandle PELDRIN_CALL AB(int32_t width, int32_t height);
/* 3: the canvas's DIB descriptor; the same pointer until BA. */
PELDRIN_API const DibDescriptor *PELDRIN_CALL AC(PeldrinHandle canvas);
/* 4: world length to pixels, trunc(length / scale + 0.5). */
PELDRIN_API int32_t PELDRIN_CALL AD(PeldrinHandle canvas, int32_t length);
/* 5: pixel length to world units, pixels * scale. */
PELDRIN_API int32_t PELDRIN_CALL AE(PeldrinHandle canvas, int32_t pixels);
/* 6: screen points (rows from the top) to world points, in place.
 * Screen y = height - device y, so the bottom row is screen y = height. */
PELDRIN_API void PELDRIN_CALL AF(PeldrinHandle canvas, Vertex *vertices, int32_t count);
/* 7: world points to screen points, in place. */
PELDRIN_API void PELDRIN_CALL AG(PeldrinHandle canvas, Vertex *vertices, int32_t count);
/* 8: clear the current layer (in mask mode the mask) and reset the
 * palette to entries 0 (background) and 1 (white) and the pen to entry 1.
 * AJ keeps reporting the last AI colour: select the colour again. */
PELDRIN_API void PELDRIN_CALL AH(PeldrinHandle canvas);
/* 9: select the pen colour, appending it to the palette when it is new.
 * 255 entries fit (the background, white and 253 more); beyond that the
 * pen is entry 1, white. Does nothing in mask mode. */
PELDRIN_API void PELDRIN_CALL AI(PeldrinHandle canvas, PeldrinColour colour);
/* 10: the colour last selected with AI, which need not be the colour that
 * draws (after AH, AZ, BI or a full palette). */
PELDRIN_API PeldrinColour PELDRIN_CALL AJ(PeldrinHandle canvas);
/* 11: wide polyline with a round pen, filled: round ends and joins. The
 * width is in world units; pens under 3 pixels draw the thin polyline. A
 * single vertex or a zero-length segment draws nothing. */
PELDRIN_API void PELDRIN_CALL AK(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                 int32_t width);
/* 12: polyline swept by a filled rectangular pen of the given width and
 * height (world units; the pen covers 2 * ((pixels + 1) / 2) + 1 pixels
 * each way). Pens under 3 pixels either way draw the thin polyline. The
 * vertices are overwritten with device coordinates. */
PELDRIN_API void PELDRIN_CALL AL(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                 int32_t penWidth, int32_t penHeight);
/* 13: filled disk around world (x, y); the diameter as for AR. */
PELDRIN_API void PELDRIN_CALL AM(PeldrinHandle canvas, int32_t x, int32_t y, int32_t diameter);
/* 14: filled rectangle; corners as for AS. Crossed corners fill nothing. */
PELDRIN_API void PELDRIN_CALL AN(PeldrinHandle canvas, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2);
/* 15: filled polygon; self-intersecting ones are filled close to
 * even-odd. The array needs room for count + 1 vertices. Fewer than three
 * vertices draw the open thin polyline. */
PELDRIN_API void PELDRIN_CALL AO(PeldrinHandle canvas, Vertex *vertices, int32_t count);
/* 16: wide polyline with a round pen, as an outline of one-pixel lines:
 * a circle about every vertex and the four sides of every segment's band.
 * Pens under 2 pixels draw the thin polyline. */
PELDRIN_API void PELDRIN_CALL AP(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                 int32_t width);
/* 17: outlines of the rectangular-pen stroke of AL: the pen's rectangle at
 * every vertex and each segment's swept parallelogram, drawn over each
 * other. Pens under 2 pixels either way draw the thin polyline. */
PELDRIN_API void PELDRIN_CALL AQ(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                 int32_t penWidth, int32_t penHeight);
/* 18: circle outline around world (x, y); the diameter is in world units
 * and becomes the radius trunc(diameter / 2 / scale + 0.5) pixels. A
 * negative radius draws nothing. */
PELDRIN_API void PELDRIN_CALL AR(PeldrinHandle canvas, int32_t x, int32_t y, int32_t diameter);
/* 19: rectangle outline; (x1, y1) is the lower-left corner, (x2, y2) the
 * upper-right, both inclusive. */
PELDRIN_API void PELDRIN_CALL AS(PeldrinHandle canvas, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2);
/* 20: closed thin outline; the array needs room for count + 1 vertices.
 * A single vertex draws its one pixel. */
PELDRIN_API void PELDRIN_CALL AT(PeldrinHandle canvas, Vertex *vertices, int32_t count);
/* 21: thin polyline. */
PELDRIN_API void PELDRIN_CALL AU(PeldrinHandle canvas, Vertex *vertices, int32_t count);
/* 22: zoom by the factor about screen pixel (x, y), moving the world point
 * under it to the middle of the canvas. The scale becomes trunc(scale *
 * factor) within [6, 130000]; a NaN factor changes nothing. Zooms about a
 * pixel within one of the middle are recorded: a later one in the opposite
 * direction steps back to the view recorded before (up to 40 views; the
 * oldest is dropped beyond that). Zooms about any other pixel start the
 * record afresh. A factor below 1.0 zooms in. Central zooms that are not
 * undos are refused when the factor is above 1.0 and the scale 110000 or
 * more, or the factor 1.0 or less and the scale 6 or less. */
PELDRIN_API void PELDRIN_CALL AV(PeldrinHandle canvas, double factor, int32_t x, int32_t y);
/* 23: fit a world window (lower-left corner, extent) to the canvas: the
 * scale is max(worldWidth / width, worldHeight / height) within [3, 130000]
 * and the window is centred along the other axis. Empties the zoom record. */
PELDRIN_API void PELDRIN_CALL AW(PeldrinHandle canvas, int32_t x0, int32_t y0,
                                 int32_t worldWidth, int32_t worldHeight);
/* 24: fit a world window as if the raster had the given size; the canvas
 * keeps its own size. */
PELDRIN_API void PELDRIN_CALL AX(PeldrinHandle canvas, int32_t rasterWidth, int32_t rasterHeight,
                                 int32_t x0, int32_t y0, int32_t worldWidth, int32_t worldHeight);
/* 25: take the given raster size for good, fit the window to it and
 * release the rasters. Afterwards only AC (whose block is then null), the
 * mapping calls (AD, AE, AF, AG, AW, AX, AV, ZZ, BG and AY again), AJ, BI,
 * BD, BE and BA do anything. */
PELDRIN_API void PELDRIN_CALL AY(PeldrinHandle canvas, int32_t rasterWidth, int32_t rasterHeight,
                                 int32_t x0, int32_t y0, int32_t worldWidth, int32_t worldHeight);
/* 26: a 21 x 21 pixel cross on the world origin, drawn with palette
 * index 1, which stays the pen until a call that sets the pen (AI, AH,
 * BI, or BB and BC in mask mode). */
PELDRIN_API void PELDRIN_CALL AZ(PeldrinHandle canvas);
/* 27: destroy the canvas. */
PELDRIN_API void PELDRIN_CALL BA(PeldrinHandle canvas);
/* 28: begin mask mode over a world rectangle (top is the larger y): drawing
 * goes to the mask layer with the mask pen, and the rectangle, clamped to
 * the canvas, is cleared there. While mask mode is on, AI does nothing.
 * Called again in mask mode, it takes and clears the new rectangle and
 * keeps the pen saved by the first call. */
PELDRIN_API void PELDRIN_CALL BB(PeldrinHandle canvas, int32_t left, int32_t top, int32_t right,
                                 int32_t bottom);
/* 29: end mask mode: restore the pen and lay it onto every image pixel of
 * the rectangle whose mask pixel is set. Does nothing outside mask mode. */
PELDRIN_API void PELDRIN_CALL BC(PeldrinHandle canvas);
/* 30: in mask mode, make drawing erase the mask. */
PELDRIN_API void PELDRIN_CALL BD(PeldrinHandle canvas);
/* 31: in mask mode, make drawing set the mask. */
PELDRIN_API void PELDRIN_CALL BE(PeldrinHandle canvas);
/* 32: write the image as a BMP file: 1078 + stride x height bytes, the
 * image layer (also in mask mode), the canvas unchanged.
 *
 * A path that names a regular file, or nothing yet, is replaced whole or
 * not at all: the bytes go to a new temporary file in the same folder,
 * created exclusively under a name that cannot clash, which is synced to
 * the disk and then renamed over the path (on POSIX rename, then a sync of
 * the folder; on Windows MoveFileEx with MOVEFILE_REPLACE_EXISTING |
 * MOVEFILE_WRITE_THROUGH). On any failure the temporary file is removed and
 * the file at the path stays exactly as it was. A process killed during
 * BF leaves the old file or the new one, and while it writes no temporary
 * file either (on Linux it has no name until its bytes are synced; on
 * Windows it is marked for deletion from just after its creation until
 * then). Only a kill in the instant of the rename itself (on Windows, also
 * between creating and marking), or on a file system without unnamed files
 * at any time, can leave the temporary file, named after the destination:
 * ".NAME.<digits>.tmp" on POSIX, "~NAME.<digits>.tmp" on Windows.
 * - A symbolic link is followed to its target, which is replaced; the link
 *   stays a link.
 * - The new file keeps the permission bits of the file it replaces (and on
 *   POSIX its owner, where the process may set it), or gets the usual mode
 *   for a new file under the umask. On Windows it keeps the hidden, system
 *   and archive attributes, and gets its access rights from the folder.
 * - An existing file that may not be written is refused, and so is a
 *   folder in which no file may be created, even when the file itself could
 *   be written.
 * - Devices, pipes and other paths that are not regular files (/dev/stdout,
 *   a FIFO, NUL) are written directly, never renamed or removed.
 * - On Windows the narrow path is read in the ANSI code page.
 * Returns 1 when every byte reached the disk (for a device or pipe: was
 * taken by it), 0 otherwise: no rasters (after AY), a null or empty path, a
 * folder or a missing folder, no permission, a full disk, or a failed sync.
 * Only when the final sync of the folder fails is 0 returned with the new
 * file already in place. */
PELDRIN_API unsigned char PELDRIN_CALL BF(PeldrinHandle canvas, const char *path);
/* 33: pan by delta device pixels; axis 1 moves along x, any other along y.
 * A positive delta moves the drawing right or up. The zoom record is kept,
 * so a later undo restores its view without the pan. */
PELDRIN_API void PELDRIN_CALL BG(PeldrinHandle canvas, int32_t axis, int32_t delta);
/* 34: set the background colour (palette entry 0); pixels of entry 0
 * change at once. */
PELDRIN_API void PELDRIN_CALL BH(PeldrinHandle canvas, PeldrinColour colour);
/* 35: draw with palette index 0, the background; in mask mode it erases,
 * as BD. */
PELDRIN_API void PELDRIN_CALL BI(PeldrinHandle canvas);

/* 36: zoom about the middle of the canvas, as AV there; the two trailing
 * values are ignored. */
PELDRIN_API void PELDRIN_CALL ZZ(PeldrinHandle canvas, double factor, int32_t unusedX,
                                 int32_t unusedY);

#ifdef __cplusplus
}
#endif

#endif /* PELDRIN_H */
