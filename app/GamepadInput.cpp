#include "app/GamepadInput.h"

#include <algorithm>
#include <cmath>

namespace {

struct Stick {
    float x = 0.0f;
    float y = 0.0f;  // GLFW's sticks read negative when pushed up
    float length() const { return std::sqrt(x * x + y * y); }
};

Stick stick(const GLFWgamepadstate& state, int xAxis, int yAxis) {
    return {state.axes[xAxis], state.axes[yAxis]};
}

bool held(const GLFWgamepadstate& state, int button) { return state.buttons[button] == GLFW_PRESS; }

bool pressed(const GLFWgamepadstate& state, const GamepadMemory& memory, int button) {
    return held(state, button) && memory.buttons[static_cast<std::size_t>(button)] != GLFW_PRESS;
}

// Outside the dead zone the deflection is rescaled to run from 0 at its edge to 1 at full
// deflection, so the view starts turning slowly instead of jumping to the dead zone's speed.
Stick outsideDeadZone(Stick s, float deadZone) {
    const float length = s.length();
    if (length <= deadZone) return {};
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return {s.x / length * scaled, s.y / length * scaled};
}

// The arrow key of the stick's main direction once it is pushed past `threshold`; 0 for none.
int stickArrow(Stick s, float threshold) {
    if (s.length() < threshold) return 0;
    if (std::abs(s.x) > std::abs(s.y)) return s.x > 0.0f ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT;
    return s.y > 0.0f ? GLFW_KEY_DOWN : GLFW_KEY_UP;
}

// The D-pad wins over the stick; of two D-pad buttons the first of up, down, left, right.
int menuArrow(const GLFWgamepadstate& state, Stick left, float threshold) {
    if (held(state, GLFW_GAMEPAD_BUTTON_DPAD_UP)) return GLFW_KEY_UP;
    if (held(state, GLFW_GAMEPAD_BUTTON_DPAD_DOWN)) return GLFW_KEY_DOWN;
    if (held(state, GLFW_GAMEPAD_BUTTON_DPAD_LEFT)) return GLFW_KEY_LEFT;
    if (held(state, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT)) return GLFW_KEY_RIGHT;
    return stickArrow(left, threshold);
}

// A new direction presses its arrow; one held on repeats (at most once a frame).
void menuArrowKeys(int arrow, float dt, const GamepadTuning& tuning, GamepadMemory& memory,
                   std::vector<PadKey>& keys) {
    if (arrow != memory.menuKey) {
        memory.menuKey = arrow;
        memory.menuHeldSeconds = 0.0f;
        memory.nextRepeatSeconds = tuning.repeatDelay;
        if (arrow != 0) keys.push_back({arrow, GLFW_PRESS});
        return;
    }
    if (arrow == 0) return;
    memory.menuHeldSeconds += dt;
    if (memory.menuHeldSeconds >= memory.nextRepeatSeconds) {
        keys.push_back({arrow, GLFW_REPEAT});
        memory.nextRepeatSeconds = memory.menuHeldSeconds + tuning.repeatInterval;
    }
}

}  // namespace

GamepadActions readGamepad(const GLFWgamepadstate& state, float dt, const GamepadTuning& tuning,
                           GamepadMemory& memory) {
    GamepadActions actions;
    const Stick left = stick(state, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y);
    const Stick right = stick(state, GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y);

    switch (stickArrow(left, tuning.walkThreshold)) {
        case GLFW_KEY_UP: actions.walk.forward = true; break;
        case GLFW_KEY_DOWN: actions.walk.backward = true; break;
        case GLFW_KEY_LEFT: actions.walk.left = true; break;
        case GLFW_KEY_RIGHT: actions.walk.right = true; break;
        default: break;
    }
    const Stick look = outsideDeadZone(right, tuning.deadZone);
    const float turn = tuning.lookDegreesPerSecond * dt;
    actions.yawDegrees = look.x * turn;
    actions.pitchDegrees = (tuning.invertY ? look.y : -look.y) * turn;
    actions.jump = held(state, GLFW_GAMEPAD_BUTTON_X);
    actions.interact = pressed(state, memory, GLFW_GAMEPAD_BUTTON_A);
    actions.pause = pressed(state, memory, GLFW_GAMEPAD_BUTTON_START);

    menuArrowKeys(menuArrow(state, left, tuning.menuThreshold), dt, tuning, memory, actions.menuKeys);
    if (pressed(state, memory, GLFW_GAMEPAD_BUTTON_A)) actions.menuKeys.push_back({GLFW_KEY_ENTER, GLFW_PRESS});
    if (pressed(state, memory, GLFW_GAMEPAD_BUTTON_B) || pressed(state, memory, GLFW_GAMEPAD_BUTTON_START))
        actions.menuKeys.push_back({GLFW_KEY_BACKSPACE, GLFW_PRESS});
    if (pressed(state, memory, GLFW_GAMEPAD_BUTTON_BACK)) actions.menuKeys.push_back({GLFW_KEY_TAB, GLFW_PRESS});

    if (pressed(state, memory, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER)) actions.volumeKeys.push_back(GLFW_KEY_COMMA);
    if (pressed(state, memory, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER)) actions.volumeKeys.push_back(GLFW_KEY_PERIOD);

    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b) actions.used = actions.used || pressed(state, memory, b);
    // A stick counts when it walks or turns the view: one that drifts a little does not take the
    // prompts from the keyboard.
    actions.used = actions.used || actions.walk.any() || look.length() > 0.0f;

    std::copy(std::begin(state.buttons), std::end(state.buttons), memory.buttons.begin());
    return actions;
}
