/*
 * Turns a script's text into a time-ordered list of events and plays that list against game time.
 * loadRunScript reads the file into memory and hands it to parseRunScript, which checks each
 * line's time, lets parseLine append the events, and sorts them at the end. RunScriptPlayer
 * depends on that order: it splits the list into input and captures and walks each with its own
 * index, which only moves forward. Its held keys and cursor change as events are dispatched, so
 * dispatchInput has to run before the state for that moment is asked for.
 */
#include "app/RunScript.h"

#include "app/RunOptions.h"
#include "render/gl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The table is built once, on the first call, and holds upper-case names only; scriptKeyCode
// converts its argument to match.
const std::map<std::string, int>& keyNames() {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> m{
            {"SPACE", GLFW_KEY_SPACE}, {"ENTER", GLFW_KEY_ENTER}, {"KP_ENTER", GLFW_KEY_KP_ENTER},
            {"ESCAPE", GLFW_KEY_ESCAPE}, {"TAB", GLFW_KEY_TAB}, {"BACKSPACE", GLFW_KEY_BACKSPACE},
            {"LEFT_SHIFT", GLFW_KEY_LEFT_SHIFT}, {"RIGHT_SHIFT", GLFW_KEY_RIGHT_SHIFT},
            {"LEFT_CONTROL", GLFW_KEY_LEFT_CONTROL}, {"RIGHT_CONTROL", GLFW_KEY_RIGHT_CONTROL},
            {"LEFT_ALT", GLFW_KEY_LEFT_ALT}, {"RIGHT_ALT", GLFW_KEY_RIGHT_ALT},
            {"COMMA", GLFW_KEY_COMMA}, {"PERIOD", GLFW_KEY_PERIOD}, {"MINUS", GLFW_KEY_MINUS},
            {"EQUAL", GLFW_KEY_EQUAL}, {"SLASH", GLFW_KEY_SLASH},
            {"UP", GLFW_KEY_UP}, {"DOWN", GLFW_KEY_DOWN}, {"LEFT", GLFW_KEY_LEFT}, {"RIGHT", GLFW_KEY_RIGHT},
        };
        // GLFW numbers the letters, the digits and the function keys consecutively, so an offset
        // is enough: "C" becomes GLFW_KEY_A + 2.
        for (char c = 'A'; c <= 'Z'; ++c) m[std::string(1, c)] = GLFW_KEY_A + (c - 'A');
        for (char c = '0'; c <= '9'; ++c) m[std::string(1, c)] = GLFW_KEY_0 + (c - '0');
        for (int f = 1; f <= 12; ++f) m["F" + std::to_string(f)] = GLFW_KEY_F1 + (f - 1);
        return m;
    }();
    return names;
}

