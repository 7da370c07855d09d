/* EXPECT for the plain C test programs (the ones that also run under
 * Wine): a failed condition is reported with its line and counted in
 * `failures`, and the test goes on. */
#ifndef PELDRIN_TEST_C_EXPECT_H
#define PELDRIN_TEST_C_EXPECT_H

#include <stdio.h>

static int failures = 0;

#define EXPECT(cond)                                                            \
    do {                                                                        \
        if (!(cond)) {                                                          \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond);  \
            ++failures;                                                         \
        }                                                                       \
    } while (0)

#endif /* PELDRIN_TEST_C_EXPECT_H */
