#pragma once
// The console lines a script causes (its print output and its errors), kept from flooding the
// game's console: each line is cut to a sane length, a line repeated on its stream is written
// once and then counted, and one call may print only so many lines.
#include <cstddef>
#include <string>
#include <string_view>

class ScriptConsole {
public:
    // Longest script text kept in one line (bytes); the rest is replaced by a note of its size.
    static constexpr std::size_t kMaxTextLength = 500;
    // Print lines one call may write; later ones are dropped, with one note.
    static constexpr int kMaxPrintsPerCall = 20;

    ScriptConsole();
    ~ScriptConsole();
    ScriptConsole(const ScriptConsole&) = delete;
    ScriptConsole& operator=(const ScriptConsole&) = delete;

    // text when it is short enough, else its first kMaxTextLength bytes and a note of the full length.
    static std::string cut(std::string_view text) { return cut(text, text.size()); }
    // The same for text that is the start of a longer one of fullLength bytes.
    static std::string cut(std::string_view text, std::size_t fullLength);

    // A new call begins: it may print kMaxPrintsPerCall lines again.
    void beginCall() { printsThisCall_ = 0; }
    // A print line (standard output) and an error line (standard error), already cut.
    void print(const std::string& line);
    void error(const std::string& line);
    // Writes the count of any repeats not yet reported, and forgets the last lines, so the next
    // line is written whatever it is (a script was loaded, stopped, or the host goes away).
    void flush();

private:
    struct Stream {
        explicit Stream(void (*writer)(const std::string&)) : write(writer) {}
        void (*write)(const std::string&);
        std::string last;
        long long repeats = 0;
    };
    static void write(Stream& stream, const std::string& line);
    static void flush(Stream& stream);

    Stream out_;
    Stream err_;
    int printsThisCall_ = 0;
};
