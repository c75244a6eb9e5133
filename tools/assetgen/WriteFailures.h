#pragma once
// Files the generator could not write: each is reported as it happens and counted, so the run
// can end with a failing exit status.
#include <string>

// Prints "assetgen: cannot write " + what on standard error and counts it (safe from any thread).
void cannotWrite(const std::string& what);
// How many files could not be written so far.
int writeFailures();
