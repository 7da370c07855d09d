/*
 * peldrin_script: running peldrin-draw scripts from any language.
 *
 * The script engine of peldrin-draw behind a plain C interface, in a
 * library of its own (libpeldrin_script.so, peldrin_script.dll) that draws
 * through the peldrin library. A run reads the whole script, checks it
 * (the dry pass) and, when nothing is refused, runs it. Everything it made
 * stays with the run until peldrin_script_free: the canvases as the script
 * left them, the images its `save` lines asked for, the messages and the
 * query results. Nothing is printed. `save` writes no file: the image is
 * kept for the caller to write. BF calls the library's BF, which does.
 *
 * Every string is NUL-terminated UTF-8 (messages quote bytes that are not
 * printable ASCII as \xHH) and lives as long as the run. A run may be used
 * from one thread at a time; runs on different threads share nothing.
 */
#ifndef PELDRIN_SCRIPT_H
#define PELDRIN_SCRIPT_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PELDRIN_SCRIPT_CALL __cdecl
#if defined(PELDRIN_SCRIPT_BUILDING)
#define PELDRIN_SCRIPT_API __declspec(dllexport)
#else
#define PELDRIN_SCRIPT_API __declspec(dllimport)
#endif
#else
#define PELDRIN_SCRIPT_CALL
#if defined(PELDRIN_SCRIPT_BUILDING)
#define PELDRIN_SCRIPT_API __attribute__((visibility("default")))
#else
#define PELDRIN_SCRIPT_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PeldrinScriptRun PeldrinScriptRun;

/* Flags of peldrin_script_run, as peldrin-draw's options of the same names. */
#define PELDRIN_SCRIPT_CHECK 1u  /* --check: compare every "= RESULT" */
#define PELDRIN_SCRIPT_STRICT 2u /* --strict: warnings are faults */
#define PELDRIN_SCRIPT_QUIET 4u  /* --quiet: no warnings */

/* Severities of a message. A note counts messages not shown. */
#define PELDRIN_SCRIPT_ERROR 0
#define PELDRIN_SCRIPT_WARNING 1
#define PELDRIN_SCRIPT_NOTE 2

typedef struct PeldrinScriptMessage {
    int32_t line;     /* 0: the script as a whole */
    int32_t column;   /* 0: not known */
    int32_t severity; /* PELDRIN_SCRIPT_ERROR, _WARNING or _NOTE */
    const char *text; /* in peldrin-draw's words, without "FILE:LINE: " */
} PeldrinScriptMessage;

typedef struct PeldrinScriptResult {
    int32_t line;
    const char *canvas; /* "" for a script's one unnamed canvas */
    const char *name;   /* the export's name ("AD"), or the tool command's */
    const char *value;  /* as peldrin-draw prints it after "NAME: " */
} PeldrinScriptResult;

/* An image: a canvas as the script left it, or as a `save` line found it.
 * `dib` is the canvas's DIB block as AC describes it: the 40-byte header,
 * the 1024-byte palette and stride x height bytes of pixels, rows bottom
 * first; null, with size 0, for a canvas whose rasters AY released. */
typedef struct PeldrinScriptImage {
    const char *name;   /* the canvas's name; for a save, the path it named */
    const char *format; /* "dib" for a canvas; "bmp" or "png" for a save */
    int32_t width, height, stride;
    const unsigned char *dib;
    size_t size;
    const char *digest; /* peldrin-draw's --digest checksum, 16 hex digits */
} PeldrinScriptImage;

/* Runs `length` bytes of script text. Returns null only when memory
 * cannot be had; otherwise the run, whatever its status. */
PELDRIN_SCRIPT_API PeldrinScriptRun *PELDRIN_SCRIPT_CALL peldrin_script_run(const char *text, size_t length,
                                                                            unsigned flags);
/* peldrin-draw's exit status: 0 done, 1 a library failure, 2 a script
 * refused before anything ran (or a warning under STRICT), 3 a failed check. */
PELDRIN_SCRIPT_API int32_t PELDRIN_SCRIPT_CALL peldrin_script_status(const PeldrinScriptRun *run);
/* How many "= RESULT" checks passed, under CHECK. */
PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_checks_passed(const PeldrinScriptRun *run);

/* Every canvas, in the order the script was done with it (at its BA, or
 * at the end, by name, for those still live). */
PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_canvas_count(const PeldrinScriptRun *run);
PELDRIN_SCRIPT_API const PeldrinScriptImage *PELDRIN_SCRIPT_CALL peldrin_script_canvas(const PeldrinScriptRun *run,
                                                                                      size_t i);
/* The images of the `save` lines, in their order. */
PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_save_count(const PeldrinScriptRun *run);
PELDRIN_SCRIPT_API const PeldrinScriptImage *PELDRIN_SCRIPT_CALL peldrin_script_save(const PeldrinScriptRun *run,
                                                                                    size_t i);
PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_message_count(const PeldrinScriptRun *run);
PELDRIN_SCRIPT_API const PeldrinScriptMessage *PELDRIN_SCRIPT_CALL
peldrin_script_message(const PeldrinScriptRun *run, size_t i);
PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_result_count(const PeldrinScriptRun *run);
PELDRIN_SCRIPT_API const PeldrinScriptResult *PELDRIN_SCRIPT_CALL peldrin_script_result(const PeldrinScriptRun *run,
                                                                                       size_t i);
/* Out of range, or a null run: null (the counts: 0). */

/* The commands scripts can call, from the engine's own table: the
 * library's exports and the tool's own commands. */
typedef struct PeldrinScriptCommand {
    const char *name;    /* the export's name ("AO"), or null for a command of the tool's own */
    const char *alias;   /* its descriptive name ("polygon"), the only name of a tool command */
    const char *also;    /* one more name ("fill-polygon"), or null */
    const char *usage;   /* its arguments as messages show them ("x,y... pen-width") */
    const char *summary; /* one line of what it does */
} PeldrinScriptCommand;

PELDRIN_SCRIPT_API size_t PELDRIN_SCRIPT_CALL peldrin_script_command_count(void);
PELDRIN_SCRIPT_API const PeldrinScriptCommand *PELDRIN_SCRIPT_CALL peldrin_script_command(size_t i);

/* Frees the run and all it holds; null does nothing. */
PELDRIN_SCRIPT_API void PELDRIN_SCRIPT_CALL peldrin_script_free(PeldrinScriptRun *run);

#ifdef __cplusplus
}
#endif

#endif /* PELDRIN_SCRIPT_H */
