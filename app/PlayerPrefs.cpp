/*
 * Carries the player's settings between their file and the running game. loadPlayerPrefs reads
 * them over the start-up settings and has to run before the window and cameras are made;
 * applyPlayerPrefs then pushes app.prefs.settings to the cameras, window, lights and audio, and
 * can be called after any change because it compares before the costly or toggling steps. Changes
 * made through the audio keys travel the other way, from the audio manager into the settings.
 * Other functions use the same settings for the overlay, the brightness and a notice.
 */
#include "app/PlayerPrefs.h"

#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/RenderScaling.h"
#include "core/Console.h"
#include "hud/HudView.h"
#include "hud/ScreenQuad.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

namespace {
// How strongly the pickup flash glows for a player who asked for reduced flashing.
constexpr float kSoftPickupFlash = 0.35f;

PlayerSettings shippedSettings(const StartupSettings& s) {
    PlayerSettings base;
    base.fieldOfView = s.fov;
    base.fullscreen = s.fullscreen;
    base.quality = s.render.quality;
    return base;
}

// Both cameras' projections for the settings' field of view and the window's aspect.
void updateProjections(AppContext& app) {
    const StartupSettings& s = app.settings;
    const glm::mat4 projection = glm::perspective(glm::radians(s.fov), s.aspect(), s.nearPlane, s.farPlane);
    if (app.player) app.player->projectionMatrix = projection;
    if (app.orbitCamera) app.orbitCamera->projectionMatrix = projection;
}

// The scene's and the outline pass's targets at the window's new size.
void followWindowSize(AppContext& app, int width, int height) {
    // A minimised window can report a size of 0, which would leave no aspect to compute.
    if (width < 1 || height < 1) return;
    if (width == app.settings.width && height == app.settings.height) return;
    app.settings.width = width;
    app.settings.height = height;
    const float scale = automaticRenderScale(app).value_or(app.renderProfile.renderScale);
    app.sceneTarget.init(width, height, scale, app.renderProfile.samples);
    if (app.postProcessor) {
        const Extent size = app.sceneTarget.sceneExtent();
        // When the resize fails the post-processor is dropped, and later size changes pass over
        // it.
        if (!app.postProcessor->resize(size.width, size.height)) app.postProcessor.reset();
    }
    glViewport(0, 0, width, height);
    updateProjections(app);
}
}  // namespace

void loadPlayerPrefs(AppContext& app) {
    const RunOptions& run = app.run.runOptions();
    // A scripted run reads and writes only the file it names, so its results never depend on
    // (or change) the settings of whoever runs it.
    if (!run.settingsPath.empty()) {
        app.prefs.file = PlayerSettingsFile(run.settingsPath);
    } else if (run.scriptPath.empty()) {
        app.prefs.file = PlayerSettingsFile(defaultPlayerSettingsPath());
    }
    PlayerSettings& p = app.prefs.settings;
    // Start-up values serve as the base; three results go back into the start-up settings so that
    // what is made from those follows the player's choice.
    p = app.prefs.file.load(shippedSettings(app.settings));
    app.prefs.newPlayer = app.prefs.file.isNewPlayer();
    app.settings.fov = p.fieldOfView;
    app.settings.fullscreen = p.fullscreen;
    app.settings.render.quality = p.quality;
}

void applyPlayerPrefs(AppContext& app) {
    const PlayerSettings& p = app.prefs.settings;
    // The window was made at window.ini's size; that is where leaving fullscreen returns to.
    if (app.prefs.windowedWidth <= 0) {
        app.prefs.windowedWidth = app.settings.width;
        app.prefs.windowedHeight = app.settings.height;
    }
    // At start-up the cameras were made with this field of view and the window this way already.
    if (app.settings.fov != p.fieldOfView) {
        app.settings.fov = p.fieldOfView;
        updateProjections(app);
    }
    setFullscreen(app, p.fullscreen);
    if (app.player) {
        app.player->mouseSensitivity = p.mouseSensitivity;
        app.player->invertY = p.invertY;
    }
    app.lights.pickupFlashStrength = p.reducedFlashing ? kSoftPickupFlash : 1.0f;
    if (AudioManager* audio = app.audio.get()) {
        audio->setMasterVolume(p.masterVolume);
        audio->setMixLevels(p.musicVolume, p.effectsVolume);
        // These calls are toggles, so each is made just when the state differs; otherwise every
        // apply would flip it.
        if (p.musicPaused != audio->isMusicPaused()) audio->toggleMusic();
        if (p.effectsMuted != audio->areEffectsMuted()) audio->toggleSoundEffects();
    }
}

