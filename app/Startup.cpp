#include "app/Startup.h"

#include "app/AppContext.h"
#include "core/Console.h"
#include "app/ErrorExit.h"
#include "app/Framework.h"
#include "app/FrameInput.h"
#include "app/GlDebug.h"
#include "app/InputCallbacks.h"
#include "app/RunControl.h"
#include "app/RuntimeFlags.h"
#include "app/WorldBuild.h"
#include "core/AssetPaths.h"
#include "core/FatalSignalLog.h"
#include "core/GameVersion.h"
#include "core/LogFile.h"
#include "core/RandomSeed.h"
#include "audio/AudioSetup.h"
#include "physics/CollisionScene.h"
#include "physics/PhysXPlayerCamera.h"
#include "physics/PhysicsWorld.h"
#include "physics/WorldColliders.h"
#include "game/Gloamer.h"
#include "game/JumpscareDirector.h"
#include "world/SceneGenerator.h"
#include "world/ScenePlan.h"
#include "world/SceneObject.h"

#include <glm/geometric.hpp>

namespace {
bool fail(AppContext& app, int status) {
    app.exitStatus = status;
    return false;
}

void readSettings(AppContext& app) {
    app.windowSettings.emplace("assets/settings/window.ini");
    app.cameraSettings.emplace(app.options.cameraSettingsGiven ? app.options.cameraSettingsPath
                                                               : "assets/settings/camera.ini");
    app.rendererSettings.emplace(app.options.rendererSettingsGiven ? app.options.rendererSettingsPath
                                                                   : "assets/settings/renderer.ini");
    app.settings = readStartupSettings(*app.windowSettings, *app.cameraSettings, *app.rendererSettings);
    // Tests run the game in a small window: the size replaces window.ini's everywhere it is used.
    if (app.run.runOptions().windowWidth > 0) {
        app.settings.width = app.run.runOptions().windowWidth;
        app.settings.height = app.run.runOptions().windowHeight;
    }
    flags.backfaceCulling = app.settings.backfaceCulling;
    flags.drawNormals = app.settings.normals;
    flags.drawTexcoords = app.settings.texcoords;
}

void windowHints(const StartupSettings& s) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, s.refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    // The window is never multisampled: the scene gets its samples in its own target, whose
    // count depends on the GL renderer, which is only known once the window exists.
    glfwWindowHint(GLFW_SAMPLES, 0);
}

// The log beside the console, and the line a fatal signal leaves at its end. Without a log the
// game goes on; one warning says why.
void startLog() {
    const std::filesystem::path path = defaultLogFilePath();
    const std::string problem = path.empty() ? "neither XDG_STATE_HOME nor HOME names a folder"
                                             : openLogFile(path, std::string("Vesk Gloamer ") + kGameVersion);
    if (!problem.empty()) logErr("Warning: no log file: " + problem);
    installFatalSignalLog();
}

void initialGlState(const StartupSettings& s) {
    // The fog's colour: where nothing is drawn, the picture shows the fog, as a fogged sky would.
    glClearColor(flags.fogColor.r, flags.fogColor.g, flags.fogColor.b, 1.0f);
    if (s.depthTest) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
    if (s.backfaceCulling) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

void presentLoadingScreen(AppContext& app) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (app.hud) app.hud->drawLoadingScreen(1.0f);
    finishPicture(app);
    glfwSwapBuffers(app.window);
}

