/* Runs the scene through the linked entry points: natively against
 * libpeldrin.so, and on Windows through the DLL's import library. */
#include <stdio.h>

#include "scene_api.h"

int main(int argc, char **argv) {
    PeldrinApi api;
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT-PREFIX\n", argv[0]);
        return 2;
    }
#define PELDRIN_EXPORT(name, ordinal) api.name = &name;
#include "peldrin_export_list.h"
#undef PELDRIN_EXPORT
    api.unused = 0;
    return RunScene(&api, argv[1]);
}
