/* A Windows host that draws on eight canvases from eight threads at once
 * through the recording DLL, as record_threads.cmake expects: on each
 * canvas AB, AH, AW, then 200 vertical lines whose x is their place, BA. */
#include <windows.h>

#include "peldrin.h"

enum { kThreads = 8, kLines = 200 };

static DWORD WINAPI Draw(LPVOID unused) {
    PeldrinHandle canvas = AB(64, 64);
    int32_t i;
    (void)unused;
    AH(canvas);
    AW(canvas, 0, 0, 640, 640);
    for (i = 0; i < kLines; ++i) {
        Vertex line[2];
        line[0].x = i;
        line[0].y = 0;
        line[1].x = i;
        line[1].y = 630;
        AU(canvas, line, 2);
    }
    BA(canvas);
    return 0;
}

int main(void) {
    HANDLE threads[kThreads];
    int i;
    for (i = 0; i < kThreads; ++i) {
        threads[i] = CreateThread(NULL, 0, Draw, NULL, 0, NULL);
        if (threads[i] == NULL) return 1;
    }
    if (WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE) != WAIT_OBJECT_0) return 1;
    for (i = 0; i < kThreads; ++i) CloseHandle(threads[i]);
    return 0;
}