bool startUp(AppContext& app, int argc, char** argv) {
    if (helpRequested(argc, argv)) {
        for (const std::string& line : usageLines()) logOut(line);
        return fail(app, 0);
    }
    startLog();
    logOut(":::::: WELCOME TO VESK GLOAMER ::::::");
    app.options = parseCommandLine(argc, argv);
    // Seed, frame time and input script of a repeatable run; a bad one ends the run before any window.
    if (!app.run.setUpRun(argc, argv)) return fail(app, 1);

    // The asset tree: the working directory's, else the installed one.
    std::string noAssetTree;
    if (!chooseAssetTree(noAssetTree)) return fail(app, errorExit(app, noAssetTree));

    if (!app.physics.create()) return fail(app, errorExit(app, "Failed to initialize PhysX"));
    logOut("PhysX was initialized.");

    // Audio manager: every sound decoded, the background music started.
    bool soundsLoaded = false;
    app.audio = initAudio(soundsLoaded);
    if (!soundsLoaded) return fail(app, errorExit(app, "Failed to initialize audio system"));

    // The first random jumpscare's delay; loading and the start screen do not count it down.
    app.session.jumpscares.scheduleNextRandomJumpscare();

    readSettings(app);
    loadPlayerPrefs(app);
    const StartupSettings& s = app.settings;

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit()) return fail(app, errorExit(app, "Failed to init GLFW"));
    logOut("GLFW was initialized.");

    windowHints(s);
    GLFWmonitor* monitor = s.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    app.window = glfwCreateWindow(s.width, s.height, s.title.c_str(), monitor, nullptr);
    if (!app.window) return fail(app, errorExit(app, "Failed to create window"));

    glfwMakeContextCurrent(app.window);
    glewExperimental = GL_TRUE;
    GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        return fail(app, errorExit(app, std::string("Failed to init GLEW: ") +
                                   reinterpret_cast<const char*>(glewGetErrorString(glewStatus))));
    }
    logOut("GLEW was initialized.");
    // GLEW's probe can leave an error behind in a core context.
    glGetError();

    {
        const GLubyte* renderer = glGetString(GL_RENDERER);
        const std::string rendererName = renderer ? reinterpret_cast<const char*>(renderer) : "";
        app.renderProfile = chooseRenderProfile(s.render, rendererName);
        const std::string qualityLine = renderProfileLine(s.render, app.renderProfile, rendererName);
        // The log's header: the version (written when it opened), the renderer, the quality chosen.
        const GLubyte* version = glGetString(GL_VERSION);
        writeLogHeader({"GL renderer: " + rendererName + ", OpenGL " +
                            (version ? reinterpret_cast<const char*>(version) : "(version unknown)"),
                        qualityLine});
        logOut(qualityLine);
    }

    // One frame per display refresh: players expect it, and nothing in the game relies on it.
    glfwSwapInterval(1);

    if (glDebugMessageCallback) {
        glDebugMessageCallback(glDebugCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }

    if (!initFramework(app.framework)) return fail(app, errorExit(app, "Failed to init framework"));
    logOut("Framework was initialized.");

    glfwSetWindowUserPointer(app.window, &app);
    registerInputCallbacks(app.window);

    initialGlState(s);
    app.sceneTarget.init(s.width, s.height, app.renderProfile.renderScale, app.renderProfile.samples);

    app.hud = std::make_unique<HudRenderer>();
    if (!app.hud->initialize(resourcePath("font/WhitePeaberry.png"), resourcePath("font/WhitePeaberry.fnt"))) {
        logErr("Failed to initialize HUD");
        return fail(app, 1);
    }
    app.hud->loadScreens();
    presentLoadingScreen(app);
    logOut("Loading screen displayed, starting initialization...");

    app.sceneShader = std::make_shared<Shader>("assets/shaders/texture.vert", "assets/shaders/texture.frag");

    app.assets = std::make_unique<AssetManager>();
    if (!app.assets->init(app.sceneShader)) return fail(app, errorExit(app, "Failed to initialize asset manager"));

    app.terrain = std::make_unique<Terrain>(resourcePath("terrain/heightmap.png"), 200.0f, 10.0f, -1.0f);
    if (!app.terrain->init()) {
        logErr("Failed to initialize terrain");
        return fail(app, errorExit(app, "Failed to initialize terrain"));
    }
    app.terrain->setGroundTexture(resourcePath("terrain/ground_2.png"));
    app.terrain->tessLevelCap = app.renderProfile.terrainTessCap;
    app.terrain->minTessLevel = app.renderProfile.terrainTessFloor;

    // Physics ground: the terrain's collider and the four boundary walls.
    if (auto collider = createTerrainCollider(*app.terrain, 200.0f, 10.0f, -1.0f)) {
        app.terrainCollider = gScene->addActor(std::move(collider));
    }
    createBoundaryWalls();

    buildWalls(app);
    presentLoadingScreen(app);
    logOut("Generating scene objects...");
    buildLandscape(app, randomSeed("scene"));

    app.orbitCamera.emplace(s.fov, s.aspect(), s.nearPlane, s.farPlane);
    app.orbitCamera->setYaw(s.orbitYaw);
    app.orbitCamera->setPitch(s.orbitPitch);
    app.player = std::make_unique<PhysXPlayerCamera>(s.fov, s.aspect(), s.nearPlane, s.farPlane, gControllerManager,
                                                     gDefaultMaterial);
    setPlayerPosition(app.player.get(), app.terrain.get(), 23.0f, -10.0f);
    applyPlayerPrefs(app);
    // The lights took their start values with the context (the lantern at the origin until the first frame).

    app.session.inventory.clear();
    gInventory = &app.session.inventory;
    app.session.progress = std::make_unique<GameProgress>();
    gGameProgress = app.session.progress.get();

    app.grid = std::make_unique<GridRenderer>(20.0f, 80.0f, 20.0f, 5.0f);
    if (!app.grid->init()) {
        logErr("Failed to initialize grid renderer");
        return fail(app, 1);
    }

    presentLoadingScreen(app);
    logOut("Initializing skybox and post-processing...");

    app.skybox = std::make_unique<Skybox>();
    if (!app.skybox->init()) {
        logErr("Failed to initialize skybox");
        return fail(app, 1);
    }
    // Opposite the moonlight's direction, so the light on the ground comes from the drawn moon.
    app.skybox->moonPosition = glm::normalize(glm::vec3(-0.5f, 0.8f, -0.2f));
    app.skybox->moonBrightness = 1.5f;

    // The outline pass draws the scene at the scene's size, so the render scale applies to it too.
    const Extent sceneSize = app.sceneTarget.sceneExtent();
    app.postProcessor = std::make_unique<PostProcessor>();
    if (!app.postProcessor->init(sceneSize.width, sceneSize.height, app.sceneTarget.samples())) {
        logErr("Failed to initialize post processor");
        return fail(app, 1);
    }
    app.postProcessor->outlineColor = glm::vec3(1.0f, 1.0f, 0.0f);

    app.loop.previousTime = frameClockNow();
    // The start screen needs the cursor.
    glfwSetInputMode(app.window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    return true;
}