void savePlayerPrefs(AppContext& app) { app.prefs.file.save(app.prefs.settings); }

void setFullscreen(AppContext& app, bool on) {
    GLFWwindow* window = app.window;
    // A window that has a monitor is fullscreen. When it already is as asked nothing happens, so
    // applying an unrelated setting does not touch the window.
    if (!window || on == (glfwGetWindowMonitor(window) != nullptr)) return;
    PlayerPrefs& prefs = app.prefs;
    if (on) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) return;
        // Remembered before the switch, since afterwards the window has the monitor's position and
        // size.
        glfwGetWindowPos(window, &prefs.windowedX, &prefs.windowedY);
        prefs.windowedWidth = app.settings.width;
        prefs.windowedHeight = app.settings.height;
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        const int width = prefs.windowedWidth > 0 ? prefs.windowedWidth : app.settings.width;
        const int height = prefs.windowedHeight > 0 ? prefs.windowedHeight : app.settings.height;
        glfwSetWindowMonitor(window, nullptr, prefs.windowedX, prefs.windowedY, width, height, GLFW_DONT_CARE);
    }
    // The new size as the framebuffer has it (the window system may not give exactly what was asked).
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    followWindowSize(app, width, height);
    logOut(std::string("Display: ") + (on ? "fullscreen " : "windowed ") + std::to_string(app.settings.width) + "x" +
           std::to_string(app.settings.height));
}

// True means the key is used up, so the caller can keep Alt+Enter from also acting as Enter.
// During loading it is taken without a change.
bool fullscreenKey(GLFWwindow* /*window*/, AppContext& app, int key, int mods) {
    const bool altEnter = (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && (mods & GLFW_MOD_ALT) != 0;
    if (key != GLFW_KEY_F11 && !altEnter) return false;
    if (app.gameState == GameState::Loading) return true;
    app.prefs.settings.fullscreen = !app.prefs.settings.fullscreen;
    applyPlayerPrefs(app);
    savePlayerPrefs(app);
    return true;
}

void audioKeyChanged(AppContext& app) {
    const AudioManager* audio = app.audio.get();
    if (!audio) return;
    PlayerSettings& p = app.prefs.settings;
    // The audio manager has already changed; copying its state back keeps the next
    // applyPlayerPrefs from undoing the key.
    p.masterVolume = audio->getMasterVolume();
    p.musicPaused = audio->isMusicPaused();
    p.effectsMuted = audio->areEffectsMuted();
    savePlayerPrefs(app);
}

void updateOverlayComfort(AppContext& app, float dt, float wantedAlpha) {
    PlayerPrefs& prefs = app.prefs;
    if (!prefs.settings.reducedFlashing) {
        prefs.overlayAlpha = wantedAlpha;
        return;
    }
    prefs.driftSeconds += dt;
    // The limiter is fed only while reduced flashing is on; otherwise the wanted alpha passes
    // unchanged and the drift clock stands still.
    prefs.overlayAlpha = prefs.overlayLimiter.filter(wantedAlpha, dt);
}

void overlayComfortView(const AppContext& app, HudView& view) {
    // Without reduced flashing the view keeps the values it came with.
    if (!app.prefs.settings.reducedFlashing) return;
    view.distortionAlpha = app.prefs.overlayAlpha;
    view.distortionDrift = distortionDrift(app.prefs.driftSeconds);
}

void finishPicture(AppContext& app) {
    // runMainLoop calls this after the state's draw and before the swap, so the brightness covers
    // the world, the HUD and the menus.
    app.prefs.gamma.apply(app.settings.width, app.settings.height, app.prefs.settings.brightness);
}

std::optional<std::string> reducedFlashingNotice(const AppContext& app) {
    // Just a new player with the option on gets the notice; otherwise the result is empty.
    if (!app.prefs.newPlayer || !app.prefs.settings.reducedFlashing) return std::nullopt;
    return std::string("Reduced flashing is on: the screen will not flicker");
}
