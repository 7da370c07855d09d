// The exported entry points, in the order of their ordinals.
//
// Each forwards to one operation of the library. A null handle does
// nothing (and yields 0); after AY, calls that need the rasters do nothing.
#include "peldrin.h"

#include <cstddef>

#include "exports/entry.h"
#include "canvas/bmp_writer.h"
#include "canvas/canvas.h"
#include "canvas/mapping.h"
#include "canvas/mask.h"
#include "canvas/palette.h"
#include "canvas/zoom.h"
#include "raster/polygon.h"
#include "raster/circle.h"
#include "raster/disk.h"
#include "raster/origin_marker.h"
#include "raster/rect.h"
#include "raster/thin_line.h"
#include "stroke/rect_outline.h"
#include "stroke/rect_stroke.h"
#include "stroke/round_outline.h"
#include "stroke/round_stroke.h"

using namespace peldrin;

// Hosts read the descriptor at fixed offsets, so its layout is part of the
// interface on both targets.
static_assert(sizeof(void *) != 4 ||
                  (offsetof(DibDescriptor, header) == 4 && offsetof(DibDescriptor, bits) == 8 &&
                   offsetof(DibDescriptor, width) == 12 && offsetof(DibDescriptor, height) == 16 &&
                   offsetof(DibDescriptor, bitCount) == 20 && offsetof(DibDescriptor, stride) == 22 &&
                   offsetof(DibDescriptor, bytesPerPixel) == 24 && sizeof(DibDescriptor) == 28),
              "descriptor layout on 32-bit targets");
// The pointer-sized fields double, moving bits from 8 to 16 and width from 12 to 24; from width
// on, the fields keep the same spacing as on 32-bit targets.
static_assert(sizeof(void *) != 8 ||
                  (offsetof(DibDescriptor, header) == 8 && offsetof(DibDescriptor, bits) == 16 &&
                   offsetof(DibDescriptor, width) == 24 && offsetof(DibDescriptor, height) == 28 &&
                   offsetof(DibDescriptor, bitCount) == 32 && offsetof(DibDescriptor, stride) == 34 &&
                   offsetof(DibDescriptor, bytesPerPixel) == 36),
              "descriptor layout on 64-bit targets");

namespace {

// The handle is the canvas address under another type, so this is a cast and not a lookup. Entries
// that dereference the result test it for null first.
inline Canvas *Live(PeldrinHandle handle) { return reinterpret_cast<Canvas *>(handle); }

// The canvas, when it still holds its rasters; null otherwise.
inline Canvas *Drawable(PeldrinHandle handle) {
    Canvas *canvas = Live(handle);
    return canvas != nullptr && HasRasters(*canvas) ? canvas : nullptr;
}

// The shapes given as vertex arrays: the vertices are mapped in place, the
// pen sizes of the wide polylines (one for the round pen, width then height
// for the rectangular one; none for the thin ones and the polygon) become
// pixels, the two not depending on each other, then the shape is drawn.
template <typename Shape, typename... PenSizes>
void VertexShape(PeldrinHandle handle, Vertex *vertices, int32_t count, Shape shape,
                 PenSizes... penSizes) {
    Canvas *canvas = Drawable(handle);
    if (canvas == nullptr || vertices == nullptr) return;
    // This overwrites the host's array with device coordinates. Passing the same array to a second
    // call would map it twice: at scale 10 with a zero origin, x = 500 becomes 50, then 5. A count
    // of zero or less maps nothing, yet the shape is still called with it.
    MapVertices(*canvas, vertices, count);
    // The pack expands to one LengthToPixels call per pen size: one for AK and AP, two for AL and
    // AQ, and none for AO, AT and AU, whose shapes take just the vertices and count.
    shape(*canvas, vertices, count, LengthToPixels(*canvas, penSizes)...);
}

// The round shapes: the centre is mapped, the world diameter becomes a
// radius in pixels.
template <typename Shape>
void RoundShape(PeldrinHandle handle, int32_t x, int32_t y, int32_t diameter, Shape shape) {
    if (Canvas *canvas = Drawable(handle)) {
        // x and y are this function's own copies, so unlike the vertex arrays nothing of the
        // host's changes.
        MapPoint(*canvas, x, y);
        shape(*canvas, x, y, DiameterToRadius(*canvas, diameter));
    }
}

// The rectangles: both corners are mapped, then drawn in device pixels.
template <typename Shape>
void Rectangle(PeldrinHandle handle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, Shape shape) {
    if (Canvas *canvas = Drawable(handle)) {
        MapPoint(*canvas, x1, y1);
        MapPoint(*canvas, x2, y2);
        // The corners are passed on in the order the host gave them; they are not sorted here.
        shape(*canvas, x1, y1, x2, y2);
    }
}

}  // namespace

