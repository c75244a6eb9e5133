/*
 * Routes GLFW input to whatever the game is showing. registerInputCallbacks installs the
 * callbacks, which find the AppContext through the window's user pointer and do nothing without
 * it. Keys go from keyCallback to handleKey, which offers them to the fullscreen handling, then
 * the options screen, then the handler of the current state. The mouse button and cursor callbacks
 * check for the options screen, the state and the pause themselves, and share the cursor position
 * through app.loop. Debug and camera switches are kept in the global flags.
 */
#include "app/InputCallbacks.h"

#include "app/AppContext.h"
#include "core/Console.h"
#include "app/GameState.h"
#include "app/GamepadLink.h"
#include "app/OptionsFrame.h"
#include "app/PausedFrame.h"
#include "app/PlayAgain.h"
#include "app/RuntimeFlags.h"
#include "core/AssetPaths.h"
#include "audio/AudioManager.h"
#include "game/Gloamer.h"
#include "game/Interaction.h"
#include "game/JumpscareDirector.h"
#include "game/JumpscareLinks.h"
#include "hud/HudRenderer.h"
#include "physics/PhysXPlayerCamera.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

#include <algorithm>

namespace {
// GLFW's user pointer is null until it is set, so callers have to test the result.
AppContext* contextOf(GLFWwindow* window) { return static_cast<AppContext*>(glfwGetWindowUserPointer(window)); }

// Keys, mouse buttons and the wheel give the prompts back to the keyboard's wording. Cursor motion
// does not: freeing or capturing the cursor for the pause menu moves it by itself.
void noteKeyboardOrMouse(AppContext* app) {
    if (app) app->pad.lastDevice = InputDevice::KeyboardMouse;
}

// The session keeps the choice for startGame to read. The start screen is loaded again by the
// enum's number, so the order of the Difficulty values matters here.
void selectDifficulty(AppContext* app, Difficulty d) {
    if (app) app->session.difficulty = d;
    if (gHud) gHud->loadStartScreen(static_cast<int>(d));
    logOut(std::string("Selected difficulty: ") + difficultyName(d));
}

// Moves from the start screen into play, with the difficulty chosen there. A script that fails to
// load is only logged, and without an initialized Gloamer none is loaded; the game starts in
// either case.
void startGame(GLFWwindow* window, AppContext* app) {
    if (!app) return;
    app->gameState = GameState::Playing;
    if (app) app->session.start();
    const Difficulty difficulty = app ? app->session.difficulty : Difficulty::Normal;
    JumpscareDirector::playStartJumpscare(JumpscareLinks().audio());
    if (gGloamer && gGloamer->isInitialized()) {
        logOut(std::string("Starting game with ") + difficultyName(difficulty) + " difficulty");
        if (gGloamer->loadScript(assetPath(assetRoot + difficultyScript(difficulty))))
            logOut("Loaded gloamer script for selected difficulty");
        else
            logOut("Failed to load gloamer script for selected difficulty");
    }
    // In play, cursor motion turns the view, so the cursor is captured. The player's mouse
    // reference is reset after the capture, because the position GLFW reports can change with the
    // cursor mode.
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    if (gPlayer) gPlayer->resetMouseReference();
}

// Only Enter and Tab look at the action; the other keys act on repeats too.
void startScreenKey(GLFWwindow* window, AppContext* app, int key, int action) {
    switch (key) {
        case GLFW_KEY_1: selectDifficulty(app, Difficulty::Normal); break;
        case GLFW_KEY_2: selectDifficulty(app, Difficulty::Hard); break;
        case GLFW_KEY_3: selectDifficulty(app, Difficulty::Extreme); break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            // A held Enter repeats: it must not carry from the end picture straight into play.
            if (action == GLFW_PRESS) startGame(window, app);
            break;
        // Left and Right step through the difficulties (what a gamepad's D-pad has for 1, 2, 3).
        case GLFW_KEY_LEFT:
        case GLFW_KEY_RIGHT: {
            const int current = static_cast<int>(app ? app->session.difficulty : Difficulty::Normal);
            // The choice stops at both ends instead of wrapping: Left on Normal is clamped back to
            // Normal, next equals current, and nothing is reloaded or logged. This needs the
            // Difficulty values to be consecutive, with Normal lowest and Extreme highest.
            const int next = std::clamp(current + (key == GLFW_KEY_RIGHT ? 1 : -1),
                                        static_cast<int>(Difficulty::Normal), static_cast<int>(Difficulty::Extreme));
            if (next != current) selectDifficulty(app, static_cast<Difficulty>(next));
            break;
        }
        case GLFW_KEY_TAB:
            // Only a press opens the options, so a Tab still held when that screen closes does not
            // open it again.
            if (app && action == GLFW_PRESS) openOptions(*app, OptionsOrigin::StartScreen);
            break;
        case GLFW_KEY_ESCAPE: glfwSetWindowShouldClose(window, GLFW_TRUE); break;
        default: break;
    }
}

// The pause menu has the keys while it shows: arrows choose, Enter takes the row, P or Backspace
// resumes, Esc quits as it does in play.
void pausedKey(GLFWwindow* window, AppContext& app, int key) {
    // No action is passed in, so a repeat counts like a press and a held arrow keeps moving the
    // selection.
    switch (key) {
        case GLFW_KEY_UP: app.pauseMenu.move(-1); break;
        case GLFW_KEY_DOWN: app.pauseMenu.move(+1); break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: choosePauseItem(app, app.pauseMenu.selected()); break;
        case GLFW_KEY_P:
        case GLFW_KEY_BACKSPACE: resumeGame(app); break;
        case GLFW_KEY_ESCAPE: glfwSetWindowShouldClose(window, GLFW_TRUE); break;
        default: break;
    }
}

// The end pictures: Enter plays again, Esc quits.
void endedKey(GLFWwindow* window, AppContext* app, int key, int action) {
    if (key == GLFW_KEY_ESCAPE) glfwSetWindowShouldClose(window, GLFW_TRUE);
    // Enter needs a fresh press, so one held down since before the picture appeared does not skip
    // it.
    if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && action == GLFW_PRESS && app) playAgain(*app);
}

