#pragma once
// Every console line of the game goes through these two functions: one line, flushed at once.
// Each line is also copied into the log file when one is open (core/LogFile).
// Tests redirect the streams with setConsoleStreams to compare lines exactly.
#include <iosfwd>
#include <string>

// Writes text + line end on standard output (progress and success lines).
void logOut(const std::string& line);
// Writes text + line end on standard error (component failures and warnings).
void logErr(const std::string& line);

// Redirects logOut/logErr (nullptr restores std::cout / std::cerr). For tests.
void setConsoleStreams(std::ostream* out, std::ostream* err);

// Waits for the console user to press a key: reads one character from standard input.
// Returns at once when standard input is closed or empty (end of file).
void waitForKey();

// Formats a number the way the console prints it: default stream format, up to six significant digits.
std::string formatNumber(double value);