PELDRIN_ENTRY const char *PELDRIN_CALL AA(void) { return Banner(); }

PELDRIN_ENTRY PeldrinHandle PELDRIN_CALL AB(int32_t width, int32_t height) {
    return reinterpret_cast<PeldrinHandle>(CreateCanvas(width, height));
}

// Returns a pointer into the canvas, not a copy, so it is valid only as long as the canvas itself.
// It goes through Live and therefore still answers after AY.
PELDRIN_ENTRY const DibDescriptor *PELDRIN_CALL AC(PeldrinHandle handle) {
    Canvas *canvas = Live(handle);
    return canvas != nullptr ? &canvas->dib : nullptr;
}

// Only the scale is needed, so this works without rasters. A result of 0 need not mean a null
// handle: a length of 4 at scale 10 also gives 0.
PELDRIN_ENTRY int32_t PELDRIN_CALL AD(PeldrinHandle handle, int32_t length) {
    Canvas *canvas = Live(handle);
    return canvas != nullptr ? LengthToPixels(*canvas, length) : 0;
}

// Undoes AD only up to rounding: at scale 10, a length of 57 becomes 6 pixels, and 6 pixels become
// 60.
PELDRIN_ENTRY int32_t PELDRIN_CALL AE(PeldrinHandle handle, int32_t pixels) {
    Canvas *canvas = Live(handle);
    return canvas != nullptr ? PixelsToLength(*canvas, pixels) : 0;
}

// Converts the host's array in place, and needs only the mapping and the canvas height, not the
// rasters.
PELDRIN_ENTRY void PELDRIN_CALL AF(PeldrinHandle handle, Vertex *vertices, int32_t count) {
    if (Canvas *canvas = Live(handle); canvas != nullptr && vertices != nullptr)
        ScreenToWorld(*canvas, vertices, count);
}

PELDRIN_ENTRY void PELDRIN_CALL AG(PeldrinHandle handle, Vertex *vertices, int32_t count) {
    if (Canvas *canvas = Live(handle); canvas != nullptr && vertices != nullptr)
        WorldToScreen(*canvas, vertices, count);
}

PELDRIN_ENTRY void PELDRIN_CALL AH(PeldrinHandle handle) {
    if (Canvas *canvas = Drawable(handle)) ClearCanvas(*canvas);
}

// Requires the rasters because choosing a new colour may write a palette entry. In mask mode the
// call leaves the pen and its colour as they are.
PELDRIN_ENTRY void PELDRIN_CALL AI(PeldrinHandle handle, PeldrinColour colour) {
    if (Canvas *canvas = Drawable(handle)) SelectPenColour(*canvas, colour);
}

// Reports the colour last selected, read from the canvas and not from the palette. Black is also
// 0, so it cannot be told from a null handle.
PELDRIN_ENTRY PeldrinColour PELDRIN_CALL AJ(PeldrinHandle handle) {
    Canvas *canvas = Live(handle);
    return canvas != nullptr ? PenColour(*canvas) : 0;
}

PELDRIN_ENTRY void PELDRIN_CALL AK(PeldrinHandle handle, Vertex *vertices, int32_t count,
                                   int32_t width) {
    VertexShape(handle, vertices, count, DrawRoundPolyline, width);
}

