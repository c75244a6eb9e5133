#pragma once
// Shared by the fuzz targets: the game's console lines go nowhere, so a run prints only libFuzzer's own.
#include "core/Console.h"

#include <sstream>

inline void silenceConsole() {
    static std::ostringstream sink;
    sink.str("");
    sink.clear();
    setConsoleStreams(&sink, &sink);
}
