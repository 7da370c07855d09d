// The module's load hook: the library keeps no per-process or per-thread
// state, so attaching and detaching have nothing to do.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