PELDRIN_ENTRY void PELDRIN_CALL AL(PeldrinHandle handle, Vertex *vertices, int32_t count,
                                   int32_t penWidth, int32_t penHeight) {
    VertexShape(handle, vertices, count, FillRectPenPolyline, penWidth, penHeight);
}

PELDRIN_ENTRY void PELDRIN_CALL AM(PeldrinHandle handle, int32_t x, int32_t y, int32_t diameter) {
    RoundShape(handle, x, y, diameter, FillDeviceDisk);
}

PELDRIN_ENTRY void PELDRIN_CALL AN(PeldrinHandle handle, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2) {
    Rectangle(handle, x1, y1, x2, y2, FillDeviceRect);
}

PELDRIN_ENTRY void PELDRIN_CALL AO(PeldrinHandle handle, Vertex *vertices, int32_t count) {
    VertexShape(handle, vertices, count, FillPolygon);
}

// Takes world coordinates like AK. To outline a line just drawn with AK, the host must fill the
// array again, since AK left device coordinates in it.
PELDRIN_ENTRY void PELDRIN_CALL AP(PeldrinHandle handle, Vertex *vertices, int32_t count,
                                   int32_t width) {
    VertexShape(handle, vertices, count, DrawRoundOutline, width);
}

PELDRIN_ENTRY void PELDRIN_CALL AQ(PeldrinHandle handle, Vertex *vertices, int32_t count,
                                   int32_t penWidth, int32_t penHeight) {
    VertexShape(handle, vertices, count, FrameRectPenPolyline, penWidth, penHeight);
}

// Centre and radius are worked out exactly as in AM, so the same arguments give a circle and a
// disk with the same centre and radius.
PELDRIN_ENTRY void PELDRIN_CALL AR(PeldrinHandle handle, int32_t x, int32_t y, int32_t diameter) {
    RoundShape(handle, x, y, diameter, DeviceCircle);
}

PELDRIN_ENTRY void PELDRIN_CALL AS(PeldrinHandle handle, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2) {
    Rectangle(handle, x1, y1, x2, y2, FrameDeviceRect);
}

PELDRIN_ENTRY void PELDRIN_CALL AT(PeldrinHandle handle, Vertex *vertices, int32_t count) {
    VertexShape(handle, vertices, count, DrawThinOutline);
}

PELDRIN_ENTRY void PELDRIN_CALL AU(PeldrinHandle handle, Vertex *vertices, int32_t count) {
    VertexShape(handle, vertices, count, DrawThinPolyline);
}

// x and y are a screen pixel, not a world point. The factor multiplies world units per pixel, so
// at scale 100 a factor of 0.5 gives 50 and shapes drawn afterwards come out larger.
PELDRIN_ENTRY void PELDRIN_CALL AV(PeldrinHandle handle, double factor, int32_t x, int32_t y) {
    if (Canvas *canvas = Live(handle)) Zoom(*canvas, factor, x, y);
}

// Fits the window to the canvas's own size. The result of FitWindow is dropped, so the host is not
// told when nothing changed.
PELDRIN_ENTRY void PELDRIN_CALL AW(PeldrinHandle handle, int32_t x0, int32_t y0,
                                   int32_t worldWidth, int32_t worldHeight) {
    if (Canvas *canvas = Live(handle))
        FitWindow(*canvas, canvas->width, canvas->height, x0, y0, worldWidth, worldHeight);
}

// Fits the window to a raster size chosen by the host. Only scale, origin and zoom history change;
// the canvas keeps its own width and height.
PELDRIN_ENTRY void PELDRIN_CALL AX(PeldrinHandle handle, int32_t rasterWidth,
                                   int32_t rasterHeight, int32_t x0, int32_t y0,
                                   int32_t worldWidth, int32_t worldHeight) {
    if (Canvas *canvas = Live(handle))
        FitWindow(*canvas, rasterWidth, rasterHeight, x0, y0, worldWidth, worldHeight);
}

