#pragma once
#include <string>

struct AppContext;

// A start-up failure: releases what start-up built (shutDown after a failed start), prints "ERROR: " + text on standard output, waits for a key
// (returns at once when standard input is empty) and returns exit status 1.
int errorExit(AppContext& app, const std::string& text);
