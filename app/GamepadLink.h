#pragma once
// The gamepad in the running game: which pad is followed (the first GLFW knows a gamepad mapping
// for, picked up when plugged in while running), its state read once a frame in the update, and
// what it does there. What a state means is app/GamepadInput; this is the glue. A scripted or
// headless run ignores every pad, so its input stays the script's alone.
#include "app/GamepadInput.h"
#include "hud/HudView.h"

#include <string>
#include <utility>
#include <vector>

struct AppContext;

struct GamepadLink {
    // The GLFW joystick id of the pad followed, -1 for none, and its gamepad name.
    int joystick = -1;
    std::string name;
    GamepadMemory memory;
    // This frame's actions; the playing frame's walk, look and jump read them.
    GamepadActions actions;
    // The device the player used last: the HUD's prompts name its buttons.
    InputDevice lastDevice = InputDevice::KeyboardMouse;
};

// The gamepads present now (joystick id and name, in id order): keeps following the pad while it
// is present, else takes the first present one. Returns the console lines for it
// ("Gamepad disconnected: NAME", "Gamepad connected: NAME"); a change of pad forgets what the old
// one held.
std::vector<std::string> followGamepads(GamepadLink& link, const std::vector<std::pair<int, std::string>>& present);

// Once a frame before the state's update: follows the pads plugged in or out (printing the lines),
// reads the one followed and acts on it (driveGamepad). Nothing in a scripted or headless run.
void pollGamepad(AppContext& app, float dt);

// This frame's pad state acted on. In play: Start pauses, A uses the target as the left click does,
// the walk, look and jump are kept for the playing frame. Elsewhere (start screen, pause menu, end
// pictures) the pad's keys go through the key handling the keyboard uses. The bumpers are the
// volume keys in every state. Marks the pad as the last device when it was used.
void driveGamepad(AppContext& app, const GLFWgamepadstate& state, float dt);
