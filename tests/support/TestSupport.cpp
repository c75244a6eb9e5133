/*
 * Implements the shared test helpers. Console captures and temporary folders follow object
 * lifetime: the constructor sets them up and the destructor undoes it. The hidden window starts
 * GLFW, creates the window and loads GLEW in that order; the first step to fail leaves window_
 * null and reports through fail().
 */
#include "TestSupport.h"

#include "core/Console.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <unistd.h>

ConsoleCapture::ConsoleCapture() { setConsoleStreams(&out_, &err_); }
// Sets nullptr rather than the streams that were there before, so captures must follow one
// another, not nest.
ConsoleCapture::~ConsoleCapture() { setConsoleStreams(nullptr, nullptr); }
std::vector<std::string> ConsoleCapture::outLines() const { return splitLines(out_.str()); }
std::vector<std::string> ConsoleCapture::errLines() const { return splitLines(err_.str()); }

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line end: "a\r\nb" gives "a" and "b". Empty
        // text gives no lines, and a final line end adds no empty one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates parallel test programs, the counter separates folders within one,
    // and the random number avoids leftovers from an earlier process with the same id.
    path_ = std::filesystem::temp_directory_path() /
            ("vg-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

namespace {
// GLFW's last error on this thread as "GLFW error 0x10008: <its description>", or "" when none.
std::string lastGlfwError() {
    const char* description = nullptr;
    // Reading the error also clears it. The description belongs to GLFW, so it is copied into the
    // returned string at once.
    const int code = glfwGetError(&description);
    if (code == GLFW_NO_ERROR) return "";
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(code));
    return std::string("GLFW error ") + hex + ": " + (description ? description : "(no description)");
}
}  // namespace

void HiddenGlWindow::fail(const std::string& step, const std::string& reason) {
    const char* display = std::getenv("DISPLAY");
    error_ = "hidden GL window: " + step + " failed (DISPLAY=" + (display ? display : "unset") + "): " +
             (reason.empty() ? "no reason given" : reason);
    std::cerr << error_ << std::endl;
}

HiddenGlWindow::HiddenGlWindow(int width, int height) {
    glfwGetError(nullptr);  // an error left by an earlier window must not be blamed on this one
    if (!glfwInit()) {
        fail("glfwInit", lastGlfwError());
        return;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window_ = glfwCreateWindow(width, height, "test", nullptr, nullptr);
    if (!window_) {
        fail("glfwCreateWindow", lastGlfwError());
        return;
    }
    glfwMakeContextCurrent(window_);
    glewExperimental = GL_TRUE;
    if (const GLenum status = glewInit(); status != GLEW_OK) {
        // ok() looks only at window_, so a window whose GL functions did not load must be
        // destroyed and nulled here.
        glfwDestroyWindow(window_);
        window_ = nullptr;
        fail("glewInit", std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(status)));
        return;
    }
    glGetError();  // GLEW's probe may leave an error behind in a core context
}

HiddenGlWindow::~HiddenGlWindow() {
    if (window_) glfwDestroyWindow(window_);
}

std::filesystem::path sourceDir() { return VG_SOURCE_DIR; }
std::filesystem::path fixturesDir() { return sourceDir() / "tests/fixtures"; }
std::filesystem::path testOutputDir() { return VG_BINARY_DIR "/test-output"; }
