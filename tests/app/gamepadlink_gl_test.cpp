#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/GamepadLink.h"
#include "app/HudWiring.h"
#include "app/InputCallbacks.h"
#include "app/RuntimeFlags.h"
#include "support/TestSupport.h"
#include "GameWindowTest.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The pad's frames driven with made-up states into a game on a hidden window: the same key
// handling as the keyboard's, so the console lines and the menus are the keyboard's.
class GamepadDrive : public GameWindowTest {
protected:
    void SetUp() override {
        GameWindowTest::SetUp();
        if (HasFatalFailure()) return;
        app.gameState = GameState::Playing;
    }

    static GLFWgamepadstate held(std::initializer_list<int> buttons, float leftX = 0.0f, float leftY = 0.0f,
                                 float rightX = 0.0f) {
        GLFWgamepadstate state{};
        for (int b : buttons) state.buttons[b] = GLFW_PRESS;
        state.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = leftX;
        state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = leftY;
        state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = rightX;
        return state;
    }
    void frame(const GLFWgamepadstate& state) { driveGamepad(app, state, 0.5f); }
    // Press and let go over two frames.
    void tap(int button) {
        frame(held({button}));
        frame(held({}));
    }
};

TEST_F(GamepadDrive, StartPausesAndTheMenuTakesThePadAsKeys) {
    ConsoleCapture console;
    EXPECT_EQ(hudViewOfGame(app).promptDevice, InputDevice::KeyboardMouse);
    tap(GLFW_GAMEPAD_BUTTON_START);
    ASSERT_TRUE(app.session.paused);
    EXPECT_EQ(app.pad.lastDevice, InputDevice::Gamepad);
    EXPECT_EQ(hudViewOfGame(app).promptDevice, InputDevice::Gamepad);

    // D-pad down chooses Options, the stick pushed up comes back to Resume, A takes it.
    tap(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Options);
    frame(held({}, 0.0f, -1.0f));
    frame(held({}));
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Resume);
    tap(GLFW_GAMEPAD_BUTTON_A);
    EXPECT_FALSE(app.session.paused);

    // Start again pauses, Start or B resumes.
    tap(GLFW_GAMEPAD_BUTTON_START);
    tap(GLFW_GAMEPAD_BUTTON_START);
    EXPECT_FALSE(app.session.paused);
    tap(GLFW_GAMEPAD_BUTTON_START);
    tap(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_FALSE(app.session.paused);
    EXPECT_EQ(console.outLines(), (std::vector<std::string>{"Game paused", "Game resumed", "Game paused",
                                                            "Game resumed", "Game paused", "Game resumed"}));

    // A key gives the prompts back to the keyboard; a drifting stick does not take them again.
    keyCallback(win, GLFW_KEY_O, 0, GLFW_PRESS, 0);
    EXPECT_EQ(hudViewOfGame(app).promptDevice, InputDevice::KeyboardMouse);
    frame(held({}, 0.1f, 0.1f));
    EXPECT_EQ(app.pad.lastDevice, InputDevice::KeyboardMouse);
    // Backspace resumes from the keyboard too.
    keyCallback(win, GLFW_KEY_P, 0, GLFW_PRESS, 0);
    keyCallback(win, GLFW_KEY_BACKSPACE, 0, GLFW_PRESS, 0);
    EXPECT_FALSE(app.session.paused);
}

TEST_F(GamepadDrive, InPlayAUsesTheTargetAndTheSticksWalkAndLook) {
    const auto at = [](const glm::vec3& c, ObjectKind kind) {
        return SceneObject(glm::vec3(0.0f), 1.0f, glm::translate(glm::mat4(1.0f), c), kind);
    };
    app.sceneObjects = {at({1, 0, 1}, ObjectKind::Tree), at({-5, 2, 5}, ObjectKind::Key)};
    gInventory = &app.session.inventory;
    app.session.progress = std::make_unique<GameProgress>();
    gGameProgress = app.session.progress.get();
    app.session.targetIndex = 1;
    app.prefs.settings.stickSensitivity = 90.0f;

    frame(held({GLFW_GAMEPAD_BUTTON_A}, 0.0f, -0.9f, 1.0f));
    EXPECT_TRUE(app.session.inventory.has(ObjectKind::Key)) << "A picked up the key the click would";
    EXPECT_EQ(app.lights.pickupTimer, 0.5f);
    EXPECT_TRUE(app.pad.actions.walk.forward);
    EXPECT_FLOAT_EQ(app.pad.actions.yawDegrees, 45.0f) << "90 degrees per second for half a second";
    EXPECT_FALSE(app.session.paused);
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Resume);

    // The bumpers are the volume keys: without audio they change nothing and print nothing.
    ConsoleCapture console;
    tap(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    EXPECT_EQ(console.out(), "");

    // Paused, the sticks neither walk nor look.
    tap(GLFW_GAMEPAD_BUTTON_START);
    frame(held({}, 0.0f, -0.9f, 1.0f));
    EXPECT_FALSE(app.pad.actions.walk.any());
    EXPECT_EQ(app.pad.actions.yawDegrees, 0.0f);

    app.sceneObjects.clear();
    gInventory = nullptr;
    gGameProgress = nullptr;
}

TEST_F(GamepadDrive, OnTheStartScreenTheDPadChoosesTheDifficultyAndAStarts) {
    app.gameState = GameState::StartScreen;
    ConsoleCapture console;
    tap(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    tap(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    tap(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);  // Extreme is the last
    tap(GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    EXPECT_EQ(app.session.difficulty, Difficulty::Hard);
    // A held over from the start screen neither uses a target nor walks in the game's first frame.
    frame(held({GLFW_GAMEPAD_BUTTON_A}, 0.0f, -0.9f));
    EXPECT_EQ(app.gameState, GameState::Playing);
    EXPECT_FALSE(app.pad.actions.walk.any());
    EXPECT_FALSE(app.session.paused);
    frame(held({GLFW_GAMEPAD_BUTTON_A}, 0.0f, -0.9f));
    EXPECT_TRUE(app.pad.actions.walk.forward);
    EXPECT_FALSE(app.pad.actions.interact);
    EXPECT_EQ(console.outLines(), (std::vector<std::string>{"Selected difficulty: Hard",
                                                            "Selected difficulty: Extreme",
                                                            "Selected difficulty: Hard"}));
}

}  // namespace
