/* A host built against an installed peldrin: draws a line and checks it. */
#include <stdio.h>

#include <peldrin.h>

int main(void) {
    PeldrinHandle canvas = AB(16, 16);
    const DibDescriptor *dib;
    Vertex line[2] = {{0, 0}, {45, 0}};
    int ok;
    if (canvas == NULL) return 1;
    AH(canvas);
    AW(canvas, 0, 0, 48, 48); /* 3 world units a pixel */
    AU(canvas, line, 2);
    dib = AC(canvas);
    /* The bottom row is lit, the row above it is not. */
    ok = dib->bits[0] == 1 && dib->bits[15] == 1 && dib->bits[dib->stride] == 0;
    printf("consumer: %s %s\n", AA(), ok ? "draws" : "draws wrongly");
    BA(canvas);
    return ok ? 0 : 1;
}
