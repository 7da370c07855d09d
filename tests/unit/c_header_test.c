/* The public headers compile as C and their entry points link from C. */
#include <stddef.h>
#include <string.h>

#include "peldrin.h"
#include "peldrin_names.h"

int main(void) {
    PeldrinHandle canvas = AB(8, 8);
    const DibDescriptor *dib;
    int ok;
    if (canvas == NULL) return 1;
    dib = AC(canvas);
    ok = dib->width == 8 && dib->height == 8 && dib->stride == 8 && dib->bitCount == 8 &&
         strcmp(AA(), "PELDRIN.dll V1.2") == 0;
    /* The readable names are the same calls. */
    ok = ok && peldrin_dib(canvas) == dib && strcmp(peldrin_banner(), AA()) == 0;
    peldrin_destroy(canvas);
    return ok ? 0 : 1;
}