// The row under the cursor, if the window's size is known.
bool pauseItemUnderCursor(const AppContext& app, double x, double y, PauseItem& item) {
    float deviceX = 0.0f, deviceY = 0.0f;
    // The menu's rows are tested in device coordinates, while GLFW reports the cursor in window
    // coordinates, so the position is converted first.
    windowToDevice(x, y, app.settings.width, app.settings.height, deviceX, deviceY);
    return PauseMenu::itemAt(deviceX, deviceY, item);
}

// Switches between the physics camera and the orbit camera. The outlines are set to follow the
// mode, whatever the O key had made of them. The cursor is captured for the physics camera and set
// free for the orbit camera.
void toggleCameraMode(GLFWwindow* window) {
    flags.physicsCamera = !flags.physicsCamera;
    flags.outlines = flags.physicsCamera;
    glfwSetInputMode(window, GLFW_CURSOR, flags.physicsCamera ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    if (flags.physicsCamera && gPlayer) gPlayer->resetMouseReference();
}

// F4, F5, F6 load a difficulty's script into the running Gloamer; F9 reloads the current one.
void gloamerScriptKey(int key) {
    // Without an initialized Gloamer these keys do nothing and print nothing. The script keys
    // leave the session's difficulty as it was.
    if (!gGloamer || !gGloamer->isInitialized()) return;
    switch (key) {
        case GLFW_KEY_F4:
            logOut(gGloamer->loadScript(assetPath(assetRoot + "scripts/gloamer_normal.lua"))
                       ? "Loaded normal Gloamer script"
                       : "Failed to load normal Gloamer script");
            break;
        case GLFW_KEY_F5:
            logOut(gGloamer->loadScript(assetPath(assetRoot + "scripts/gloamer_hard.lua"))
                       ? "Loaded hard Gloamer script"
                       : "Failed to load hard Gloamer script");
            break;
        case GLFW_KEY_F6:
            logOut(gGloamer->loadScript(assetPath(assetRoot + "scripts/gloamer_extreme.lua"))
                       ? "Loaded EXTREME Gloamer script"
                       : "Failed to load extreme Gloamer script");
            break;
        case GLFW_KEY_F9:
            logOut(gGloamer->reloadScript() ? "Reloaded Gloamer script" : "Failed to reload Gloamer script");
            break;
        default: break;
    }
}

// J moves the Gloamer 2 units along +x, standing on the ground there.
void nudgeGloamer() {
    if (!gGloamer || !gGloamer->isInitialized()) return;
    glm::vec3 target = gGloamer->position() + glm::vec3(2.0f, 0.0f, 0.0f);
    // The height is looked up at the new place, not the old one: from x 10, z 4 it is the ground
    // at x 12, z 4. Without a terrain the Gloamer keeps its height.
    if (gTerrain) target.y = gTerrain->getHeightAt(target.x, target.z);
    gGloamer->moveTo(target);
}

// Keys that act only while debug mode is on.
void debugKey(GLFWwindow* window, int key, bool shift) {
    // Keys that playingKey finishes with a return never arrive here.
    switch (key) {
        case GLFW_KEY_F1: flags.wireframe = !flags.wireframe; break;
        case GLFW_KEY_F2:
            flags.backfaceCulling = !flags.backfaceCulling;
            // Culling is OpenGL state, so changing the flag alone would not switch it; this needs
            // the GL context to be current.
            if (flags.backfaceCulling) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
            break;
        case GLFW_KEY_F8: flags.frustumCulling = !flags.frustumCulling; break;
        case GLFW_KEY_F: flags.fogEnabled = !flags.fogEnabled; break;
        case GLFW_KEY_H: flags.terrainWireframe = !flags.terrainWireframe; break;
        case GLFW_KEY_I: flags.distortion = !flags.distortion; break;
        case GLFW_KEY_L: flags.showGrid = !flags.showGrid; break;
        case GLFW_KEY_T: flags.drawTexcoords = !flags.drawTexcoords; break;
        case GLFW_KEY_U: flags.drawNormals = !flags.drawNormals; break;
        case GLFW_KEY_P: toggleCameraMode(window); break;
        case GLFW_KEY_B:
            // Steps of 0.5, kept between 0 and half a unit below fogEnd so that the fog keeps some
            // depth. With fogEnd at 10, a start of 9.5 stays at 9.5.
            flags.fogStart = shift ? std::max(flags.fogStart - 0.5f, 0.0f)
                                   : std::min(flags.fogStart + 0.5f, flags.fogEnd - 0.5f);
            break;
        case GLFW_KEY_G:
            if (shift) {
                // The end never drops below 1, and the start is pushed down when the end reaches
                // it. With start 9.5 and end 10, Shift+G gives end 9, then start 8.
                flags.fogEnd = std::max(flags.fogEnd - 1.0f, 1.0f);
                if (flags.fogStart >= flags.fogEnd) flags.fogStart = std::max(flags.fogEnd - 1.0f, 0.0f);
            } else {
                // The far end stops at 50; the start is left alone.
                flags.fogEnd = std::min(flags.fogEnd + 1.0f, 50.0f);
            }
            break;
        case GLFW_KEY_V:
            // The amount moves in steps of 0.1 and stays within 0 to 1.
            flags.skyboxFog = shift ? std::max(flags.skyboxFog - 0.1f, 0.0f) : std::min(flags.skyboxFog + 0.1f, 1.0f);
            break;
        case GLFW_KEY_K: JumpscareDirector::playTestJumpscare(JumpscareLinks().audio()); break;
        case GLFW_KEY_J: nudgeGloamer(); break;
        case GLFW_KEY_F4:
        case GLFW_KEY_F5:
        case GLFW_KEY_F6:
        case GLFW_KEY_F9: gloamerScriptKey(key); break;
        default: break;
    }
}

// Keys that return are finished here in either mode. Those that break out of the switch go on to
// debugKey when debug mode is on, so a key added here with a return hides its debug meaning.
void playingKey(GLFWwindow* window, int key, int mods) {
    switch (key) {
        case GLFW_KEY_ESCAPE: glfwSetWindowShouldClose(window, GLFW_TRUE); return;
        case GLFW_KEY_COMMA:
        case GLFW_KEY_PERIOD:
        case GLFW_KEY_M:
        case GLFW_KEY_N:
            // With no audio manager there is nothing to change, so audioKeyChanged is not called
            // either.
            if (!gAudioManager) return;
            if (key == GLFW_KEY_COMMA) gAudioManager->volumeDown();
            else if (key == GLFW_KEY_PERIOD) gAudioManager->volumeUp();
            else if (key == GLFW_KEY_M) gAudioManager->toggleMusic();
            else gAudioManager->toggleSoundEffects();
            // Called after the change for all four keys, so that it finds the audio manager's new
            // state.
            if (AppContext* app = contextOf(window)) audioKeyChanged(*app);
            return;
        case GLFW_KEY_O:
            // Outlines belong to the physics camera; toggleCameraMode turns them off for the orbit
            // camera.
            if (flags.physicsCamera) flags.outlines = !flags.outlines;
            return;
        case GLFW_KEY_R:
            if (AppContext* app = contextOf(window); app && app->player && flags.physicsCamera)
                setPlayerPosition(app->player.get(), gTerrain, 23.0f, -10.0f);
            return;
        case GLFW_KEY_F3: flags.debugMode = !flags.debugMode; return;
        case GLFW_KEY_P:
            // In debug mode P switches to the orbit camera.
            if (AppContext* app = contextOf(window); app && !flags.debugMode) {
                pauseGame(*app);
                return;
            }
            break;
        default: break;
    }
    if (flags.debugMode) debugKey(window, key, (mods & GLFW_MOD_SHIFT) != 0);
}
}  // namespace

