/*
 * peldrin_batch: many shapes of one kind in one call.
 *
 * Each call draws n shapes from flat arrays by calling the library's
 * exports of peldrin.h in a loop, in the order of the arrays, so a batch
 * draws exactly, byte for byte, what the loop of single calls draws: the
 * pixels are the library's. It lives in the script library
 * (libpeldrin_script.so, peldrin_script.dll), beside peldrin_script.h;
 * the drawing library keeps its 36 exports.
 *
 * Colours: `colours` is null, and every shape draws with the current pen,
 * or holds n COLORREF values, and AI(canvas, colours[i]) is called just
 * before shape i (in mask mode AI does nothing, as ever).
 *
 * Vertex shapes use the ragged layout of GeoArrow's and OpenCV's
 * polylines: one array of vertices and n + 1 offsets, shape i being
 * vertices[offsets[i]] .. vertices[offsets[i + 1] - 1]. The offsets need
 * not start at 0. Empty shapes (equal offsets) are called with count 0,
 * as the loop would call them.
 *
 * The caller's arrays are only read. The exports overwrite the vertices
 * they are given with device coordinates, and AO and AT write the slot
 * behind the last one, so each shape is first copied into one scratch
 * buffer of the longest shape's count + 1 vertices, allocated once per
 * call.
 *
 * Results: n, the number of shapes drawn, or a negative PELDRIN_BATCH_
 * code, in which case nothing was drawn and no export was called. A null
 * canvas draws nothing, as every export does, and gives 0 once the
 * arrays pass their checks. With n == 0 no array is read.
 *
 * Recording: the calls go through the public exports, so when the
 * recording build of the library is the libpeldrin loaded (on Linux,
 * LD_LIBRARY_PATH=.../record; on Windows its PELDRIN.dll beside the host),
 * every shape of a batch is recorded as its single calls, AI and the
 * shape's export, and replays the same.
 *
 * Threading: as for the exports, calls on one canvas must not overlap.
 */
#ifndef PELDRIN_BATCH_H
#define PELDRIN_BATCH_H

#include <stdint.h>

#include "peldrin.h"

/* Built into the script library, so it shares that library's export macro. */
#if defined(_WIN32)
#define PELDRIN_BATCH_CALL __cdecl
#if defined(PELDRIN_SCRIPT_BUILDING)
#define PELDRIN_BATCH_API __declspec(dllexport)
#else
#define PELDRIN_BATCH_API __declspec(dllimport)
#endif
#else
#define PELDRIN_BATCH_CALL
#if defined(PELDRIN_SCRIPT_BUILDING)
#define PELDRIN_BATCH_API __attribute__((visibility("default")))
#else
#define PELDRIN_BATCH_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The refusals; each leaves the canvas untouched. */
#define PELDRIN_BATCH_NEGATIVE_COUNT (-1) /* n or vertexCount below 0 */
#define PELDRIN_BATCH_NULL_ARRAY (-2)     /* a needed array is null while n > 0 */
#define PELDRIN_BATCH_BAD_OFFSETS (-3)    /* offsets below 0, decreasing, or beyond vertexCount */
#define PELDRIN_BATCH_NO_MEMORY (-4)      /* no memory for the scratch buffer */

/* Disks (AM) and circles (AR) about centres[i] with diameters[i]. */
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_disks(PeldrinHandle canvas, const Vertex *centres,
                                                                 const int32_t *diameters,
                                                                 const PeldrinColour *colours, int32_t n);
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_circles(PeldrinHandle canvas, const Vertex *centres,
                                                                   const int32_t *diameters,
                                                                   const PeldrinColour *colours, int32_t n);

/* Filled rectangles (AN) and outlines (AS); corners holds 4 n values,
 * x1, y1, x2, y2 for each. */
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_fill_rects(PeldrinHandle canvas, const int32_t *corners,
                                                                      const PeldrinColour *colours, int32_t n);
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_rects(PeldrinHandle canvas, const int32_t *corners,
                                                                 const PeldrinColour *colours, int32_t n);

/* Thin polylines (AU), closed thin lines (AT) and filled polygons (AO).
 * `vertices` may be null when vertexCount is 0. */
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_lines(PeldrinHandle canvas, const Vertex *vertices,
                                                                 int32_t vertexCount, const int32_t *offsets,
                                                                 const PeldrinColour *colours, int32_t n);
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_closed_lines(PeldrinHandle canvas,
                                                                        const Vertex *vertices,
                                                                        int32_t vertexCount,
                                                                        const int32_t *offsets,
                                                                        const PeldrinColour *colours,
                                                                        int32_t n);
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_fill_polygons(PeldrinHandle canvas,
                                                                         const Vertex *vertices,
                                                                         int32_t vertexCount,
                                                                         const int32_t *offsets,
                                                                         const PeldrinColour *colours,
                                                                         int32_t n);

/* Round-pen (AK) and rectangular-pen (AL) polylines, one pen for the batch. */
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_round_lines(PeldrinHandle canvas,
                                                                       const Vertex *vertices,
                                                                       int32_t vertexCount,
                                                                       const int32_t *offsets,
                                                                       const PeldrinColour *colours, int32_t n,
                                                                       int32_t width);
PELDRIN_BATCH_API int32_t PELDRIN_BATCH_CALL peldrin_batch_rect_lines(PeldrinHandle canvas,
                                                                      const Vertex *vertices,
                                                                      int32_t vertexCount,
                                                                      const int32_t *offsets,
                                                                      const PeldrinColour *colours, int32_t n,
                                                                      int32_t penWidth, int32_t penHeight);

#ifdef __cplusplus
}
#endif

#endif /* PELDRIN_BATCH_H */
