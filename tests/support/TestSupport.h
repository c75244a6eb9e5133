#pragma once
// Small helpers shared by the tests: console capture, temporary folders, a hidden GL window.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

struct GLFWwindow;

// Captures logOut/logErr for the life of the object.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }
    std::vector<std::string> outLines() const;
    std::vector<std::string> errLines() const;

private:
    std::ostringstream out_;
    std::ostringstream err_;
};

// A fresh folder below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes text to path()/relative, creating folders; returns the full path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

// An invisible window with a current OpenGL 4.1 core context and GLEW initialised.
// Tests that need GL create one per test suite; ok() is false when no display is available.
// When it fails, error() says which step failed and what GLFW (or GLEW) said; the same line goes
// to standard error, so a test that only asserts ok() still shows why in its output.
class HiddenGlWindow {
public:
    explicit HiddenGlWindow(int width = 64, int height = 64);
    ~HiddenGlWindow();
    bool ok() const { return window_ != nullptr; }
    GLFWwindow* window() const { return window_; }
    const std::string& error() const { return error_; }

private:
    void fail(const std::string& step, const std::string& reason);

    GLFWwindow* window_ = nullptr;
    std::string error_;
};

// Splits text into lines (without line ends).
std::vector<std::string> splitLines(const std::string& text);

// The repository root (where assets/ lives), the outside fixtures (tests/fixtures), and the
// folder below the build tree where tests keep what they write.
std::filesystem::path sourceDir();
std::filesystem::path fixturesDir();
std::filesystem::path testOutputDir();
