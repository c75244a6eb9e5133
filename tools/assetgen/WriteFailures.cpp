/*
 * Reports failed writes and counts them in an atomic, so concurrent calls lose no count.
 */
#include "WriteFailures.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<int> failures{0};
}  // namespace

void cannotWrite(const std::string& what) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", what.c_str());
    ++failures;
}

int writeFailures() { return failures.load(); }