// Releases are dropped before the device is noted, so letting go of a key does not take the
// prompts away from the pad.
void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    noteKeyboardOrMouse(contextOf(window));
    handleKey(window, key, action, mods);
}

// The shared entry for keyboard keys and for those the pad stands for. It does not touch the last
// device; that is left to the callers.
void handleKey(GLFWwindow* window, int key, int action, int mods) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    // Without the run's context (a window of some other use) no key means anything.
    if (!contextOf(window)) return;
    // Asked first, so the fullscreen key works in every state, even during loading and over the
    // options screen.
    if (AppContext* app = contextOf(window); app && fullscreenKey(window, *app, key, mods)) return;
    // The options screen has the keys while it shows, over the start screen or the pause menu.
    if (AppContext* app = contextOf(window); app && optionsShowing(*app)) {
        // Returning here keeps the key from also acting on the screen underneath.
        optionsKey(window, *app, key, action);
        return;
    }
    switch (contextOf(window)->gameState) {
        case GameState::Loading: break;
        case GameState::StartScreen: startScreenKey(window, contextOf(window), key, action); break;
        case GameState::Playing:
            // Pausing is a flag within the Playing state, not a state of its own, so it has to be
            // tested here before the key goes to play.
            if (AppContext* app = contextOf(window); app && app->session.paused)
                pausedKey(window, *app, key);
            else
                playingKey(window, key, mods);
            break;
        case GameState::Ended: endedKey(window, contextOf(window), key, action); break;
    }
}

