#pragma once
// Input scripts: a text file of timed events that drives the game as a player at the window would.
//
// One event per line: "<seconds> <verb> <arguments>", times counted in game time from the first
// frame and never going backwards; '#' starts a comment. Verbs:
//   press KEY / release KEY     key down / up (KEY: A-Z, 0-9, F1-F12, ENTER, KP_ENTER, ESCAPE,
//                               SPACE, LEFT_SHIFT, RIGHT_SHIFT, COMMA, PERIOD, ...)
//   tap KEY                     press and release in the same frame
//   hold KEY SECONDS            press now, release SECONDS later
//   cursor X Y                  move the cursor to window coordinates (X, Y)
//   mouse BUTTON press|release  BUTTON: left, right, middle
//   click BUTTON                press and release in the same frame
//   scroll DX DY                turn the scroll wheel
//   place X Z                   put the player on the terrain at (X, Z)
//   look YAW PITCH              set the view's yaw and pitch (degrees)
//   capture NAME                save the frame shown at that time beside the run's screenshot,
//                               as <screenshot name>_NAME.ppm and .png (NAME: letters, digits, _ - .)
//   quit                        close the window normally after that frame
#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Largest magnitudes a script may give: cursor and scroll values (window pixels and wheel steps),
// place coordinates (the terrain spans -100 to 100), look angles (degrees).
constexpr double kScriptCursorLimit = 1'000'000.0;
constexpr double kScriptPlaceLimit = 100.0;
constexpr double kScriptAngleLimit = 36'000.0;

enum class ScriptAction { Key, MouseButton, Cursor, Scroll, PlacePlayer, SetView, Capture, Quit };

struct ScriptEvent {
    double time = 0.0;
    ScriptAction action = ScriptAction::Key;
    int code = 0;          // GLFW key or mouse button
    bool press = false;    // key and mouse-button events: press, else release
    double x = 0.0;        // cursor x, scroll dx, place x, yaw
    double y = 0.0;        // cursor y, scroll dy, place z, pitch
    std::string name;      // capture name
    int line = 0;          // line in the script file
};

struct ScriptParseResult {
    // In the order they fire: by time, file order among equal times.
    std::vector<ScriptEvent> events;
    // Empty when the script is usable; else "<file>:<line>: <reason>".
    std::string error;
};

// Parses a script; `fileName` only names the file in the error line.
ScriptParseResult parseRunScript(std::istream& in, const std::string& fileName);
// Largest script file read (bytes): hours of scripted input fit many times over.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

// Reads and parses the file at `path`; an unreadable file, anything but a regular file and a
// file larger than kMaxScriptBytes are errors too.
ScriptParseResult loadRunScript(const std::string& path);

// GLFW key for a script key name (case-insensitive), GLFW button for "left"/"right"/"middle".
std::optional<int> scriptKeyCode(const std::string& name);
std::optional<int> scriptMouseButton(const std::string& name);

// Where the events go. In the game these are the window's own callbacks and the game's operations.
struct ScriptInputTarget {
    std::function<void(int key, int action, int mods)> key;
    std::function<void(int button, int action, int mods)> mouseButton;
    std::function<void(double x, double y)> cursor;
    std::function<void(double dx, double dy)> scroll;
    std::function<void(float x, float z)> placePlayer;
    std::function<void(float yaw, float pitch)> setView;
};

// Plays a parsed script against game time and keeps the input state it implies (held keys, cursor).
class RunScriptPlayer {
public:
    explicit RunScriptPlayer(std::vector<ScriptEvent> events);

    // Delivers every input event due at or before `now` (seconds of game time), in order.
    void dispatchInput(double now, const ScriptInputTarget& target);
    // Names of the captures due at or before `now`, each returned once.
    std::vector<std::string> takeCaptures(double now);
    // True once a quit event is due.
    bool quitDue(double now) const;

    bool keyHeld(int key) const { return held_.count(key) != 0; }
    // The scripted cursor; (0, 0) until the script moves it.
    double cursorX() const { return cursorX_; }
    double cursorY() const { return cursorY_; }
    // GLFW modifier bits of the held Shift, Control and Alt keys.
    int modifiers() const;
    bool finished() const;

private:
    std::vector<ScriptEvent> input_;
    std::vector<ScriptEvent> afterFrame_;
    std::size_t nextInput_ = 0;
    std::size_t nextAfterFrame_ = 0;
    std::optional<double> quitTime_;
    std::set<int> held_;
    double cursorX_ = 0.0;
    double cursorY_ = 0.0;
};
