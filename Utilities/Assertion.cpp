/*
 * Prints a failed check to stderr and ends the process.
 */
#include "Utilities/Assertion.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void failAssertion(const char* expression, const char* file, unsigned line, const char* function)
{
    // abort() need not flush stdio buffers, so pending output could be lost without this.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s:%u: %s: Assertion `%s' failed.\n", program_invocation_short_name, file, line,
                 function, expression);
    std::abort();
}