// Goes from the topmost screen down: options, pause menu, play. Each screen returns after its
// turn, so a click never reaches what lies beneath it.
void mouseButtonCallback(GLFWwindow* window, int button, int action, int /*mods*/) {
    // Held buttons and clicks on the target, only while playing; clicks on the options screen.
    AppContext* app = contextOf(window);
    if (action == GLFW_PRESS) noteKeyboardOrMouse(app);
    if (app && optionsShowing(*app)) {
        // GLFW gives no position with a button, so the click uses the one cursorPositionCallback
        // stored last.
        if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS)
            optionsClick(*app, app->loop.cursorX, app->loop.cursorY);
        return;
    }
    if (!app || app->gameState != GameState::Playing) return;
    const bool pressed = action == GLFW_PRESS;
    if (app->session.paused) {
        PauseItem item = PauseItem::Resume;
        if (button == GLFW_MOUSE_BUTTON_LEFT && pressed &&
            pauseItemUnderCursor(*app, app->loop.cursorX, app->loop.cursorY, item)) {
            // The clicked row is selected before it is acted on, so the menu's selection agrees
            // with the choice.
            app->pauseMenu.select(item);
            choosePauseItem(*app, item);
        }
        return;
    }
    if (button == GLFW_MOUSE_BUTTON_RIGHT) {
        // Presses and releases both come through here, so the flag says whether the button is
        // held.
        app->loop.rightMouseDown = pressed;
        return;
    }
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    app->loop.leftMouseDown = pressed;
    // Only the press uses the target; the release just clears the held flag.
    if (pressed) useTarget(*app);
}

