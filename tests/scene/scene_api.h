/*
 * The table of entry points through which the scene calls the library.
 *
 * It has one member per export of the module definition, named like the
 * export and typed like its declaration in peldrin.h. A native host fills
 * it with the linked symbols, the Windows conformance program with what
 * GetProcAddress returns (or with stack-skewing stubs), so one scene source
 * drives every build. The member list is generated from the definition, so
 * a new export appears here by itself.
 */
#ifndef PELDRIN_SCENE_API_H
#define PELDRIN_SCENE_API_H

#include "peldrin.h"

typedef struct PeldrinApi {
#define PELDRIN_EXPORT(name, ordinal) __typeof__(&name) name;
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT
    int unused; /* keeps the record valid C if the list is ever empty */
} PeldrinApi;

/*
 * Replays the fixed scene through `api`. Writes `<prefix>.dump` (the values
 * the calls returned, and snapshots of the DIB header, palette and pixels)
 * and `<prefix>.bmp` (written by BF). Returns 0 on success, 1 when a file
 * could not be written or a canvas could not be created.
 */
int RunScene(const PeldrinApi *api, const char *prefix);

#endif
