/* A tiny host: draws a small scene with thin lines and writes it to a BMP. */
#include <stdio.h>

#include "peldrin.h"

int main(int argc, char **argv) {
    const char *out = argc > 1 ? argv[1] : "scene.bmp";
    PeldrinHandle canvas = AB(320, 240);
    if (!canvas) {
        fprintf(stderr, "example-scene: cannot create a canvas\n");
        return 1;
    }
    BH(canvas, 0x00302010);  /* dark blue background */
    AH(canvas);
    AW(canvas, 0, 0, 3200, 2400);  /* 10 world units a pixel */

    /* A star of lines about the centre. */
    AI(canvas, 0x0000C0FF);  /* amber */
    for (int i = 0; i <= 16; ++i) {
        Vertex ray[2] = {{1600, 1200}, {i * 200, 0}};
        Vertex top[2] = {{1600, 1200}, {i * 200, 2399}};
        AU(canvas, ray, 2);
        AU(canvas, top, 2);
    }
    /* A closed outline around it. */
    AI(canvas, 0x0080FF80);  /* green */
    Vertex frame[5] = {{200, 200}, {3000, 200}, {3000, 2200}, {200, 2200}};
    AT(canvas, frame, 4);
    /* A zigzag that runs off both sides. */
    AI(canvas, 0x00FFFFFF);
    Vertex zig[6] = {{-500, 600}, {800, 1800}, {1600, 600}, {2400, 1800}, {3200, 600}, {4000, 1800}};
    AU(canvas, zig, 6);

    /* A wide round-pen stroke, and its outline beside it. */
    AI(canvas, 0x004040FF);  /* red */
    Vertex wide[3] = {{400, 400}, {1100, 1000}, {600, 1900}};
    AK(canvas, wide, 3, 120);
    AI(canvas, 0x00FFC040);  /* light blue */
    Vertex hollow[3] = {{2100, 400}, {2800, 1000}, {2300, 1900}};
    AP(canvas, hollow, 3, 120);

    unsigned char ok = BF(canvas, out);
    BA(canvas);
    if (!ok) {
        fprintf(stderr, "example-scene: cannot write %s\n", out);
        return 1;
    }
    printf("wrote %s\n", out);
    return 0;
}