// Shared by the left click and the pad's A button. The session decides what the click does, and
// the outcome says which followers to update. A click that uses nothing ends without sound or
// flash.
void useTarget(AppContext& app) {
    const InteractionOutcome outcome = app.session.click(app.sceneObjects);
    if (!outcome.used) return;
    // The later objects moved down one place: their cells and visible indices follow.
    if (outcome.removed) app.cullingGrid.build(app.sceneObjects);
    if (gAudioManager) gAudioManager->playPickup(pickupVolume);
    // The position comes from the outcome, since the object itself may already be gone from
    // sceneObjects.
    startPickupFlash(app.lights, outcome.flashPosition);
    // The street lamps stay lit for the rest of the game.
    if (outcome.powerActivated) app.lights.streetLampL.enabled = true;
}

void cursorPositionCallback(GLFWwindow* window, double x, double y) {
    // Over the options screen the cursor points at rows.
    if (AppContext* app = contextOf(window); app && optionsShowing(*app)) {
        // Kept for mouseButtonCallback, which has no position of its own.
        app->loop.cursorX = x;
        app->loop.cursorY = y;
        optionsCursor(*app, x, y);
        return;
    }
    if (!contextOf(window) || contextOf(window)->gameState != GameState::Playing) return;
    // Over the pause menu the cursor points at rows; the view stays still.
    if (AppContext* app = contextOf(window); app && app->session.paused) {
        app->loop.cursorX = x;
        app->loop.cursorY = y;
        PauseItem item = PauseItem::Resume;
        // A cursor outside the rows leaves the selection as it was, so the arrow keys' choice
        // stands.
        if (pauseItemUnderCursor(*app, x, y, item)) app->pauseMenu.select(item);
        return;
    }
    // The orbit camera takes no cursor motion from here.
    if (!flags.physicsCamera) return;
    // The player takes whole numbers, so the fraction is cut off: 100.7 becomes 100.
    if (gPlayer) gPlayer->update(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 0.0f);
}

void scrollCallback(GLFWwindow* window, double /*xOffset*/, double yOffset) {
    // Noted before the state checks, so turning the wheel on any screen brings back the keyboard's
    // prompts.
    noteKeyboardOrMouse(contextOf(window));
    if (!contextOf(window) || contextOf(window)->gameState != GameState::Playing) return;
    if (AppContext* app = contextOf(window); app && app->session.paused) return;
    // One notch, an offset of 1, makes 0.5. Scrolling up raises the walking speed with the physics
    // camera, or brings the orbit camera nearer; two notches down add 1 to the orbit distance.
    float delta = static_cast<float>(yOffset * 0.5);
    if (flags.physicsCamera) {
        if (gPlayer) gPlayer->changeMoveSpeed(delta);
    } else {
        flags.orbitDistance -= delta;
    }
}

// Losing the focus during play pauses the game. Getting it back does nothing, so the player
// resumes when ready.
void windowFocusCallback(GLFWwindow* window, int focused) {
    AppContext* app = contextOf(window);
    if (focused || !app || app->gameState != GameState::Playing) return;
    // A scripted or headless run decides its own input: the test display's focus must not pause it.
    if (!app->run.runOptions().scriptPath.empty() || app->options.runHeadless) return;
    pauseGame(*app);
}

// GLFW holds one callback of each kind per window, so these replace any set before. They run while
// GLFW processes events, not at the moment of the input.
void registerInputCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetCursorPosCallback(window, cursorPositionCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetWindowFocusCallback(window, windowFocusCallback);
}
