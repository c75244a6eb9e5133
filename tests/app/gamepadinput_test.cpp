/*
 * Checks how polled pad states become game actions, and which pad the game follows. GLFW reports
 * only what is held now, so readGamepad() compares each state with a GamepadMemory to tell presses
 * from holds and to time menu repeats. Tests of a single frame use once(), which starts from an
 * empty memory; tests of sequences pass one memory through their frames, so the order of those
 * frames is part of the test. followGamepads() is fed lists of the pads present, and its console
 * lines and chosen id are checked after each step.
 */
#include "app/GamepadInput.h"
#include "app/GamepadLink.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Keys = std::vector<PadKey>;

GLFWgamepadstate rest() {
    // Value initialization centres the sticks and leaves the buttons at 0, which is GLFW_RELEASE.
    GLFWgamepadstate state{};
    // Triggers rest at -1; nothing here reads them.
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return state;
}

// GLFW's y axis points down, so a negative y is the stick pushed up.
GLFWgamepadstate leftStick(float x, float y) {
    GLFWgamepadstate state = rest();
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = x;
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = y;
    return state;
}

GLFWgamepadstate rightStick(float x, float y) {
    GLFWgamepadstate state = rest();
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = x;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = y;
    return state;
}

// Takes GLFW button indices; buttons not named stay released.
GLFWgamepadstate buttons(std::initializer_list<int> held) {
    GLFWgamepadstate state = rest();
    for (int b : held) state.buttons[b] = GLFW_PRESS;
    return state;
}

// One frame from a fresh memory.
GamepadActions once(const GLFWgamepadstate& state, float dt = 1.0f / 60.0f, GamepadTuning tuning = {}) {
    // With nothing remembered, a button held in the state counts as just pressed.
    GamepadMemory memory;
    return readGamepad(state, dt, tuning, memory);
}

// The threshold of 0.5 applies to the stick's length and includes the value itself. (0.36, 0.36)
// has length 0.509 and walks, while (0.3, 0.3) has 0.424 and does not. The longer axis then picks
// the key, so (-0.7, 0.6) gives A.
TEST(GamepadInput, LeftStickHoldsTheMovementKeyOfItsMainDirectionPastTheThreshold) {
    struct Case {
        float x, y;
        const char* keys;  // of "WASD", "" for none
    } cases[] = {
        {0.0f, 0.0f, ""},     {0.0f, -0.49f, ""},   {0.0f, -0.5f, "W"},  {0.0f, 1.0f, "S"},
        {-0.8f, 0.0f, "A"},   {0.8f, 0.1f, "D"},    {0.3f, -0.9f, "W"},  {-0.7f, 0.6f, "A"},
        {0.36f, 0.36f, "S"},  // past the threshold only together; a tie goes to forward and back
        {0.3f, 0.3f, ""},
    };
    for (const Case& c : cases) {
        const MovementKeys walk = once(leftStick(c.x, c.y)).walk;
        // Collecting every held key in one string also shows that no second key is held beside the
        // expected one.
        std::string held;
        if (walk.forward) held += "W";
        if (walk.left) held += "A";
        if (walk.backward) held += "S";
        if (walk.right) held += "D";
        EXPECT_EQ(held, c.keys) << c.x << ", " << c.y;
    }
}

TEST(GamepadInput, RightStickTurnsAtItsRateOutsideTheDeadZone) {
    GamepadTuning tuning;
    // The rest of the travel is stretched over the full range: 0.6 gives (0.6 - 0.2) / (1 - 0.2) =
    // 0.5, and 0.5 * 120 degrees * 0.5 s = 30. The corner (1, 1) is cut to length 1, so each axis
    // gets 0.7071 * 60 = 42.4264. (0.15, -0.1) has length 0.18 and stays inside.
    tuning.deadZone = 0.2f;
    tuning.lookDegreesPerSecond = 120.0f;
    struct Case {
        float x, y;
        bool invert;
        float yaw, pitch;  // degrees over half a second
    } cases[] = {
        {0.0f, 0.0f, false, 0.0f, 0.0f},
        {0.15f, -0.1f, false, 0.0f, 0.0f},  // inside the dead zone: still
        {1.0f, 0.0f, false, 60.0f, 0.0f},   // full right: the whole rate
        {-1.0f, 0.0f, false, -60.0f, 0.0f},
        {0.0f, -1.0f, false, 0.0f, 60.0f},  // pushed up looks up
        {0.0f, -1.0f, true, 0.0f, -60.0f},  // unless inverted
        {0.6f, 0.0f, false, 30.0f, 0.0f},   // halfway from the dead zone's edge: half the rate
        {1.0f, 1.0f, false, 42.4264f, -42.4264f},  // a corner reading is no faster than full deflection
    };
    for (const Case& c : cases) {
        tuning.invertY = c.invert;
        const GamepadActions a = once(rightStick(c.x, c.y), 0.5f, tuning);
        EXPECT_NEAR(a.yawDegrees, c.yaw, 1e-3f) << c.x << ", " << c.y;
        EXPECT_NEAR(a.pitchDegrees, c.pitch, 1e-3f) << c.x << ", " << c.y;
    }
    // The turn follows the frame time and the player's sensitivity.
    tuning.invertY = false;
    tuning.lookDegreesPerSecond = 300.0f;
    // 300 degrees per second for 0.1 s.
    EXPECT_NEAR(once(rightStick(1.0f, 0.0f), 0.1f, tuning).yawDegrees, 30.0f, 1e-4f);
}

