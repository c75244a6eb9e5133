/*
 * Carries the Gloamer's state between frames: where it stands, its body, and the distortion
 * distances its script sets. A body must be placed by initialize before loadScript can work;
 * update then runs once a frame, asking the script for a position, shifting the body there and
 * turning it to the player. The stored position and the body's transform are kept in step by
 * moving both through the same offset. Before initialize, the queries give neutral answers, such
 * as a far distance and no distortion.
 */
#include "game/Gloamer.h"

#include "core/Console.h"
#include "game/LuaScriptManager.h"
#include "render/Frustum.h"
#include "world/AssetManager.h"
#include "world/Terrain.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

Gloamer* gGloamer = nullptr;

namespace {
glm::mat4 translation(const glm::vec3& offset) { return glm::translate(glm::mat4(1.0f), offset); }
}  // namespace

Gloamer::~Gloamer() = default;

bool Gloamer::initialize(AssetManager& assets, const glm::vec3& start) {
    // Tested here as well as in the other overload, so that a repeated call returns before
    // createObject runs.
    if (initialized_) {
        logErr("Gloamer already initialized!");
        return false;
    }
    return initialize(assets.createObject(ObjectKind::Gloamer, translation(start)), start);
}

bool Gloamer::initialize(SceneObject body, const glm::vec3& start) {
    if (initialized_) {
        logErr("Gloamer already initialized!");
        return false;
    }
    // The body must already stand at start: nothing moves it here, and later moves apply only
    // differences from this position.
    position_ = start;
    body_.emplace(std::move(body));
    initialized_ = true;
    logOut("Gloamer initialized at position: (" + formatNumber(start.x) + ", " + formatNumber(start.y) + ", " +
           formatNumber(start.z) + ")");

    // The manager is kept even when its own initialize fails, so a non-null pointer does not show
    // that scripting works.
    scriptManager_ = std::make_shared<LuaScriptManager>();
    if (scriptManager_->initialize()) {
        logOut("Gloamer scripting system initialized");
    } else {
        logErr("Failed to initialize Lua script manager for Gloamer");
        logOut("Gloamer will use its built-in logic: scripting failed to initialize");
    }
    return true;
}

bool Gloamer::loadScript(const std::string& path) {
    if (!scriptManager_) {
        logErr("Script manager not initialized");
        return false;
    }
    if (!scriptManager_->loadScript(path)) {
        logErr("Failed to load Gloamer script: " + path);
        logErr("Error: " + scriptManager_->lastError());
        return false;
    }
    // Recorded only after a successful load, so reloadScript repeats the last script that loaded.
    scriptPath_ = path;
    // The fallback is the value in force, which may come from an earlier script rather than the
    // defaults.
    maxDistortionDistance_ = scriptManager_->getGlobalNumber("MAX_DISTORTION_DISTANCE", maxDistortionDistance_);
    minDistortionDistance_ = scriptManager_->getGlobalNumber("MIN_DISTORTION_DISTANCE", minDistortionDistance_);
    return true;
}

bool Gloamer::reloadScript() {
    if (!scriptManager_ || scriptPath_.empty()) return false;
    logOut("Reloading Gloamer script...");
    // A copy: loadScript assigns scriptPath_ on success.
    std::string path = scriptPath_;
    return loadScript(path);
}

void Gloamer::update(float deltaTime, const glm::vec3& playerPos, const Frustum& frustum, const Terrain* terrain,
                     bool ended) {
    if (!initialized_) return;
    float distance = distanceTo(playerPos);
    // Tested before the move, so the script and the draw flag both use last frame's placement. It
    // runs after the end too, because draw still needs the flag.
    bool inView = body_ ? body_->updateVisibility(frustum) : false;
    // Once the game has ended the script no longer learns whether it is seen.
    bool visible = ended ? false : inView;

    glm::vec3 next = position_;
    if (scriptManager_)
        next = scriptManager_->callUpdateFunction("updateGloamer", deltaTime, distance, visible, playerPos, position_,
                                                  terrain);
    // A position no body can stand at (not finite, or absurdly far) would leave the body's matrix
    // unusable: it is refused and the Gloamer stays where it is.
    if (!LuaScriptManager::isUsablePosition(next)) next = position_;
    // A refused step leaves position_ unchanged, so small steps do not add up here: at 60 frames a
    // second, a script stepping from the position it is given must exceed 0.6 m/s.
    if (glm::distance(position_, next) > kMoveDeadZone) {
        if (body_) {
            glm::vec3 delta = next - position_;
            position_ = next;
            body_->applyTransform(translation(delta));
        } else {
            logErr("Cannot move gloamer: not initialized!");
        }
    }

    // Turn the body about its origin so its local +z looks horizontally at the player. With the
    // player exactly on it there is no direction, and it keeps its last facing.
    glm::vec3 toPlayer = playerPos - position_;
    float length = glm::length(toPlayer);
    if (body_ && length > 0.0f) {
        // A player due +x gives atan2(1, 0), a quarter turn that carries +z onto +x.
        float angle = std::atan2(toPlayer.x / length, toPlayer.z / length);
        body_->setBaseMatrix(glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void Gloamer::moveTo(const glm::vec3& target) {
    if (!initialized_ || !body_) {
        logErr("Cannot move gloamer: not initialized!");
        return;
    }
    // No dead zone applies here, and the facing waits for the next update.
    glm::vec3 delta = target - position_;
    position_ = target;
    body_->applyTransform(translation(delta));
}

float Gloamer::distanceTo(const glm::vec3& point) const {
    if (!initialized_) return kFarAway;
    return glm::distance(position_, point);
}

float Gloamer::distortionAlpha(const glm::vec3& point) const {
    if (!initialized_) return 0.0f;
    float d = distanceTo(point);
    if (d <= minDistortionDistance_) return kMaxDistortionAlpha;
    // Reaching the division means min < d < max, so the divisor is positive. With distances 2 and
    // 20, d = 11 gives 9 / 18 * 0.75 = 0.375.
    if (d < maxDistortionDistance_)
        return (maxDistortionDistance_ - d) / (maxDistortionDistance_ - minDistortionDistance_) * kMaxDistortionAlpha;
    return 0.0f;
}

bool Gloamer::updateVisibility(const Frustum& frustum) {
    if (!initialized_ || !body_) return false;
    return body_->updateVisibility(frustum);
}

void Gloamer::draw(const glm::vec3& cameraPosition, float farDistance) const {
    if (!initialized_ || !body_) return;
    // It has no middle model.
    body_->drawSeenFrom(cameraPosition, farDistance, farDistance);
}

glm::vec3 Gloamer::lookAtPoint() const {
    if (!initialized_ || !body_) return glm::vec3(0.0f);
    // The offset follows the world axes and does not turn with the body.
    return body_->worldCenter + glm::vec3(-0.5f, 1.0f, 0.0f);
}

std::unique_ptr<Gloamer> createGloamer(AssetManager& assets, const glm::vec3& start) {
    auto gloamer = std::make_unique<Gloamer>();
    if (!gloamer->initialize(assets, start)) {
        logErr("Failed to initialize gloamer!");
        return nullptr;
    }
    return gloamer;
}
