#pragma once
// The log beside the console: every console line also goes to a file, so that a player who meets a
// fault has something to send with the report, even when nobody saw the console.
//
// Its first lines (log only, never on the console) name the game's version, the GL renderer and
// the quality chosen. The renderer is only known once the window exists, so the console lines
// printed before that wait in memory and follow the header; when the run ends first (a start-up
// failure before the window, a fatal signal) the header says the renderer was never known.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The log's file name in its folder; the previous run's log is kept beside it with ".1" added.
inline const std::string kLogFileName = "vesk-gloamer.log";

// Largest log the game writes (bytes); past it one line says the rest was left out.
inline constexpr std::size_t kLogSizeLimit = 32u * 1024u * 1024u;

// $XDG_STATE_HOME/vesk-gloamer/vesk-gloamer.log, with ~/.local/state when XDG_STATE_HOME is unset,
// empty or not an absolute path. Empty when neither gives a folder (no HOME either).
std::filesystem::path defaultLogFilePath();

// Creates the folder as needed, keeps an existing log as <path>.1 (replacing an older one), opens
// a fresh log and starts copying console lines into it. `versionLine` heads the log. Returns the
// reason when the log cannot be had ("" on success); the game then goes on without a log.
std::string openLogFile(const std::filesystem::path& path, const std::string& versionLine);

// Writes the header (the version line, then `lines`) and the console lines that waited for it.
// Only the first call after openLogFile writes anything.
void writeLogHeader(const std::vector<std::string>& lines);

// Copies one console line into the log (core/Console calls it for every line); nothing when no
// log is open.
void appendLogLine(const std::string& line);

// Writes what still waits (with a header that says the renderer was never known) and closes the
// log. Runs by itself when the process exits normally.
void closeLogFile();

bool logFileOpen();

// For a fatal-signal handler: writes `text` (a whole line with its line end) to the log with
// write(2) only, after the header and the waiting lines when those were not yet written.
// Async-signal-safe; nothing when no log is open.
void writeLogFromSignal(const char* text, std::size_t length);