// Afterwards Drawable yields null for this handle, so drawing, mask begin and end, palette changes
// and BF do nothing, while entries that go through Live still work on the canvas.
PELDRIN_ENTRY void PELDRIN_CALL AY(PeldrinHandle handle, int32_t rasterWidth,
                                   int32_t rasterHeight, int32_t x0, int32_t y0,
                                   int32_t worldWidth, int32_t worldHeight) {
    if (Canvas *canvas = Live(handle))
        ReleaseRasters(canvas, rasterWidth, rasterHeight, x0, y0, worldWidth, worldHeight);
}

PELDRIN_ENTRY void PELDRIN_CALL AZ(PeldrinHandle handle) {
    if (Canvas *canvas = Drawable(handle)) DrawOriginMarker(*canvas);
}

// A null handle is passed on to DestroyCanvas untested. After this call neither the handle nor a
// descriptor pointer from AC may be used.
PELDRIN_ENTRY void PELDRIN_CALL BA(PeldrinHandle handle) { DestroyCanvas(Live(handle)); }

// World y grows upward, so top must be the larger value: 900 and 100 at scale 10 with a zero
// origin give rows 90 and 10. The other way round mask mode still begins, but nothing is cleared
// or composited.
PELDRIN_ENTRY void PELDRIN_CALL BB(PeldrinHandle handle, int32_t left, int32_t top,
                                   int32_t right, int32_t bottom) {
    if (Canvas *canvas = Drawable(handle)) BeginMask(*canvas, left, top, right, bottom);
}

// Paints with the pen that was in force before BB, as AI has no effect in between.
PELDRIN_ENTRY void PELDRIN_CALL BC(PeldrinHandle handle) {
    if (Canvas *canvas = Drawable(handle)) EndMask(*canvas);
}

// Changes only the pen word, so the rasters are not required.
PELDRIN_ENTRY void PELDRIN_CALL BD(PeldrinHandle handle) {
    if (Canvas *canvas = Live(handle)) UseMaskEraser(*canvas);
}

PELDRIN_ENTRY void PELDRIN_CALL BE(PeldrinHandle handle) {
    if (Canvas *canvas = Live(handle)) UseMaskPen(*canvas);
}

// Returns 1 when the file was written. A null handle, released rasters, a null path and a failed
// write all give 0 and cannot be told apart.
PELDRIN_ENTRY unsigned char PELDRIN_CALL BF(PeldrinHandle handle, const char *path) {
    Canvas *canvas = Drawable(handle);
    if (canvas == nullptr || path == nullptr) return 0;
    return WriteBmpFile(*canvas, path) ? 1 : 0;
}

// Axis 1 moves x and every other value moves y. The delta is in pixels: with originX at 20, a
// delta of 5 puts world x = 0 in column 25.
PELDRIN_ENTRY void PELDRIN_CALL BG(PeldrinHandle handle, int32_t axis, int32_t delta) {
    if (Canvas *canvas = Live(handle)) Pan(*canvas, axis, delta);
}

PELDRIN_ENTRY void PELDRIN_CALL BH(PeldrinHandle handle, PeldrinColour colour) {
    if (Canvas *canvas = Drawable(handle)) SetBackgroundColour(*canvas, colour);
}

// Leaves the selected colour alone, so AJ still reports it. In mask mode pen word 0 equals
// kMaskErase, so drawing then erases the mask.
PELDRIN_ENTRY void PELDRIN_CALL BI(PeldrinHandle handle) {
    if (Canvas *canvas = Live(handle)) UseBackgroundPen(*canvas);
}

// Accepts the same parameters as AV but ignores the pixel. The middle of the canvas counts as
// central, so this zoom extends or undoes the history and never restarts it.
PELDRIN_ENTRY void PELDRIN_CALL ZZ(PeldrinHandle handle, double factor, int32_t, int32_t) {
    if (Canvas *canvas = Live(handle)) ZoomAboutCentre(*canvas, factor);
}
