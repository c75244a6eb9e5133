#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/InputCallbacks.h"
#include "app/RuntimeFlags.h"
#include "support/TestSupport.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace {

class InputCallbacks : public testing::Test {
protected:
    static void SetUpTestSuite() { window_ = new HiddenGlWindow(); }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(window_->ok());
        win = window_->window();
        flags = RuntimeFlags{};
        gameState = GameState::Playing;
        glfwSetWindowShouldClose(win, GLFW_FALSE);
        glfwSetInputMode(win, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        glfwSetWindowUserPointer(win, &app);
    }
    void TearDown() override {
        glfwSetWindowUserPointer(win, nullptr);
        gameState = GameState::Loading;
        flags = RuntimeFlags{};
    }

    void press(int key, int mods = 0) { keyCallback(win, key, 0, GLFW_PRESS, mods); }
    bool closeRequested() const { return glfwWindowShouldClose(win) == GLFW_TRUE; }
    int cursorMode() const { return glfwGetInputMode(win, GLFW_CURSOR); }

    static HiddenGlWindow* window_;
    GLFWwindow* win = nullptr;
    AppContext app;
};
HiddenGlWindow* InputCallbacks::window_ = nullptr;

TEST_F(InputCallbacks, LoadingIgnoresEveryKey) {
    gameState = GameState::Loading;
    ConsoleCapture console;
    for (int key : {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER, GLFW_KEY_2, GLFW_KEY_F3}) press(key);
    EXPECT_FALSE(closeRequested());
    EXPECT_EQ(gameState, GameState::Loading);
    EXPECT_EQ(app.session.difficulty, Difficulty::Normal);
    EXPECT_FALSE(flags.debugMode);
    EXPECT_EQ(console.out(), "");
}

TEST_F(InputCallbacks, StartScreenChoosesDifficultyAndStarts) {
    gameState = GameState::StartScreen;
    app.session.deathTurn.begin({0, 0}, {90, 0});
    ConsoleCapture console;
    press(GLFW_KEY_3);
    press(GLFW_KEY_2);
    EXPECT_EQ(app.session.difficulty, Difficulty::Hard);
    press(GLFW_KEY_F3);  // not a start-screen key
    EXPECT_FALSE(flags.debugMode);
    press(GLFW_KEY_KP_ENTER);
    EXPECT_EQ(gameState, GameState::Playing);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_DISABLED);
    EXPECT_FALSE(app.session.deathTurn.active());
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{"Selected difficulty: Extreme", "Selected difficulty: Hard"}));
}

TEST_F(InputCallbacks, EscapeClosesOnStartPlayingAndEnded) {
    for (GameState s : {GameState::StartScreen, GameState::Playing, GameState::Ended}) {
        gameState = s;
        glfwSetWindowShouldClose(win, GLFW_FALSE);
        press(GLFW_KEY_ESCAPE);
        EXPECT_TRUE(closeRequested()) << static_cast<int>(s);
    }
}

TEST_F(InputCallbacks, EndedOnlyHandlesEscape) {
    gameState = GameState::Ended;
    press(GLFW_KEY_F3);
    press(GLFW_KEY_O);
    EXPECT_FALSE(flags.debugMode);
    EXPECT_TRUE(flags.outlines);
}

