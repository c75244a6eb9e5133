/*
 * Sends each console line to standard output or error, or to a stream set in their place, and
 * flushes it before copying it to the log.
 */
#include "core/Console.h"

#include "core/LogFile.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace {
// Null selects the standard stream. The pointers are not owned, so a redirected stream must
// outlive its use.
std::ostream* outStream = nullptr;
std::ostream* errStream = nullptr;
}

void logOut(const std::string& line) {
    std::ostream& os = outStream ? *outStream : std::cout;
    os << line << '\n';
    os.flush();
    appendLogLine(line);
}

void logErr(const std::string& line) {
    std::ostream& os = errStream ? *errStream : std::cerr;
    os << line << '\n';
    os.flush();
    appendLogLine(line);
}

void setConsoleStreams(std::ostream* out, std::ostream* err) {
    outStream = out;
    errStream = err;
}

std::string formatNumber(double value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

void waitForKey() {
    std::fflush(stdout);
    // One plain read: EOF (closed or empty stdin) returns immediately.
    (void)std::getchar();
}
