/*
 * peldrin_names.h: readable names for the two-letter exports of peldrin.h.
 *
 * Each name is a static inline wrapper that calls its export, so a host
 * may write peldrin_fill_polygon(c, v, n) for AO(c, v, n) and link against
 * the same library: the exports themselves do not change. peldrin-draw
 * takes each name after "peldrin_", with dashes for underscores, as an
 * alias of the export (fill-polygon for AO). The comments in peldrin.h
 * describe each call.
 */
#ifndef PELDRIN_NAMES_H
#define PELDRIN_NAMES_H

#include "peldrin.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Forwards each readable name to one two-letter export, with the same arguments in the same order
   and the same result; no check, conversion or state is added, so both spellings can be mixed on
   one handle. A host creates a canvas, fits a window, clears, picks a pen, draws, and finally
   destroys the canvas. Vertex arrays are rewritten in place by the calls that take them, so refill
   an array before passing it again. */
static inline const char *peldrin_banner(void) { return AA(); }
/* Sizes may be adjusted, so read the real ones from peldrin_dib: a requested width of 2 gives 5. */
static inline PeldrinHandle peldrin_create(int32_t width, int32_t height) {
    return AB(width, height);
}
/* The pointer may be kept, but its block becomes null after peldrin_release_raster, so look at the
   fields again after that call. */
static inline const DibDescriptor *peldrin_dib(PeldrinHandle canvas) { return AC(canvas); }
/* At scale 10, a length of 25 gives trunc(2.5 + 0.5) = 3 pixels. */
static inline int32_t peldrin_to_pixels(PeldrinHandle canvas, int32_t length) {
    return AD(canvas, length);
}
/* Does not undo the rounding of peldrin_to_pixels: at scale 10, 25 becomes 3 pixels and comes back
   as 30. */
static inline int32_t peldrin_length_to_world(PeldrinHandle canvas, int32_t pixels) {
    return AE(canvas, pixels);
}
static inline void peldrin_screen_to_world(PeldrinHandle canvas, Vertex *vertices, int32_t count) {
    AF(canvas, vertices, count);
}
static inline void peldrin_world_to_screen(PeldrinHandle canvas, Vertex *vertices, int32_t count) {
    AG(canvas, vertices, count);
}
static inline void peldrin_clear(PeldrinHandle canvas) { AH(canvas); }
static inline void peldrin_set_colour(PeldrinHandle canvas, PeldrinColour colour) {
    AI(canvas, colour);
}
static inline PeldrinColour peldrin_pen_colour(PeldrinHandle canvas) { return AJ(canvas); }
static inline void peldrin_round_line(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                      int32_t width) {
    AK(canvas, vertices, count, width);
}
/* A pen of 8 pixels covers 2 * (9 / 2) + 1 = 9, and one of 9 pixels covers 11. */
static inline void peldrin_rect_line(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                     int32_t penWidth, int32_t penHeight) {
    AL(canvas, vertices, count, penWidth, penHeight);
}
/* At scale 10 a diameter of 120 gives a radius of trunc(6.5) = 6 pixels. */
static inline void peldrin_disk(PeldrinHandle canvas, int32_t x, int32_t y, int32_t diameter) {
    AM(canvas, x, y, diameter);
}
static inline void peldrin_fill_rect(PeldrinHandle canvas, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2) {
    AN(canvas, x1, y1, x2, y2);
}
/* For a triangle pass count 3 with an array of at least 4 vertices. */
static inline void peldrin_fill_polygon(PeldrinHandle canvas, Vertex *vertices, int32_t count) {
    AO(canvas, vertices, count);
}
static inline void peldrin_round_outline(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                         int32_t width) {
    AP(canvas, vertices, count, width);
}
static inline void peldrin_rect_outline(PeldrinHandle canvas, Vertex *vertices, int32_t count,
                                        int32_t penWidth, int32_t penHeight) {
    AQ(canvas, vertices, count, penWidth, penHeight);
}
static inline void peldrin_circle(PeldrinHandle canvas, int32_t x, int32_t y, int32_t diameter) {
    AR(canvas, x, y, diameter);
}
static inline void peldrin_rect(PeldrinHandle canvas, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
    AS(canvas, x1, y1, x2, y2);
}
static inline void peldrin_closed_line(PeldrinHandle canvas, Vertex *vertices, int32_t count) {
    AT(canvas, vertices, count);
}
static inline void peldrin_line(PeldrinHandle canvas, Vertex *vertices, int32_t count) {
    AU(canvas, vertices, count);
}
/* Factor 0.5 takes scale 100 to 50, so shapes appear twice as large once redrawn. */
static inline void peldrin_zoom(PeldrinHandle canvas, double factor, int32_t x, int32_t y) {
    AV(canvas, factor, x, y);
}
/* On a 320 x 240 canvas, a 3200 x 1200 window gives max(10, 5) = 10 and is centred vertically. */
static inline void peldrin_fit_window(PeldrinHandle canvas, int32_t x0, int32_t y0,
                                      int32_t worldWidth, int32_t worldHeight) {
    AW(canvas, x0, y0, worldWidth, worldHeight);
}
static inline void peldrin_fit_raster(PeldrinHandle canvas, int32_t rasterWidth,
                                      int32_t rasterHeight, int32_t x0, int32_t y0,
                                      int32_t worldWidth, int32_t worldHeight) {
    AX(canvas, rasterWidth, rasterHeight, x0, y0, worldWidth, worldHeight);
}
/* Save the image first: peldrin_save_bmp does nothing afterwards. The handle still has to go to
   peldrin_destroy. */
