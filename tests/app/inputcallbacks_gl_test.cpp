/*
 * Feeds made-up key, mouse, scroll, cursor and focus events straight into the window callbacks and
 * checks what changes in the game state, the run flags, the menus and the console output. Nothing
 * runs the main loop here, so what a test sees comes from the callbacks alone. The same event
 * means different things depending on the game state, on whether the game is paused or the options
 * screen is open, and on debug mode, so a test sets those first and then sends the event. Two
 * tests also point process-wide globals at their own session and must clear them before they end.
 */
#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/InputCallbacks.h"
#include "app/RuntimeFlags.h"
#include "core/RandomSeed.h"
#include "support/TestSupport.h"
#include "GameWindowTest.h"
#include "world/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace {

// Puts the game in the playing state before each test; tests of other states overwrite
// app.gameState themselves.
class InputCallbacks : public GameWindowTest {
protected:
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before win is used. The cursor starts out normal so that a later switch to the disabled mode
    // is a visible change.
    void SetUp() override {
        GameWindowTest::SetUp();
        if (HasFatalFailure()) return;
        app.gameState = GameState::Playing;
        glfwSetInputMode(win, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    }

    // Sends a press and no release, with scancode 0. Tests that need a held or released key call
    // keyCallback directly with GLFW_REPEAT or GLFW_RELEASE.
    void press(int key, int mods = 0) { keyCallback(win, key, 0, GLFW_PRESS, mods); }
    bool closeRequested() const { return glfwWindowShouldClose(win) == GLFW_TRUE; }
    int cursorMode() const { return glfwGetInputMode(win, GLFW_CURSOR); }
};

// The four keys each do something in another state (close the window, start or restart, pick a
// difficulty, switch debug mode), so the checks after them would show any that got through while
// loading.
TEST_F(InputCallbacks, LoadingIgnoresEveryKey) {
    app.gameState = GameState::Loading;
    ConsoleCapture console;
    for (int key : {GLFW_KEY_ESCAPE, GLFW_KEY_ENTER, GLFW_KEY_2, GLFW_KEY_F3}) press(key);
    EXPECT_FALSE(closeRequested());
    EXPECT_EQ(app.gameState, GameState::Loading);
    EXPECT_EQ(app.session.difficulty, Difficulty::Normal);
    EXPECT_FALSE(flags.debugMode);
    EXPECT_EQ(console.out(), "");
}

TEST_F(InputCallbacks, StartScreenChoosesDifficultyAndStarts) {
    app.gameState = GameState::StartScreen;
    // Leaves a turn running, as after a death, so that the check below proves that starting a game
    // resets it.
    app.session.deathTurn.begin({0, 0}, {90, 0});
    ConsoleCapture console;
    press(GLFW_KEY_3);
    // The last choice wins: 3 picks Extreme, then 2 replaces it with Hard, and both choices are
    // printed.
    press(GLFW_KEY_2);
    EXPECT_EQ(app.session.difficulty, Difficulty::Hard);
    press(GLFW_KEY_F3);  // not a start-screen key
    EXPECT_FALSE(flags.debugMode);
    // The keypad Enter starts the game too, and play then takes the cursor.
    press(GLFW_KEY_KP_ENTER);
    EXPECT_EQ(app.gameState, GameState::Playing);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_DISABLED);
    EXPECT_FALSE(app.session.deathTurn.active());
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{"Selected difficulty: Extreme", "Selected difficulty: Hard"}));
}

TEST_F(InputCallbacks, EscapeClosesOnStartPlayingAndEnded) {
    for (GameState s : {GameState::StartScreen, GameState::Playing, GameState::Ended}) {
        app.gameState = s;
        // Cleared for each state, or the close request left by the first Esc would satisfy the
        // later checks.
        glfwSetWindowShouldClose(win, GLFW_FALSE);
        press(GLFW_KEY_ESCAPE);
        EXPECT_TRUE(closeRequested()) << static_cast<int>(s);
    }
}