std::string upper(std::string s) {
    // The cast to unsigned char matters: std::toupper is undefined for a negative char, which a
    // non-ASCII byte can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Parses one script line into zero, one or two events (hold, tap and click give two).
// Returns the reason when the line is malformed.
std::string parseLine(const std::vector<std::string>& words, double time, int line,
                      std::vector<ScriptEvent>& out) {
    // The caller guarantees at least a time and a verb in `words`. With fewer, the subtraction on
    // the next line would wrap around to a huge count.
    const std::string& verb = words[1];
    const std::size_t argCount = words.size() - 2;
    auto arg = [&](std::size_t i) -> const std::string& { return words[i + 2]; };
    // As in parseLine itself, an empty string means success. Each verb calls this before arg(),
    // which does not check its index.
    auto needArgs = [&](std::size_t n) -> std::string {
        if (argCount == n) return "";
        return "'" + verb + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") +
               ", got " + std::to_string(argCount);
    };
    auto number = [&](std::size_t i, double& v) -> std::string {
        auto parsed = parseNumber(arg(i));
        if (!parsed) return "bad number '" + arg(i) + "'";
        v = *parsed;
        return "";
    };
    ScriptEvent e;
    e.time = time;
    e.line = line;

    if (verb == "press" || verb == "release" || verb == "tap" || verb == "hold") {
        if (auto err = needArgs(verb == "hold" ? 2 : 1); !err.empty()) return err;
        auto key = scriptKeyCode(arg(0));
        if (!key) return "unknown key '" + arg(0) + "'";
        e.action = ScriptAction::Key;
        e.code = *key;
        // Press, tap and hold all begin with the key going down; the last two add their release
        // below.
        e.press = verb != "release";
        out.push_back(e);
        if (verb == "tap" || verb == "hold") {
            double duration = 0.0;
            if (verb == "hold") {
                // The press is already in `out` when a bad duration is found here. That is
                // harmless because parseRunScript discards all events on an error.
                if (auto err = number(1, duration); !err.empty()) return err;
                if (duration < 0.0) return "negative duration '" + arg(1) + "'";
            }
            e.press = false;
            // "2 hold W 1.5" presses at 2 and releases at 3.5. A tap keeps a duration of 0, so
            // both events share one time and the stable sort keeps the press first.
            e.time = time + duration;
            out.push_back(e);
        }
        return "";
    }
    if (verb == "mouse" || verb == "click") {
        if (auto err = needArgs(verb == "mouse" ? 2 : 1); !err.empty()) return err;
        auto button = scriptMouseButton(arg(0));
        if (!button) return "unknown mouse button '" + arg(0) + "'";
        e.action = ScriptAction::MouseButton;
        e.code = *button;
        // push_back copies the event, so one object serves for both halves of the click, with the
        // same time and only `press` changed.
        if (verb == "click") {
            e.press = true;
            out.push_back(e);
            e.press = false;
            out.push_back(e);
            return "";
        }
        // These two words are matched exactly, like the verbs, while key and button names ignore
        // case.
        if (arg(1) != "press" && arg(1) != "release") return "expected press or release, got '" + arg(1) + "'";
        e.press = arg(1) == "press";
        out.push_back(e);
        return "";
    }
    if (verb == "cursor" || verb == "scroll" || verb == "place" || verb == "look") {
        if (auto err = needArgs(2); !err.empty()) return err;
        if (auto err = number(0, e.x); !err.empty()) return err;
        if (auto err = number(1, e.y); !err.empty()) return err;
        // The cursor becomes whole pixels and the scroll a speed change; a place is a point on the terrain.
        const double limit = verb == "place" ? kScriptPlaceLimit : verb == "look" ? kScriptAngleLimit : kScriptCursorLimit;
        // The limits themselves are allowed: "place 100 -100" passes and "place 100.5 0" is
        // refused. Both values are checked, and the message quotes the text as written in the
        // script.
        for (std::size_t i = 0; i < 2; ++i) {
            const double v = i == 0 ? e.x : e.y;
            if (v < -limit || v > limit)
                return "'" + verb + "' value " + arg(i) + " is outside -" + std::to_string(std::lround(limit)) +
                       " to " + std::to_string(std::lround(limit));
        }
        e.action = verb == "cursor"  ? ScriptAction::Cursor
                   : verb == "scroll" ? ScriptAction::Scroll
                   : verb == "place"  ? ScriptAction::PlacePlayer
                                      : ScriptAction::SetView;
        out.push_back(e);
        return "";
    }
    if (verb == "capture") {
        if (auto err = needArgs(1); !err.empty()) return err;
        // The name becomes part of a file name beside the run's screenshot, never a path of its own.
        const std::string& name = arg(0);
        // The name cannot be empty, since it was split off at whitespace, so name[0] exists.
        // Refusing a leading dot rules out hidden files and "..", and the character set has no
        // path separator.
        if (name[0] == '.' || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                     "0123456789_-.") != std::string::npos)
            return "capture name '" + name + "' may hold only letters, digits, '_', '-' and '.'";
        e.action = ScriptAction::Capture;
        e.name = name;
        out.push_back(e);
        return "";
    }
    if (verb == "quit") {
        if (auto err = needArgs(0); !err.empty()) return err;
        e.action = ScriptAction::Quit;
        out.push_back(e);
        return "";
    }
    return "unknown verb '" + verb + "'";
}
}  // namespace

