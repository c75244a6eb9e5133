/*
 * Picks one pad, reads its state and turns it into calls on the game, once a frame. pollGamepad
 * lists the pads present, followGamepads keeps or replaces the chosen one, and driveGamepad passes
 * its state through readGamepad, whose memory in app.pad carries what was held from one frame to
 * the next. Pausing, using the target and key presses take effect at once, while walk, look and
 * jump are left in app.pad.actions.
 */
#include "app/GamepadLink.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/InputCallbacks.h"
#include "app/PausedFrame.h"
#include "core/Console.h"

#include <algorithm>

std::vector<std::string> followGamepads(GamepadLink& link, const std::vector<std::pair<int, std::string>>& present) {
    std::vector<std::string> lines;
    const auto stillThere = std::find_if(present.begin(), present.end(),
                                         [&](const auto& pad) { return pad.first == link.joystick; });
    // Only the id is compared, so a followed pad 2 is kept when pad 0 is plugged in as well.
    if (link.joystick >= 0 && stillThere != present.end()) return lines;
    // When one pad goes and another is there, a single call returns both lines, this one first.
    if (link.joystick >= 0) lines.push_back("Gamepad disconnected: " + link.name);
    link.joystick = -1;
    link.name.clear();
    // The old pad's buttons must not count as held on the new one (nor on its return).
    link.memory = GamepadMemory{};
    link.actions = GamepadActions{};
    if (!present.empty()) {
        link.joystick = present.front().first;
        link.name = present.front().second;
        lines.push_back("Gamepad connected: " + link.name);
    }
    return lines;
}

void pollGamepad(AppContext& app, float dt) {
    // A repeatable run takes its input from the script (or none) alone.
    if (!app.run.runOptions().scriptPath.empty() || app.options.runHeadless) return;
    std::vector<std::pair<int, std::string>> present;
    for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
        if (glfwJoystickIsGamepad(jid) != GLFW_TRUE) continue;
        const char* name = glfwGetGamepadName(jid);
        present.emplace_back(jid, name ? name : "unnamed gamepad");
    }
    for (const std::string& line : followGamepads(app.pad, present)) logOut(line);
    GLFWgamepadstate state{};
    if (app.pad.joystick < 0 || glfwGetGamepadState(app.pad.joystick, &state) != GLFW_TRUE) {
        // Without a reading, last frame's walk or turn must not carry on.
        app.pad.actions = GamepadActions{};
        return;
    }
    driveGamepad(app, state, dt);
}

void driveGamepad(AppContext& app, const GLFWgamepadstate& state, float dt) {
    GamepadTuning tuning;
    tuning.lookDegreesPerSecond = app.prefs.settings.stickSensitivity;
    tuning.invertY = app.prefs.settings.invertY;
    GamepadActions actions = readGamepad(state, dt, tuning, app.pad.memory);
    if (actions.used) app.pad.lastDevice = InputDevice::Gamepad;

    // Taken before Start acts: the press that pauses must not also reach the newly opened menu as
    // Backspace, which would resume at once.
    const bool inPlay = app.gameState == GameState::Playing && !app.session.paused;
    if (inPlay) {
        if (actions.pause) {
            pauseGame(app);
        } else if (actions.interact) {
            useTarget(app);
        }
    } else {
        // handleKey is called directly, because keyCallback would mark the keyboard as the last
        // device.
        if (app.window)
            for (const PadKey& key : actions.menuKeys) handleKey(app.window, key.key, key.action, 0);
    }
    if (app.window)
        for (int key : actions.volumeKeys) handleKey(app.window, key, GLFW_PRESS, 0);
    // Only a playing frame walks, looks or jumps, and only with the pad's actions of a frame in play.
    if (!inPlay || app.session.paused) {
        actions.walk = MovementKeys{};
        actions.yawDegrees = actions.pitchDegrees = 0.0f;
        actions.jump = false;
    }
    app.pad.actions = actions;
}
