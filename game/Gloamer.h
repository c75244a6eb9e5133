#pragma once
// The monster that stalks the player. Where it goes is decided entirely by the difficulty's
// Lua script (updateGloamer, once per frame); the game applies that position, turns the body
// to face the player and answers how far, whether in view and how strongly the screen distorts.
#include "world/SceneObject.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>

class AssetManager;
class Frustum;
class LuaScriptManager;
class Terrain;

class Gloamer {
public:
    // The strongest distortion, reached at or inside the near distortion distance.
    static constexpr float kMaxDistortionAlpha = 0.75f;
    // Distortion distances (metres) used until a script sets its own.
    static constexpr float kDefaultMaxDistortionDistance = 20.0f;
    static constexpr float kDefaultMinDistortionDistance = 2.0f;
    // A script's step shorter than this (metres) is ignored, so the body does not jitter.
    static constexpr float kMoveDeadZone = 0.01f;
    // What distanceTo answers without a Gloamer in the world: never close enough to kill.
    static constexpr float kFarAway = 100000.0f;

    Gloamer() = default;
    ~Gloamer();
    Gloamer(const Gloamer&) = delete;
    Gloamer& operator=(const Gloamer&) = delete;

    // Places the body (the asset manager's Gloamer model) at start and sets up scripting.
    // A scripting failure is reported but does not fail the Gloamer.
    bool initialize(AssetManager& assets, const glm::vec3& start);
    // The same with a body made elsewhere (tests and tools without GL).
    bool initialize(SceneObject body, const glm::vec3& start);
    bool isInitialized() const { return initialized_; }

    // Loads a difficulty script and takes its distortion distances; a failure keeps everything.
    bool loadScript(const std::string& path);
    bool reloadScript();

    // One frame: asks the script where to go, moves the body there and turns it to the player.
    // With ended set the script is told it is not visible.
    void update(float deltaTime, const glm::vec3& playerPos, const Frustum& frustum, const Terrain* terrain,
                bool ended);
    // Teleports it (debug key).
    void moveTo(const glm::vec3& target);

    float distanceTo(const glm::vec3& point) const;
    // 0 beyond the far distortion distance, rising linearly to 0.75 at the near one.
    float distortionAlpha(const glm::vec3& point) const;
    // Runs the body's frustum test and keeps the answer as the body's visible flag for the draw;
    // true when in view. The update calls it once a frame.
    bool updateVisibility(const Frustum& frustum);
    // The same test, for the jumpscares' question (it sets the flag too).
    bool isInView(const Frustum& frustum) { return updateVisibility(frustum); }
    // Draws the body when the last frustum test found it visible: with its far model when its centre is
    // more than `farDistance` from `cameraPosition`.
    void draw(const glm::vec3& cameraPosition, float farDistance) const;
    // Where a dead player's camera looks: a little above and beside the body's centre.
    glm::vec3 lookAtPoint() const;

    const glm::vec3& position() const { return position_; }
    const std::optional<SceneObject>& body() const { return body_; }
    float maxDistortionDistance() const { return maxDistortionDistance_; }
    float minDistortionDistance() const { return minDistortionDistance_; }
    const std::string& scriptPath() const { return scriptPath_; }

private:
    glm::vec3 position_{0.0f};
    std::optional<SceneObject> body_;
    bool initialized_ = false;
    float maxDistortionDistance_ = kDefaultMaxDistortionDistance;
    float minDistortionDistance_ = kDefaultMinDistortionDistance;
    std::shared_ptr<LuaScriptManager> scriptManager_;
    std::string scriptPath_;
};

// The one Gloamer (not owning: start-up owns it); nullptr when it could not be created, and after shutdown.
extern Gloamer* gGloamer;

// Start-up's step after scene generation: a Gloamer initialised at start, for start-up to own and
// publish as gGloamer; on failure prints "Failed to initialize gloamer!" and returns none.
std::unique_ptr<Gloamer> createGloamer(AssetManager& assets, const glm::vec3& start);