TEST_F(InputCallbacks, EndedHandlesOnlyEscapeAndEnterWhichPlaysAgain) {
    app.gameState = GameState::Ended;
    // Both keys switch a flag while playing, O without debug mode and F3 always, so unchanged
    // flags show that the end picture swallows them.
    press(GLFW_KEY_F3);
    press(GLFW_KEY_O);
    EXPECT_FALSE(flags.debugMode);
    EXPECT_TRUE(flags.outlines);

    // A held Enter's repeats neither leave the end picture nor start the next game.
    keyCallback(win, GLFW_KEY_ENTER, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(app.gameState, GameState::Ended);
    // Marks the session with values unlike a new one: playing again must keep the chosen
    // difficulty but drop the locked controls, the collected key and the finished fade.
    app.session.difficulty = Difficulty::Hard;
    app.session.controlsLocked = true;
    app.session.inventory.add(ObjectKind::Key);
    app.loop.startFade = 1.0f;
    ConsoleCapture console;
    press(GLFW_KEY_KP_ENTER);
    EXPECT_EQ(app.gameState, GameState::StartScreen);
    ASSERT_FALSE(console.outLines().empty());
    // Only the first line is compared, because building the new world may print more after it.
    EXPECT_EQ(console.outLines().front(), "Play again: new world");
    EXPECT_EQ(app.session.difficulty, Difficulty::Hard);
    EXPECT_FALSE(app.session.controlsLocked);
    EXPECT_FALSE(app.session.inventory.has(ObjectKind::Key));
    EXPECT_FLOAT_EQ(app.loop.startFade, 0.0f);
    // The same held Enter that left the end picture must not run on through the start screen; only
    // a fresh press starts the game.
    keyCallback(win, GLFW_KEY_ENTER, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(app.gameState, GameState::StartScreen);
    press(GLFW_KEY_ENTER);
    EXPECT_EQ(app.gameState, GameState::Playing);
}

TEST_F(InputCallbacks, PPausesOutsideDebugModeAndTheMenuTakesTheKeys) {
    // Starts from the disabled cursor of normal play so that pausing has to free it. The target
    // index is an arbitrary marker, compared again after the menu has been used.
    glfwSetInputMode(win, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    app.session.targetIndex = 2;
    ConsoleCapture console;
    press(GLFW_KEY_P);
    ASSERT_TRUE(app.session.paused);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_NORMAL) << "the cursor points at the menu";
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Resume);

    // Play keys do nothing; the arrows move the choice; Options opens the options screen, and
    // Backspace comes back to the menu on that row.
    for (int key : {GLFW_KEY_F3, GLFW_KEY_O, GLFW_KEY_R}) press(key);
    // F3 would turn debug mode on and O would turn the outlines off if the keys reached the game.
    EXPECT_FALSE(flags.debugMode);
    EXPECT_TRUE(flags.outlines);
    press(GLFW_KEY_DOWN);
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Options);
    press(GLFW_KEY_ENTER);
    EXPECT_TRUE(app.optionsMenu.isOpen());
    EXPECT_EQ(app.optionsMenu.origin(), OptionsOrigin::PauseMenu);
    // P resumes from the pause menu, but not while the options screen lies over it.
    press(GLFW_KEY_P);  // the options screen has the keys
    EXPECT_TRUE(app.session.paused);
    press(GLFW_KEY_BACKSPACE);
    EXPECT_FALSE(app.optionsMenu.isOpen());
    EXPECT_TRUE(app.session.paused);
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Options);
    EXPECT_FALSE(closeRequested());
    // Backspace left the choice on Options, so one Up reaches Resume.
    press(GLFW_KEY_UP);
    press(GLFW_KEY_ENTER);
    EXPECT_FALSE(app.session.paused);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_DISABLED);

    // P again pauses, and P resumes; the menu opens on Resume each time.
    press(GLFW_KEY_P);
    // The last choice is not remembered from one pause to the next.
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Resume);
    press(GLFW_KEY_P);
    EXPECT_FALSE(app.session.paused);
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{"Game paused", "Options opened", "Options closed", "Game resumed",
                                        "Game paused", "Game resumed"}));
    EXPECT_EQ(app.session.targetIndex, 2) << "pausing changes nothing of the game";

    // Quit to desktop, and Esc, close the window.
    press(GLFW_KEY_P);
    // The menu wraps: Up from Resume, the first row, lands on Quit, the last.
    press(GLFW_KEY_UP);
    press(GLFW_KEY_KP_ENTER);
    EXPECT_TRUE(closeRequested());
    // The request from the Quit row is withdrawn so that Esc has to make its own.
    glfwSetWindowShouldClose(win, GLFW_FALSE);
    press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(closeRequested());

    // In debug mode P is the orbit camera, and nothing pauses outside play.
    app.session.paused = false;
    // Debug mode gives P another meaning: it switches the physics camera off, and the game goes on
    // unpaused.
    flags.debugMode = true;
    press(GLFW_KEY_P);
    EXPECT_FALSE(app.session.paused);
    EXPECT_FALSE(flags.physicsCamera);
    flags.debugMode = false;
    for (GameState s : {GameState::StartScreen, GameState::Ended}) {
        app.gameState = s;
        press(GLFW_KEY_P);
        EXPECT_FALSE(app.session.paused) << static_cast<int>(s);
    }
}

