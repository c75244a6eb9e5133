#pragma once
// The long-lived objects of one run: start-up fills them in order, the main loop and the input
// callbacks read them, shutdown releases them. Members are declared in construction order; a
// failed start-up and the end of the run go down the same path (shutDown).
#include "app/CommandLineOptions.h"
#include "app/Framework.h"
#include "app/GameState.h"
#include "app/GamepadLink.h"
#include "app/LoopTiming.h"
#include "app/OptionsMenu.h"
#include "app/RenderScaling.h"
#include "app/PlayerPrefs.h"
#include "core/Published.h"
#include "app/RunControl.h"
#include "app/Settings.h"
#include "app/StartupSettings.h"
#include "app/WorldFrame.h"
#include "effects/GridRenderer.h"
#include "effects/PostProcessor.h"
#include "effects/Skybox.h"
#include "audio/AudioManager.h"
#include "game/GameSession.h"
#include "game/Gloamer.h"
#include "hud/FrameRateSampler.h"
#include "hud/HudRenderer.h"
#include "hud/PauseMenu.h"
#include "physics/OrbitCamera.h"
#include "render/RenderQuality.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsWorld.h"
#include "render/SceneLights.h"
#include "render/SceneTarget.h"
#include "render/Shader.h"
#include "render/gl.h"
#include "world/AssetManager.h"
#include "world/CullingGrid.h"
#include "world/SceneObject.h"
#include "world/Terrain.h"

#include <memory>
#include <optional>
#include <vector>

class StaticActor;

// Loop state kept across frames and states.
struct LoopState {
    float loadingTimer = 0.0f;
    float startFade = 0.0f;
    float physicsAccumulator = 0.0f;
    float previousTime = 0.0f;
    // Cursor position read at the top of the frame.
    double cursorX = 0.0;
    double cursorY = 0.0;
    // Mouse buttons held now (the orbit camera turns and zooms with them).
    bool leftMouseDown = false;
    bool rightMouseDown = false;
};

// Owns every long-lived object of the run. The process-wide pointers are aliases: gHud, gTerrain,
// gGloamer and gPlayer follow their Published owners; gAudioManager is set and cleared by the
// audio set-up; gInventory and gGameProgress point into the session, set by start-up and cleared
// by shutdown or the release after a failed start-up.
struct AppContext {
    CommandLineOptions options;
    // The repeatable run's options, script, captures and statistics.
    RunControl run;

    // The physics SDK objects, each published through its process-wide pointer.
    PhysicsWorld physics;
    std::unique_ptr<AudioManager> audio;

    std::optional<Settings> windowSettings;
    std::optional<Settings> cameraSettings;
    std::optional<Settings> rendererSettings;
    StartupSettings settings;
    // The player's own settings file over the shipped ones, and what applies them.
    PlayerPrefs prefs;

    GLFWwindow* window = nullptr;
    // What the scene is drawn with (renderer.ini's quality keys and the GL renderer), and the
    // off-screen target it goes through when scaled or multisampled.
    RenderProfile renderProfile;
    SceneTarget sceneTarget;
    // The scale following the frame rate, on the real clock.
    RenderScaling renderScaling;

    // Text, pictures and overlays, behind gHud while it lives.
    Published<HudRenderer> hud{gHud};
    // The default program and the built-in mesh.
    FrameworkObjects framework;

    // The scene program, shared with every material the asset manager makes.
    std::shared_ptr<Shader> sceneShader;
    std::unique_ptr<AssetManager> assets;
    Published<Terrain> terrain{gTerrain};
    // Every placed object except the Gloamer's body, walls first; an index here is the object's
    // identity for targeting. Built from the asset manager's models (so declared after it); only
    // shrinks during play, when the key is picked up.
    std::vector<SceneObject> sceneObjects;
    // Those objects in cells, for culling; built again whenever the list changes.
    CullingGrid cullingGrid;
    // The terrain collider: the physics scene owns it, start-up keeps the handle to release it first.
    StaticActor* terrainCollider = nullptr;
    // The colliders of this game's scene objects, released when another game builds its world.
    std::vector<StaticActor*> objectColliders;
    Published<Gloamer> gloamer{gGloamer};
    // The debug orbit camera and the player on its capsule controller.
    std::optional<OrbitCamera> orbitCamera;
    Published<PhysXPlayerCamera, PlayerCamera> player{gPlayer};
    // Moonlight, the player's lantern, the pickup flash and the street lamp.
    SceneLights lights;
    // The debug grid (key L), the night sky, and the outline pass's target and composite.
    std::unique_ptr<GridRenderer> grid;
    std::unique_ptr<Skybox> skybox;
    std::unique_ptr<PostProcessor> postProcessor;

    // Where the run is (loading picture, start screen, playing, end picture): the main loop runs
    // its state's frame, the input callbacks read it.
    GameState gameState = GameState::Loading;
    // The rules' state of the game: inventory, progress, message, jumpscares, target, ending.
    GameSession session;
    // The menu over a paused game (session.paused).
    PauseMenu pauseMenu;
    // The options screen, over the start screen or the pause menu while it is open.
    OptionsMenu optionsMenu;
    LoopState loop;
    // The gamepad followed, what it does this frame, and whether it or the keyboard was used last.
    GamepadLink pad;
    // The frame rate the HUD's debug panel shows, sampled on every frame the HUD shows.
    FrameRateSampler hudFrameRate;
    // What the current state's update left for its draw.
    WorldFrame frame;
    // Set to 1 when a headless run fails to write its screenshot.
    int exitStatus = 0;
};
