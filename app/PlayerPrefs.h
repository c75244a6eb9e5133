#pragma once
// The player's own settings in the running game: read at start-up over the shipped files,
// applied to the cameras, the audio, the picture and the window, and saved whenever a key changes
// one of them. The rules (what the file holds, how the overlay is kept from flashing) live in
// app/PlayerSettings, app/PlayerSettingsFile and hud/FlashLimiter; this is the glue.
#include "app/PlayerSettings.h"
#include "app/PlayerSettingsFile.h"
#include "effects/GammaPass.h"
#include "hud/FlashLimiter.h"

#include <optional>

struct AppContext;
struct GLFWwindow;
struct HudView;

struct PlayerPrefs {
    PlayerSettingsFile file;
    PlayerSettings settings;
    // No settings file was found at start-up: the start screen shows the reduced-flashing notice.
    bool newPlayer = false;
    // Reduced flashing: the overlay's alpha kept from flashing, and the clock of its slow drift.
    FlashLimiter overlayLimiter;
    float overlayAlpha = 0.0f;
    float driftSeconds = 0.0f;
    // Brightness over the finished picture.
    GammaPass gamma;
    // The windowed size and place to return to from fullscreen.
    int windowedWidth = 0;
    int windowedHeight = 0;
    int windowedX = 0;
    int windowedY = 0;
};

// After the shipped settings are read, before the window: the file (the default per-player path,
// or under --script only the one --settings names) laid over them; the field of view, fullscreen
// and quality go into app.settings.
void loadPlayerPrefs(AppContext& app);
// Once the player and the audio exist, and again after any setting changed: field of view,
// fullscreen, sensitivity, invert Y, the pickup flash, volumes, music and effects switches.
// Brightness and the overlay's comfort are read every frame; the quality only at start-up.
void applyPlayerPrefs(AppContext& app);
// Writes the file when a setting changed since it was read or last written.
void savePlayerPrefs(AppContext& app);

// F11 and Alt+Enter in every state but loading: switches fullscreen, saves the choice. True when
// the key was one of them (the caller then does nothing else with it).
bool fullscreenKey(GLFWwindow* window, AppContext& app, int key, int mods);
// After , . M N changed the audio: takes the new volume and switches into the settings and saves.
void audioKeyChanged(AppContext& app);
// Fullscreen on the primary monitor at its current mode, or back to the windowed size; the scene,
// outline and HUD targets and the cameras' aspect follow the new size.
void setFullscreen(AppContext& app, bool on);

// In the update of a frame that shows the HUD: the overlay's alpha under reduced flashing.
void updateOverlayComfort(AppContext& app, float dt, float wantedAlpha);
// Fills the overlay fields of the HUD's view.
void overlayComfortView(const AppContext& app, HudView& view);
// Right before the buffers swap: the brightness over everything drawn this frame.
void finishPicture(AppContext& app);

// The start screen's notice for a new player, or nothing.
std::optional<std::string> reducedFlashingNotice(const AppContext& app);