TEST_F(InputCallbacks, OverThePauseMenuTheMousePointsAndClicksRows) {
    // Rows are placed relative to the middle of the window, so its size fixes which pixels hit
    // them. With a height of 600 the middle is y = 300, and the point used for Quit is 300 * 1.22
    // = 366.
    app.settings.width = 800;
    app.settings.height = 600;
    // A global pointer into this test's session, set back to null at the end so that later tests
    // do not follow it.
    gInventory = &app.session.inventory;
    app.session.progress = std::make_unique<GameProgress>();
    press(GLFW_KEY_P);
    ASSERT_TRUE(app.session.paused);
    // The Quit row: 0.14 to 0.31 below the middle, across the middle of the window.
    cursorPositionCallback(win, 400.0, 300.0 * (1.0 + 0.22));
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Quit);
    // Off the rows the choice stays.
    cursorPositionCallback(win, 20.0, 20.0);
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Quit);
    // Scrolling and clicking outside the rows change nothing.
    flags.physicsCamera = false;
    // With the orbit camera a scroll changes the distance during play, so the default value shows
    // that the pause stops it.
    scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, RuntimeFlags{}.orbitDistance);
    flags.physicsCamera = true;
    // Quit is still the selected row, but the pointer is at (20, 20): a click acts on the row
    // under the pointer, not on the selection. It is not recorded as a held button for the game
    // either.
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_TRUE(app.session.paused);
    EXPECT_FALSE(app.loop.leftMouseDown);
    // A click on Resume resumes.
    cursorPositionCallback(win, 400.0, 300.0 * (1.0 - 0.11));
    // The row is 300 * 0.89 = 267 pixels down. Pointing selects it, and the click then acts like
    // Enter.
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_FALSE(app.session.paused);
    EXPECT_EQ(app.pauseMenu.selected(), PauseItem::Resume);
    gInventory = nullptr;
}

