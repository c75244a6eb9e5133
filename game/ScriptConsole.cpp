/*
 * Filters a script's output through two independent streams, each remembering its last line and
 * how often it came again. Print lines pass a per-call quota first, while errors go straight to
 * the repeat check.
 */
#include "game/ScriptConsole.h"

#include "core/Console.h"

ScriptConsole::ScriptConsole() : out_(logOut), err_(logErr) {}

ScriptConsole::~ScriptConsole() { flush(); }

std::string ScriptConsole::cut(std::string_view text, std::size_t fullLength) {
    if (fullLength <= kMaxTextLength && text.size() == fullLength) return std::string(text);
    return std::string(text.substr(0, kMaxTextLength)) + "... [cut: " + std::to_string(fullLength) + " bytes in all]";
}

void ScriptConsole::print(const std::string& line) {
    if (printsThisCall_ > kMaxPrintsPerCall) return;
    // The counter stops at 21: that print writes the note, and later ones return above.
    if (++printsThisCall_ > kMaxPrintsPerCall) {
        write(out_, "Lua script: more than " + std::to_string(kMaxPrintsPerCall) +
                        " lines printed in one call; the rest of this call's output is dropped");
        return;
    }
    write(out_, line);
}

void ScriptConsole::error(const std::string& line) {
    write(err_, line);
}

void ScriptConsole::flush() {
    flush(out_);
    flush(err_);
}

void ScriptConsole::write(Stream& stream, const std::string& line) {
    if (!stream.last.empty() && line == stream.last) {
        ++stream.repeats;
        return;
    }
    // Reports the old line's repeats before the new line, so the console keeps the order of
    // events.
    flush(stream);
    stream.write(line);
    stream.last = line;
}

void ScriptConsole::flush(Stream& stream) {
    if (stream.repeats > 0)
        stream.write("Lua script: previous line repeated " + std::to_string(stream.repeats) + " more times");
    stream.repeats = 0;
    stream.last.clear();
}