TEST(GamepadInput, ButtonsActOnThePressOnly) {
    // One memory runs through the whole table and into the jump checks after it, so moving or
    // removing a row changes what counts as a press in the next.
    GamepadMemory memory;
    const GamepadTuning tuning;
    const float dt = 1.0f / 60.0f;
    // Where two buttons are down, only the new one may act: B is still held when Back arrives, so
    // that frame gives Tab alone, and the left bumper is still held when the right one adds its
    // period key.
    struct Frame {
        GLFWgamepadstate state;
        bool interact, pause;
        Keys menu;
        std::vector<int> volume;
    } frames[] = {
        {buttons({GLFW_GAMEPAD_BUTTON_A}), true, false, {{GLFW_KEY_ENTER, GLFW_PRESS}}, {}},
        {buttons({GLFW_GAMEPAD_BUTTON_A}), false, false, {}, {}},  // held: nothing more
        {rest(), false, false, {}, {}},
        {buttons({GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_START}), true, true,
         {{GLFW_KEY_ENTER, GLFW_PRESS}, {GLFW_KEY_BACKSPACE, GLFW_PRESS}}, {}},
        {buttons({GLFW_GAMEPAD_BUTTON_B}), false, false, {{GLFW_KEY_BACKSPACE, GLFW_PRESS}}, {}},
        {buttons({GLFW_GAMEPAD_BUTTON_B, GLFW_GAMEPAD_BUTTON_BACK}), false, false, {{GLFW_KEY_TAB, GLFW_PRESS}}, {}},
        {buttons({GLFW_GAMEPAD_BUTTON_LEFT_BUMPER}), false, false, {}, {GLFW_KEY_COMMA}},
        {buttons({GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER}), false, false, {},
         {GLFW_KEY_PERIOD}},
        {buttons({}), false, false, {}, {}},
        {buttons({GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER}), false, false, {}, {GLFW_KEY_PERIOD}},
    };
    int index = 0;
    for (const Frame& f : frames) {
        // Each call also stores this frame's buttons in memory, so it must run exactly once per
        // row.
        const GamepadActions a = readGamepad(f.state, dt, tuning, memory);
        EXPECT_EQ(a.interact, f.interact) << "frame " << index;
        EXPECT_EQ(a.pause, f.pause) << "frame " << index;
        EXPECT_EQ(a.menuKeys, f.menu) << "frame " << index;
        EXPECT_EQ(a.volumeKeys, f.volume) << "frame " << index;
        ++index;
    }
    // X jumps while held, like Space.
    EXPECT_TRUE(readGamepad(buttons({GLFW_GAMEPAD_BUTTON_X}), dt, tuning, memory).jump);
    // The same state again is a hold, which ends a press action such as interact but not the jump.
    EXPECT_TRUE(readGamepad(buttons({GLFW_GAMEPAD_BUTTON_X}), dt, tuning, memory).jump);
}