// Tab on the start screen opens the options screen over it: the arrows, Enter and the mouse change
// the player's settings (applied at once), Backspace goes back to the start screen, Esc still quits.
TEST_F(InputCallbacks, TabOpensOptionsWhoseKeysAndMouseChangeTheSettings) {
    app.gameState = GameState::StartScreen;
    app.settings.width = 800;
    app.settings.height = 800;
    // Untouched settings to measure from, so that the sensitivity check holds whatever the default
    // is.
    const PlayerSettings defaults;
    ConsoleCapture console;
    press(GLFW_KEY_TAB);
    ASSERT_TRUE(app.optionsMenu.isOpen());
    EXPECT_EQ(app.optionsMenu.origin(), OptionsOrigin::StartScreen);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_NORMAL);

    // Mouse sensitivity up twice (a held key repeats), invert Y switched by Enter; the start
    // screen's own keys do nothing meanwhile.
    press(GLFW_KEY_RIGHT);
    // A repeat acts on the arrows, so holding Right goes on raising the value: two steps of 0.01
    // in all.
    keyCallback(win, GLFW_KEY_RIGHT, 0, GLFW_REPEAT, 0);
    press(GLFW_KEY_2);
    EXPECT_EQ(app.session.difficulty, Difficulty::Normal);
    press(GLFW_KEY_DOWN);
    press(GLFW_KEY_ENTER);
    // A repeat of Enter is ignored; otherwise a held Enter would switch invert Y straight back.
    keyCallback(win, GLFW_KEY_ENTER, 0, GLFW_REPEAT, 0);
    EXPECT_EQ(app.gameState, GameState::StartScreen) << "Enter takes the row, it does not start";
    EXPECT_NEAR(app.prefs.settings.mouseSensitivity, defaults.mouseSensitivity + 0.02f, 1e-6f);
    EXPECT_TRUE(app.prefs.settings.invertY);

    // The brightness row (fourth, 0.44 to 0.34 above the middle): pointing chooses it, a click on
    // its left half lowers it, on its right half raises it.
    cursorPositionCallback(win, 200.0, 400.0 * (1.0 - 0.39));
    // The selection counts from 0, so the fourth row is 3. The point is at 400 * 0.61 = 244 pixels
    // down.
    EXPECT_EQ(app.optionsMenu.selected(), 3);
    // The press makes the change and the release adds none: one click is one step of 0.1, from 1
    // to 0.9.
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    EXPECT_NEAR(app.prefs.settings.brightness, 0.9f, 1e-6f);
    cursorPositionCallback(win, 600.0, 400.0 * (1.0 - 0.39));
    // Three presses on the right half: 0.9, 1.0, 1.1, 1.2.
    for (int i = 0; i < 3; ++i) mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_NEAR(app.prefs.settings.brightness, 1.2f, 1e-6f);
    // Off the panel the choice stays and a click does nothing.
    cursorPositionCallback(win, 5.0, 5.0);
    // The point is in the left half of the window, so this would lower the brightness if only the
    // horizontal position counted.
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_EQ(app.optionsMenu.selected(), 3);
    EXPECT_NEAR(app.prefs.settings.brightness, 1.2f, 1e-6f);

    press(GLFW_KEY_BACKSPACE);
    EXPECT_FALSE(app.optionsMenu.isOpen());
    EXPECT_EQ(app.gameState, GameState::StartScreen);
    // One line for each change made. The ignored Enter repeat, the swallowed 2 key, the releases
    // and the click off the panel leave no line.
    EXPECT_EQ(console.outLines(),
              (std::vector<std::string>{"Options opened", "Option: mouse_sensitivity = 0.11",
                                        "Option: mouse_sensitivity = 0.12", "Option: invert_y = true",
                                        "Option: brightness = 0.9", "Option: brightness = 1",
                                        "Option: brightness = 1.1", "Option: brightness = 1.2", "Options closed"}));

    // Up from the first row is Back; Esc quits from the options screen too.
    press(GLFW_KEY_TAB);
    // This list wraps as well, which puts Back one Up away from the first row.
    press(GLFW_KEY_UP);
    press(GLFW_KEY_KP_ENTER);
    EXPECT_FALSE(app.optionsMenu.isOpen());
    press(GLFW_KEY_TAB);
    press(GLFW_KEY_ESCAPE);
    EXPECT_TRUE(closeRequested());
    app.optionsMenu.close();
}