std::optional<int> scriptKeyCode(const std::string& name) {
    auto it = keyNames().find(upper(name));
    if (it == keyNames().end()) return std::nullopt;
    return it->second;
}

std::optional<int> scriptMouseButton(const std::string& name) {
    const std::string n = upper(name);
    if (n == "LEFT") return GLFW_MOUSE_BUTTON_LEFT;
    if (n == "RIGHT") return GLFW_MOUSE_BUTTON_RIGHT;
    if (n == "MIDDLE") return GLFW_MOUSE_BUTTON_MIDDLE;
    return std::nullopt;
}

ScriptParseResult parseRunScript(std::istream& in, const std::string& fileName) {
    ScriptParseResult result;
    std::string text;
    int lineNumber = 0;
    double lastTime = 0.0;
    while (std::getline(in, text)) {
        // Blank and comment lines are counted too, so the number in an error matches what an
        // editor shows.
        ++lineNumber;
        // The comment is cut before the split into words, so a '#' ends the line even in the
        // middle of a word.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        std::string reason;
        auto time = parseNumber(w[0]);
        if (!time) reason = "bad time '" + w[0] + "'";
        else if (*time < 0.0) reason = "negative time '" + w[0] + "'";
        else if (*time < lastTime) reason = "time " + w[0] + " is earlier than the line before";
        else if (w.size() < 2) reason = "missing verb after the time";
        else reason = parseLine(w, *time, lineNumber, result.events);
        if (!reason.empty()) {
            // A script is used whole or not at all: events from the earlier, valid lines go as
            // well.
            result.events.clear();
            result.error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return result;
        }
        // This is the line's own time, not the release time of a hold, so "1 hold W 5" may be
        // followed by "2 tap A" while W is still down.
        lastTime = *time;
    }
    // Hold releases land later than their line; file order decides among equal times.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return result;
}

ScriptParseResult loadRunScript(const std::string& path) {
    ScriptParseResult refused;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        refused.error = path + ":0: cannot open the script";
        return refused;
    }
    // Read through the descriptor that was checked: a folder, a device or a pipe is refused,
    // and no more than the cap is ever read, even from a file that grows meanwhile.
    const auto tooLarge = [&](long long bytes) {
        return path + ":0: " + std::to_string(bytes) + " bytes, more than a script may hold (" +
               std::to_string(kMaxScriptBytes) + ")";
    };
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refused.error = path + ":0: not a regular file";
    } else if (info.st_size > static_cast<off_t>(kMaxScriptBytes)) {
        refused.error = tooLarge(info.st_size);
    } else {
        char buffer[65536];
        ssize_t n = 0;
        // A file of exactly kMaxScriptBytes gets one more read, which returns 0 and lets it pass.
        // If that read brings more bytes, the loop ends and the size test below refuses the file.
        while (text.size() <= kMaxScriptBytes && (n = ::read(fd, buffer, sizeof buffer)) != 0) {
            // A read interrupted by a signal is tried again. Any other failure leaves the loop
            // with `n` negative, which is how the test after it tells an error from the end of the
            // file.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        if (n < 0) refused.error = path + ":0: cannot open the script";
        else if (text.size() > kMaxScriptBytes) refused.error = tooLarge(static_cast<long long>(text.size()));
    }
    ::close(fd);
    // Every outcome comes through here with the descriptor already closed, so a new early return
    // above would leak it.
    if (!refused.error.empty()) return refused;
    std::istringstream in(text);
    return parseRunScript(in, path);
}

