#pragma once

#include <cstdio>
#include <cstdlib>
#include <QtGlobal>

// An invariant broken: say which, then crash so the fuzzer keeps the input.
inline void check(bool condition, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}
#define CHECK(condition) check((condition), #condition)
