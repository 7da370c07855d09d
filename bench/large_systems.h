// One system under test in the 2048 x 2048 benchmark: peldrin, a peer, or
// the store limit. A record of three functions, so the driver runs them all
// the same way, interleaved, in one process.
#pragma once

#include "large_scene.h"
#include "peldrin.h"

namespace peldrin::bench {

struct System {
    const char *name;
    // Sets up the canvas and whatever the workloads need beforehand; null on failure.
    void *(*open)(const Scene &scene);
    // Seconds one pass of the workload took, or a negative value when the
    // system has nothing that does it. `bmpPath` is where BMP writes go.
    double (*pass)(void *state, Workload w, const char *bmpPath);
    void (*close)(void *state);
};

extern const System kPeldrin;
// The store limit: storing peldrin's own pixels, nothing else.
extern const System kLimit;

// What this build has, in the report's order (peldrin, libgd, cairo, AGG,
// limit); null where it has none.
extern const System *const kBuiltSystems[kSystemCount];

// A 2048 x 2048 peldrin canvas, cleared, 3 world units a pixel, the pen set.
PeldrinHandle OpenPeldrinCanvas();
// Draws primitive `index` of the workload (not BMP) on the canvas, as the
// pass does.
void DrawOnePeldrin(PeldrinHandle canvas, const Scene &scene, Workload w, int index);

}  // namespace peldrin::bench
