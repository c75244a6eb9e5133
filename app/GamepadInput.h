#pragma once
// What the gamepad asks of the game in one frame, worked out from GLFW's remapped gamepad state
// (its built-in mappings give every known pad an Xbox-like layout) and what the pad held the frame
// before. Plain code: tests feed it made-up states.
//
// In play the left stick walks (thresholded: it holds the W A S D key of its main direction, the
// movement the keys drive), the right stick looks, A interacts, X jumps, Start pauses. In menus the
// pad stands in for keys: D-pad and left stick are the arrows, A is Enter, B and Start are
// Backspace (back), the Back button is Tab. The bumpers are `,` and `.` everywhere.
#include "app/FixedSteps.h"
#include "render/gl.h"

#include <array>
#include <vector>

struct GamepadTuning {
    // Stick deflection (0 to 1) below which a stick is at rest: worn sticks never read 0.
    float deadZone = 0.2f;
    // Left-stick deflection that holds a movement key in play, and an arrow key in menus.
    float walkThreshold = 0.5f;
    float menuThreshold = 0.6f;
    // The right stick at full deflection turns the view this fast.
    float lookDegreesPerSecond = 120.0f;
    // Pushing the right stick up looks down (the player's invert-Y choice).
    bool invertY = false;
    // A direction held in a menu repeats after repeatDelay, then every repeatInterval (seconds).
    float repeatDelay = 0.4f;
    float repeatInterval = 0.15f;
};

// What the pad held at the end of the last frame: buttons for the presses, the menu direction held
// and its repeat clock.
struct GamepadMemory {
    std::array<unsigned char, GLFW_GAMEPAD_BUTTON_LAST + 1> buttons{};
    int menuKey = 0;  // the arrow key held, 0 for none
    float menuHeldSeconds = 0.0f;
    float nextRepeatSeconds = 0.0f;
};

// A key the pad stands for this frame: GLFW_PRESS on the button's press, GLFW_REPEAT while an arrow
// is held.
struct PadKey {
    int key = 0;
    int action = GLFW_PRESS;
    bool operator==(const PadKey& other) const { return key == other.key && action == other.action; }
};

struct GamepadActions {
    // Play: the left stick as held movement keys, the right stick's turn this frame (degrees: yaw
    // positive to the right, pitch positive up), X held, A and Start pressed this frame.
    MovementKeys walk;
    float yawDegrees = 0.0f;
    float pitchDegrees = 0.0f;
    bool jump = false;
    bool interact = false;
    bool pause = false;
    // Menus: the keys the pad stands for, in the order arrows, Enter, Backspace, Tab.
    std::vector<PadKey> menuKeys;
    // Everywhere: GLFW_KEY_COMMA (left bumper) and GLFW_KEY_PERIOD (right bumper), as pressed.
    std::vector<int> volumeKeys;
    // A button went down, or a stick walks or turns the view: the pad is the device in use.
    bool used = false;
};

// One frame of the pad: the state now, the frame time, and the memory of the last frame (updated).
GamepadActions readGamepad(const GLFWgamepadstate& state, float dt, const GamepadTuning& tuning,
                           GamepadMemory& memory);
