/*
 * A host that saves one canvas with BF, for save_cases.sh.
 *
 *   peldrin_save_host WIDTH HEIGHT PATH EXPECTED   exit 0 when BF returned EXPECTED
 *   peldrin_save_host WIDTH HEIGHT PATH hold       print "ready", save once, then wait
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "peldrin.h"

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT PATH EXPECTED|loop\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[1]);
    const int height = atoi(argv[2]);
    PeldrinHandle canvas = AB(width, height);
    if (canvas == NULL) return 3;
    BH(canvas, 0x00102030);
    AH(canvas);
    AI(canvas, 0x000000FF);
    AN(canvas, 0, 0, width / 2, height / 3);
    if (strcmp(argv[4], "hold") == 0) {
        /* One save, to be killed part way, then waiting for the kill. */
        printf("ready\n");
        fflush(stdout);
        BF(canvas, argv[3]);
        for (;;) Sleep(1000);
    }
    const int result = BF(canvas, argv[3]);
    BA(canvas);
    printf("BF: %d\n", result);
    return result == atoi(argv[4]) ? 0 : 1;
}