TEST(GamepadInput, AHeldMenuDirectionRepeatsAfterADelay) {
    GamepadTuning tuning;
    tuning.repeatDelay = 0.5f;
    tuning.repeatInterval = 0.25f;
    GamepadMemory memory;
    // Delay, interval and frame time are all powers of two, so their sums are exact and the
    // repeats fall on definite frames.
    const float dt = 0.125f;
    const GLFWgamepadstate down = buttons({GLFW_GAMEPAD_BUTTON_DPAD_DOWN});
    // Frames at 0, 0.125, ... 0.875 s of holding: the press, then repeats at 0.5 and 0.75.
    std::vector<Keys> seen;
    for (int i = 0; i < 8; ++i) seen.push_back(readGamepad(down, dt, tuning, memory).menuKeys);
    const Keys none;
    const Keys repeat{{GLFW_KEY_DOWN, GLFW_REPEAT}};
    // The fifth frame is at 4 * 0.125 = 0.5 s and the seventh at 0.75 s. The first event is a
    // press and the later ones are repeats, as GLFW reports a held key.
    EXPECT_EQ(seen, (std::vector<Keys>{{{GLFW_KEY_DOWN, GLFW_PRESS}}, none, none, none, repeat, none, repeat, none}));

    // Another direction presses at once; the D-pad wins over the stick; letting go and pushing
    // again presses again.
    GLFWgamepadstate padAndStick = leftStick(0.0f, -1.0f);
    padAndStick.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] = GLFW_PRESS;
    EXPECT_EQ(readGamepad(padAndStick, dt, tuning, memory).menuKeys, (Keys{{GLFW_KEY_LEFT, GLFW_PRESS}}));
    // The stick was up in the previous frame too, but the D-pad hid it, so up counts as a new
    // direction now.
    EXPECT_EQ(readGamepad(leftStick(0.0f, -1.0f), dt, tuning, memory).menuKeys, (Keys{{GLFW_KEY_UP, GLFW_PRESS}}));
    // 0.55 would be enough to walk; the menu asks for a firmer push, which 0.7 below does meet.
    EXPECT_EQ(readGamepad(leftStick(0.0f, -0.55f), dt, tuning, memory).menuKeys, none)
        << "below the menu threshold the stick lets go";
    EXPECT_EQ(readGamepad(leftStick(0.0f, -0.7f), dt, tuning, memory).menuKeys, (Keys{{GLFW_KEY_UP, GLFW_PRESS}}));
    // From up straight to right, without passing the centre: the change alone is a press.
    EXPECT_EQ(readGamepad(leftStick(0.9f, 0.0f), dt, tuning, memory).menuKeys, (Keys{{GLFW_KEY_RIGHT, GLFW_PRESS}}));
}

TEST(GamepadInput, ThePadIsInUseWhenItActsNotWhenASticksDrifts) {
    EXPECT_FALSE(once(rest()).used);
    // Length 0.316, short of the walking threshold.
    EXPECT_FALSE(once(leftStick(0.3f, 0.1f)).used) << "a drifting left stick neither walks nor counts";
    // With the default tuning, 0.15 is inside the right stick's dead zone and 0.3 below is outside
    // it.
    EXPECT_FALSE(once(rightStick(0.15f, 0.0f)).used);
    EXPECT_TRUE(once(rightStick(0.3f, 0.0f)).used) << "it turns the view";
    EXPECT_TRUE(once(leftStick(0.0f, -0.8f)).used);
    EXPECT_TRUE(once(buttons({GLFW_GAMEPAD_BUTTON_Y})).used) << "any press, even of a button without a use";
    GamepadMemory memory;
    const GamepadTuning tuning;
    // Only fills the memory; the result that matters is the next call's, where the same button is
    // already down.
    readGamepad(buttons({GLFW_GAMEPAD_BUTTON_Y}), 0.1f, tuning, memory);
    EXPECT_FALSE(readGamepad(buttons({GLFW_GAMEPAD_BUTTON_Y}), 0.1f, tuning, memory).used) << "held is not a press";
}

TEST(GamepadLink, FollowsThePadPluggedInUntilItIsPulledOut) {
    using Present = std::vector<std::pair<int, std::string>>;
    using Lines = std::vector<std::string>;
    // Carries the followed pad from step to step, so each row builds on the one before.
    GamepadLink link;
    struct Step {
        // Joystick id and name of each pad plugged in at that step.
        Present present;
        Lines lines;
        // -1 means that no pad is followed.
        int followed;
    } steps[] = {
        {{}, {}, -1},
        {{{2, "Xbox Controller"}}, {"Gamepad connected: Xbox Controller"}, 2},
        {{{2, "Xbox Controller"}}, {}, 2},
        // A second pad on a lower id does not take over the one in use.
        {{{0, "PS4 Controller"}, {2, "Xbox Controller"}}, {}, 2},
        {{{0, "PS4 Controller"}}, {"Gamepad disconnected: Xbox Controller", "Gamepad connected: PS4 Controller"}, 0},
        {{}, {"Gamepad disconnected: PS4 Controller"}, -1},
        {{}, {}, -1},
    };
    int index = 0;
    for (const Step& s : steps) {
        // Has to come before the check of link.joystick, because this call updates it. When the
        // followed pad is swapped for another in one step, the lost pad is reported first, under
        // the name remembered from when it was connected, as the list no longer holds it.
        EXPECT_EQ(followGamepads(link, s.present), s.lines) << "step " << index;
        EXPECT_EQ(link.joystick, s.followed) << "step " << index;
        ++index;
    }

    // A new pad does not inherit the buttons the old one held.
    followGamepads(link, {{1, "Pad"}});
    // Plants a held A directly, as if pad 1 had gone away with the button down.
    link.memory.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    // Left in the memory, that A would make the new pad's first press look like a hold, and it
    // would do nothing.
    followGamepads(link, {{3, "Other pad"}});
    EXPECT_EQ(link.memory.buttons[GLFW_GAMEPAD_BUTTON_A], GLFW_RELEASE);
}

}  // namespace
