#ifndef UTILITIES_ASSERTION_H
#define UTILITIES_ASSERTION_H

// Reports a programming error in the standard assertion layout
// ("prog: file:line: function: Assertion `expr' failed.") and aborts.
// Active in every build type: these checks guard against misuse that would
// otherwise corrupt memory.
[[noreturn]] void failAssertion(const char* expression, const char* file, unsigned line, const char* function);

#endif