TEST_F(InputCallbacks, LosingTheFocusPausesOnlyAPlayingGame) {
    // Gaining the focus never pauses, so the game must still be running after this.
    windowFocusCallback(win, GLFW_TRUE);
    EXPECT_FALSE(app.session.paused);
    app.gameState = GameState::StartScreen;
    windowFocusCallback(win, GLFW_FALSE);
    EXPECT_FALSE(app.session.paused);
    app.gameState = GameState::Playing;
    windowFocusCallback(win, GLFW_FALSE);
    EXPECT_TRUE(app.session.paused);
    // Getting the focus back does not resume: the player does.
    windowFocusCallback(win, GLFW_TRUE);
    EXPECT_TRUE(app.session.paused);
}

TEST_F(InputCallbacks, AScriptedRunIsNotPausedByTheFocus) {
    TempDir dir;
    const std::string script = dir.write("walk.txt", "1 tap W\n").string();
    const char* argv[] = {"vesk-gloamer", "--script", script.c_str()};
    // The count covers the program name, the option and its value. The array holds a pointer into
    // script, so that string has to outlive the call.
    ASSERT_TRUE(app.run.setUpRun(3, argv));
    windowFocusCallback(win, GLFW_FALSE);
    EXPECT_FALSE(app.session.paused);
    // The run seed lives outside app, so it is cleared here to leave none behind for later tests.
    setRunSeed(std::nullopt);
}

TEST_F(InputCallbacks, ReleaseIsIgnoredRepeatActs) {
    keyCallback(win, GLFW_KEY_F3, 0, GLFW_RELEASE, 0);
    EXPECT_FALSE(flags.debugMode);
    // Unlike Enter, F3 acts on a repeat, so the flag is switched although no press came first.
    keyCallback(win, GLFW_KEY_F3, 0, GLFW_REPEAT, 0);
    EXPECT_TRUE(flags.debugMode);
}

TEST_F(InputCallbacks, DebugTogglesNeedDebugMode) {
    // Pairs a key with the flag it switches, as a pointer to member, so that one loop can read any
    // of the flags.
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
        // The value is read before each press, so the table does not depend on the defaults of the
        // flags.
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
    // The loop pressed F2 once in debug mode, which turned culling on in OpenGL and not just in
    // the flag. The next press must turn both off again.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    press(GLFW_KEY_F2);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(InputCallbacks, FogAndSkyTunablesStayInRange) {
    flags.debugMode = true;
    press(GLFW_KEY_B);
    EXPECT_FLOAT_EQ(flags.fogStart, 1.5f);
    // More presses than the range needs, so the value comes to rest on its limit: 23.5 going up,
    // then 0 with Shift.
    for (int i = 0; i < 60; ++i) press(GLFW_KEY_B);
    EXPECT_FLOAT_EQ(flags.fogStart, 23.5f);
    for (int i = 0; i < 60; ++i) press(GLFW_KEY_B, GLFW_MOD_SHIFT);
    EXPECT_FLOAT_EQ(flags.fogStart, 0.0f);

    for (int i = 0; i < 40; ++i) press(GLFW_KEY_G);
    EXPECT_FLOAT_EQ(flags.fogEnd, 50.0f);
    flags.fogEnd = 1.5f;
    flags.fogStart = 1.2f;
    // Lowering the end from 1.5 to 1.0 would leave it below the start at 1.2, so the start has to
    // move as well and goes to 0.
    press(GLFW_KEY_G, GLFW_MOD_SHIFT);
    EXPECT_FLOAT_EQ(flags.fogEnd, 1.0f);
    EXPECT_FLOAT_EQ(flags.fogStart, 0.0f);

    // Begins just inside each limit, so that a single press must end exactly on 1 or 0 and not
    // beyond.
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
    // Going back to the physics camera turns the outlines on even though O had switched them off
    // before, and takes the cursor again.
    press(GLFW_KEY_P);
    EXPECT_TRUE(flags.physicsCamera);
    EXPECT_TRUE(flags.outlines);
    EXPECT_EQ(cursorMode(), GLFW_CURSOR_DISABLED);
}

