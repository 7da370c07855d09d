/* The script library from C, as a host in another language uses it: a
 * script drawn, its canvases, saves, query results and messages read, a
 * refused script and a failed check, everything freed. */
#include <stdio.h>
#include <string.h>

#include "peldrin_script.h"
#include "c_expect.h"

/* The script tests hand their text to the engine through Run, which passes it with its strlen, and
   read the finished run back through the library's accessors. Records are fetched by index and
   never freed one by one; the single peldrin_script_free comes after the last look at them. EXPECT
   only counts a failure and goes on, so main can call the tests in turn and make its exit code
   from the shared count. */
static PeldrinScriptRun *Run(const char *text, unsigned flags) {
    return peldrin_script_run(text, strlen(text), flags);
}

static void DrawsAndKeepsEveryRecord(void) {
    const char *text =
        "AB 48 11\nAH\nAW 156 -50 386 77\n"
        "AO 250,-31 340,51 2147483647,-2147483648 174,-17\n"
        "AD 100\nsave out.png\n@b AB 5 5\n@b AE 1\n";
    PeldrinScriptRun *run = Run(text, 0);
    EXPECT(run != NULL);
    EXPECT(peldrin_script_status(run) == 0);
    EXPECT(peldrin_script_canvas_count(run) == 2);
    /* The live canvases by name at the end: "" before "b". */
    const PeldrinScriptImage *a = peldrin_script_canvas(run, 0);
    /* Since EXPECT does not stop the test, each line that reads through the pointer repeats the
       NULL test; a missing canvas is then counted as failures instead of crashing the program. */
    EXPECT(a != NULL && strcmp(a->name, "") == 0 && strcmp(a->format, "dib") == 0);
    EXPECT(a != NULL && a->width == 48 && a->height == 11 && a->stride == 48);
    EXPECT(a != NULL && a->size == 1064 + 48 * 11 && a->dib != NULL);
    EXPECT(a != NULL && strcmp(a->digest, "4e2af6d3659a03a8") == 0);
    const PeldrinScriptImage *b = peldrin_script_canvas(run, 1);
    EXPECT(b != NULL && strcmp(b->name, "b") == 0 && b->width == 5);
    EXPECT(peldrin_script_canvas(run, 2) == NULL);
    EXPECT(peldrin_script_save_count(run) == 1);
    const PeldrinScriptImage *saved = peldrin_script_save(run, 0);
    EXPECT(saved != NULL && strcmp(saved->name, "out.png") == 0 && strcmp(saved->format, "png") == 0);
    EXPECT(saved != NULL && strcmp(saved->digest, "4e2af6d3659a03a8") == 0);
    EXPECT(peldrin_script_result_count(run) == 2);
    const PeldrinScriptResult *r = peldrin_script_result(run, 1);
    EXPECT(r != NULL && r->line == 8 && strcmp(r->canvas, "b") == 0 && strcmp(r->name, "AE") == 0);
    EXPECT(r != NULL && strcmp(r->value, "130000") == 0);
    peldrin_script_free(run);
}

static void RefusesABadScriptBeforeAnythingRuns(void) {
    PeldrinScriptRun *run = Run("AB 5 5\nAO 1,2\nfrobnicate 3\n", 0);
    EXPECT(peldrin_script_status(run) == 2);
    EXPECT(peldrin_script_canvas_count(run) == 0);
    EXPECT(peldrin_script_message_count(run) == 1);
    const PeldrinScriptMessage *m = peldrin_script_message(run, 0);
    EXPECT(m != NULL && m->line == 3 && m->severity == PELDRIN_SCRIPT_ERROR);
    EXPECT(m != NULL && strstr(m->text, "frobnicate") != NULL);
    peldrin_script_free(run);
}

static void ChecksTheRecordedResults(void) {
    PeldrinScriptRun *run = Run("AB 5 5\nAH\nAD 100 = 0\nAD 100000000 = 2\n", PELDRIN_SCRIPT_CHECK);
    EXPECT(peldrin_script_status(run) == 3);
    EXPECT(peldrin_script_checks_passed(run) == 1);
    const PeldrinScriptMessage *m = peldrin_script_message(run, 0);
    EXPECT(m != NULL && m->line == 4 && strstr(m->text, "check failed") != NULL);
    peldrin_script_free(run);
    /* A warning: drawing into a canvas AH never cleared is fine now, but a
     * crossed rectangle is warned about, and STRICT makes it a fault. */
    run = Run("AB 5 5\nAH\nAW 0 0 50 50\nAN 10 10 0 0\n", 0);
    EXPECT(peldrin_script_status(run) == 0);
    /* The count is tested first, so the message is read only when there is one. */
    EXPECT(peldrin_script_message_count(run) == 1 &&
           peldrin_script_message(run, 0)->severity == PELDRIN_SCRIPT_WARNING);
    peldrin_script_free(run);
    run = Run("AB 5 5\nAH\nAW 0 0 50 50\nAN 10 10 0 0\n", PELDRIN_SCRIPT_STRICT);
    EXPECT(peldrin_script_status(run) == 2);
    peldrin_script_free(run);
}

static void ListsTheCommandTable(void) {
    size_t n = peldrin_script_command_count(), exports = 0;
    int sawPolygon = 0;
    for (size_t i = 0; i < n; ++i) {
        const PeldrinScriptCommand *c = peldrin_script_command(i);
        EXPECT(c != NULL && c->alias != NULL && c->usage != NULL && c->summary != NULL);
        /* A command without an export has a NULL name, so the table is longer than the 36 counted
           here. That number has to change together with the exports. */
        if (c != NULL && c->name != NULL) ++exports;
        if (c != NULL && c->name != NULL && strcmp(c->name, "AO") == 0)
            sawPolygon = strcmp(c->alias, "polygon") == 0 && strcmp(c->also, "fill-polygon") == 0;
    }
    EXPECT(exports == 36);
    EXPECT(sawPolygon);
    EXPECT(peldrin_script_command(n) == NULL);
}

static void NullIsHarmless(void) {
    /* A NULL run reports status 0, just as a successful one does, so a host has to test the
       pointer itself. */
    EXPECT(peldrin_script_status(NULL) == 0 && peldrin_script_canvas_count(NULL) == 0);
    EXPECT(peldrin_script_canvas(NULL, 0) == NULL && peldrin_script_message(NULL, 0) == NULL);
    peldrin_script_free(NULL);
    /* No text of length 0 is an empty script: it yields a real run, which still has to be freed. */
    PeldrinScriptRun *run = peldrin_script_run(NULL, 0, 0);
    EXPECT(run != NULL && peldrin_script_status(run) == 0 && peldrin_script_canvas_count(run) == 0);
    peldrin_script_free(run);
}

int main(void) {
    DrawsAndKeepsEveryRecord();
    RefusesABadScriptBeforeAnythingRuns();
    ChecksTheRecordedResults();
    ListsTheCommandTable();
    NullIsHarmless();
    if (failures == 0) printf("peldrin_script: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