TEST_F(InputCallbacks, ReleaseIsIgnoredRepeatActs) {
    keyCallback(win, GLFW_KEY_F3, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(flags.debugMode);
    keyCallback(win, GLFW_KEY_F3, 0, GLFW_REPEAT, 0);
    EXPECT_TRUE(flags.debugMode);
}

TEST_F(InputCallbacks, DebugTogglesNeedDebugMode) {
    struct Toggle {
        int key;
        bool RuntimeFlags::*field;
    };
    const Toggle toggles[] = {
        {GLFW_KEY_F1, &RuntimeFlags::wireframe},        {GLFW_KEY_F8, &RuntimeFlags::frustumCulling},
        {GLFW_KEY_F, &RuntimeFlags::fogEnabled},        {GLFW_KEY_H, &RuntimeFlags::terrainWireframe},
        {GLFW_KEY_I, &RuntimeFlags::distortion},        {GLFW_KEY_L, &RuntimeFlags::showGrid},
        {GLFW_KEY_T, &RuntimeFlags::drawTexcoords},     {GLFW_KEY_U, &RuntimeFlags::drawNormals},
        {GLFW_KEY_F2, &RuntimeFlags::backfaceCulling},
    };
    for (const Toggle& t : toggles) {
        bool before = flags.*t.field;
        press(t.key);
        EXPECT_EQ(flags.*t.field, before) << "key " << t.key << " without debug mode";
    }
    press(GLFW_KEY_F3);
    ASSERT_TRUE(flags.debugMode);
    for (const Toggle& t : toggles) {
        bool before = flags.*t.field;
        press(t.key);
        EXPECT_EQ(flags.*t.field, !before) << "key " << t.key;
    }
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    press(GLFW_KEY_F2);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(InputCallbacks, FogAndSkyTunablesStayInRange) {
    flags.debugMode = true;
    press(GLFW_KEY_B);
    EXPECT_FLOAT_EQ(flags.fogStart, 1.5f);
    for (int i = 0; i < 60; ++i) press(GLFW_KEY_B);
    EXPECT_FLOAT_EQ(flags.fogStart, 23.5f);
    for (int i = 0; i < 60; ++i) press(GLFW_KEY_B, GLFW_MOD_SHIFT);
    EXPECT_FLOAT_EQ(flags.fogStart, 0.0f);

    for (int i = 0; i < 40; ++i) press(GLFW_KEY_G);
    EXPECT_FLOAT_EQ(flags.fogEnd, 50.0f);
    flags.fogEnd = 1.5f;
    flags.fogStart = 1.2f;
    press(GLFW_KEY_G, GLFW_MOD_SHIFT);
    EXPECT_FLOAT_EQ(flags.fogEnd, 1.0f);
    EXPECT_FLOAT_EQ(flags.fogStart, 0.0f);

    flags.skyboxFog = 0.95f;
    press(GLFW_KEY_V);
    EXPECT_FLOAT_EQ(flags.skyboxFog, 1.0f);
    flags.skyboxFog = 0.05f;
    press(GLFW_KEY_V, GLFW_MOD_SHIFT);
    EXPECT_FLOAT_EQ(flags.skyboxFog, 0.0f);
}

TEST_F(InputCallbacks, CameraModeSwitchesOutlinesAndCursor) {
    flags.debugMode = true;
    press(GLFW_KEY_O);
    EXPECT_FALSE(flags.outlines);
    press(GLFW_KEY_P);
    EXPECT_FALSE(flags.physicsCamera);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_NORMAL);
    press(GLFW_KEY_O);  // no outlines to toggle with the orbit camera
    EXPECT_FALSE(flags.outlines);
    press(GLFW_KEY_P);
    EXPECT_TRUE(flags.physicsCamera);
    EXPECT_TRUE(flags.outlines);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_DISABLED);
}

TEST_F(InputCallbacks, ScriptAndGloamerKeysAreSilentWithoutDebugMode) {
    ConsoleCapture console;
    for (int key : {GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F6, GLFW_KEY_F9, GLFW_KEY_J, GLFW_KEY_K}) press(key);
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

TEST_F(InputCallbacks, ScrollAndMouseButtonsOnlyWhilePlaying) {
    flags.physicsCamera = false;
    scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, 3.5f);
    for (int i = 0; i < 4; ++i) scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, -2.5f);  // no limit

    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_TRUE(app.loop.rightMouseDown);
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
    EXPECT_FALSE(app.loop.rightMouseDown);

    gameState = GameState::StartScreen;
    scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, -2.5f);
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_FALSE(app.loop.leftMouseDown);
}

TEST_F(InputCallbacks, ClickOnTheTargetLightsTheFlashAndThePowerTheStreetLamps) {
    const auto at = [](const glm::vec3& c, ObjectKind kind) {
        return SceneObject(glm::vec3(0.0f), 1.0f, glm::translate(glm::mat4(1.0f), c), kind);
    };
    sceneObjects = {at({1, 0, 1}, ObjectKind::Tree), at({-5, 2, 5}, ObjectKind::Key), at({5, 1, 5}, ObjectKind::PowerPlant)};
    gInventory = &app.session.inventory;
    app.session.progress = std::make_unique<GameProgress>();
    gGameProgress = app.session.progress.get();
    const auto click = [this](std::int32_t target) {
        app.session.targetIndex = target;
        mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    };

    // Outside play, and on an object that cannot be used, nothing lights.
    gameState = GameState::StartScreen;
    click(1);
    gameState = GameState::Playing;
    click(0);
    EXPECT_EQ(app.lights.pickupTimer, 0.0f);
    EXPECT_EQ(sceneObjects.size(), 3u);

    click(1);
    EXPECT_EQ(app.lights.pickupTimer, 0.5f);
    EXPECT_EQ(app.lights.pickupPosition, glm::vec3(-5, 2, 5));
    EXPECT_EQ(app.session.targetIndex, -1) << "the key left the list; the target is picked afresh";
    EXPECT_FALSE(app.lights.streetLampL.enabled);

    click(1);  // the power plant moved down to index 1
    EXPECT_TRUE(app.lights.streetLampL.enabled);
    EXPECT_EQ(app.lights.pickupPosition, glm::vec3(5, 1, 5));
    EXPECT_EQ(app.session.targetIndex, 1);

    sceneObjects.clear();
    gInventory = nullptr;
    gGameProgress = nullptr;
}

}  // namespace