static inline void peldrin_release_raster(PeldrinHandle canvas, int32_t rasterWidth,
                                          int32_t rasterHeight, int32_t x0, int32_t y0,
                                          int32_t worldWidth, int32_t worldHeight) {
    AY(canvas, rasterWidth, rasterHeight, x0, y0, worldWidth, worldHeight);
}
static inline void peldrin_origin(PeldrinHandle canvas) { AZ(canvas); }
static inline void peldrin_destroy(PeldrinHandle canvas) { BA(canvas); }
/* Select the colour before this call, since peldrin_set_colour is ignored until peldrin_end_mask,
   which paints with the pen saved here. The order is left, top, right, bottom, unlike the
   lower-left and upper-right corners of peldrin_rect. */
static inline void peldrin_begin_mask(PeldrinHandle canvas, int32_t left, int32_t top,
                                      int32_t right, int32_t bottom) {
    BB(canvas, left, top, right, bottom);
}
static inline void peldrin_end_mask(PeldrinHandle canvas) { BC(canvas); }
/* Cuts holes in a mask: shapes drawn now are left out when peldrin_end_mask lays down the pen. */
static inline void peldrin_mask_erase(PeldrinHandle canvas) { BD(canvas); }
static inline void peldrin_mask_draw(PeldrinHandle canvas) { BE(canvas); }
/* Nonzero means success, so test the result with !, not against 0 as an error code. */
static inline unsigned char peldrin_save_bmp(PeldrinHandle canvas, const char *path) {
    return BF(canvas, path);
}
/* Delta is in pixels; convert a world distance with peldrin_to_pixels first. */
static inline void peldrin_pan(PeldrinHandle canvas, int32_t axis, int32_t delta) {
    BG(canvas, axis, delta);
}
static inline void peldrin_set_background(PeldrinHandle canvas, PeldrinColour colour) {
    BH(canvas, colour);
}
/* Outside mask mode, peldrin_set_colour returns to drawing in a colour. */
static inline void peldrin_use_background_pen(PeldrinHandle canvas) { BI(canvas); }
static inline void peldrin_zoom_centre(PeldrinHandle canvas, double factor, int32_t unusedX,
                                       int32_t unusedY) {
    ZZ(canvas, factor, unusedX, unusedY);
}

#ifdef __cplusplus
}
#endif

#endif /* PELDRIN_NAMES_H */