TEST_F(InputCallbacks, ScriptAndGloamerKeysAreSilentWithoutDebugMode) {
    ConsoleCapture console;
    // Output is the evidence here: both streams must stay empty, so not even an error line may
    // appear.
    for (int key : {GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F6, GLFW_KEY_F9, GLFW_KEY_J, GLFW_KEY_K}) press(key);
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

TEST_F(InputCallbacks, ScrollAndMouseButtonsOnlyWhilePlaying) {
    flags.physicsCamera = false;
    // A scroll of 3 takes 1.5 off the distance, 0.5 for each unit. Four more take off 6, from 3.5
    // to -2.5.
    scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, 3.5f);
    for (int i = 0; i < 4; ++i) scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, -2.5f);  // no limit

    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, 0);
    EXPECT_TRUE(app.loop.rightMouseDown);
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, 0);
    EXPECT_FALSE(app.loop.rightMouseDown);

    // On the start screen neither event may reach the game, so the distance stays and the button
    // is not recorded as down.
    app.gameState = GameState::StartScreen;
    scrollCallback(win, 0.0, 3.0);
    EXPECT_FLOAT_EQ(flags.orbitDistance, -2.5f);
    mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
    EXPECT_FALSE(app.loop.leftMouseDown);
}

TEST_F(InputCallbacks, ClickOnTheTargetLightsTheFlashAndThePowerTheStreetLamps) {
    // The position goes into the matrix and the first argument stays zero; the pickup positions
    // checked below are the translations given here.
    const auto at = [](const glm::vec3& c, ObjectKind kind) {
        return SceneObject(glm::vec3(0.0f), 1.0f, glm::translate(glm::mat4(1.0f), c), kind);
    };
    // The order matters, since clicks name their target by index: 0 the tree, 1 the key, 2 the
    // power plant.
    app.sceneObjects = {at({1, 0, 1}, ObjectKind::Tree), at({-5, 2, 5}, ObjectKind::Key), at({5, 1, 5}, ObjectKind::PowerPlant)};
    gInventory = &app.session.inventory;
    app.session.progress = std::make_unique<GameProgress>();
    // A bare pointer to what app.session.progress owns, valid only while that object lives. Both
    // globals are cleared at the end of the test.
    gGameProgress = app.session.progress.get();
    // Sets the target by hand, in place of the frame update that would pick it, and then sends a
    // full click.
    const auto click = [this](std::int32_t target) {
        app.session.targetIndex = target;
        mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, 0);
        mouseButtonCallback(win, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, 0);
    };

    // Outside play, and on an object that cannot be used, nothing lights.
    app.gameState = GameState::StartScreen;
    // Aims at the key, which can be used, so only the state can be what stops this click.
    click(1);
    app.gameState = GameState::Playing;
    click(0);
    EXPECT_EQ(app.lights.pickupTimer, 0.0f);
    EXPECT_EQ(app.sceneObjects.size(), 3u);

    click(1);
    EXPECT_EQ(app.lights.pickupTimer, 0.5f);
    EXPECT_EQ(app.lights.pickupPosition, glm::vec3(-5, 2, 5));
    EXPECT_EQ(app.session.targetIndex, -1) << "the key left the list; the target is picked afresh";
    EXPECT_FALSE(app.lights.streetLampL.enabled);

    click(1);  // the power plant moved down to index 1
    EXPECT_TRUE(app.lights.streetLampL.enabled);
    EXPECT_EQ(app.lights.pickupPosition, glm::vec3(5, 1, 5));
    // The power plant is used but not taken, so it stays in the list and its index remains the
    // target.
    EXPECT_EQ(app.session.targetIndex, 1);

    app.sceneObjects.clear();
    gInventory = nullptr;
    gGameProgress = nullptr;
}

}  // namespace