// Expects events sorted by time, as parseRunScript returns them; each list keeps that order. The
// first quit met is therefore the earliest, and later ones are ignored.
RunScriptPlayer::RunScriptPlayer(std::vector<ScriptEvent> events) {
    for (auto& e : events) {
        if (e.action == ScriptAction::Quit) {
            if (!quitTime_) quitTime_ = e.time;
        } else if (e.action == ScriptAction::Capture) {
            afterFrame_.push_back(std::move(e));
        } else {
            input_.push_back(std::move(e));
        }
    }
}

// Derived from the held keys at each call, so a scripted click made while LEFT_SHIFT is held
// carries GLFW_MOD_SHIFT. Left and right keys set the same bit, which stays until both are up.
int RunScriptPlayer::modifiers() const {
    int mods = 0;
    if (keyHeld(GLFW_KEY_LEFT_SHIFT) || keyHeld(GLFW_KEY_RIGHT_SHIFT)) mods |= GLFW_MOD_SHIFT;
    if (keyHeld(GLFW_KEY_LEFT_CONTROL) || keyHeld(GLFW_KEY_RIGHT_CONTROL)) mods |= GLFW_MOD_CONTROL;
    if (keyHeld(GLFW_KEY_LEFT_ALT) || keyHeld(GLFW_KEY_RIGHT_ALT)) mods |= GLFW_MOD_ALT;
    return mods;
}

void RunScriptPlayer::dispatchInput(double now, const ScriptInputTarget& target) {
    // Catches up on everything due since the last call: with frames at 1.0 and 1.5, events at 1.1
    // and 1.4 both fire in the second frame, in script order.
    while (nextInput_ < input_.size() && input_[nextInput_].time <= now) {
        // The index moves on before any callback runs, so each event is delivered once. An event
        // whose target is unset is used up as well.
        const ScriptEvent& e = input_[nextInput_++];
        switch (e.action) {
        case ScriptAction::Key:
            // The held set changes first, so a callback that asks sees what a window would report.
            if (e.press) held_.insert(e.code);
            else held_.erase(e.code);
            if (target.key) target.key(e.code, e.press ? GLFW_PRESS : GLFW_RELEASE, modifiers());
            break;
        case ScriptAction::MouseButton:
            if (target.mouseButton) target.mouseButton(e.code, e.press ? GLFW_PRESS : GLFW_RELEASE, modifiers());
            break;
        case ScriptAction::Cursor:
            // Stored before the callback and even without one, so cursorX() and cursorY() agree
            // with the event being delivered.
            cursorX_ = e.x;
            cursorY_ = e.y;
            if (target.cursor) target.cursor(e.x, e.y);
            break;
        case ScriptAction::Scroll:
            if (target.scroll) target.scroll(e.x, e.y);
            break;
        case ScriptAction::PlacePlayer:
            if (target.placePlayer) target.placePlayer(static_cast<float>(e.x), static_cast<float>(e.y));
            break;
        case ScriptAction::SetView:
            if (target.setView) target.setView(static_cast<float>(e.x), static_cast<float>(e.y));
            break;
        // The constructor keeps these two out of input_; they are listed so that the switch covers
        // every action.
        case ScriptAction::Capture:
        case ScriptAction::Quit:
            break;
        }
    }
}

// Uses its own index, independent of dispatchInput. Several captures falling due in the same frame
// come back together, in script order.
std::vector<std::string> RunScriptPlayer::takeCaptures(double now) {
    std::vector<std::string> names;
    while (nextAfterFrame_ < afterFrame_.size() && afterFrame_[nextAfterFrame_].time <= now)
        names.push_back(afterFrame_[nextAfterFrame_++].name);
    return names;
}

// Nothing is used up here, so once due it stays true for every later time. Without a quit event it
// is false.
bool RunScriptPlayer::quitDue(double now) const { return quitTime_ && *quitTime_ <= now; }

// Covers input and captures only: a quit still to come does not count, and a script without either
// is finished from the start.
bool RunScriptPlayer::finished() const {
    return nextInput_ == input_.size() && nextAfterFrame_ == afterFrame_.size();
}
