#pragma once
// What a fuzz target holds a reader to beyond "no crash": a broken promise stops the run with a
// message, and libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, what)                                                 \
    do {                                                                       \
        if (!(cond)) {                                                         \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #cond); \
            std::abort();                                                      \
        }                                                                      \
    } while (0)
