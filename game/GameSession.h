#pragma once
// One game as plain data: the inventory and progress, the HUD message, the jumpscare director,
// the death turn, the target, the controls lock, the difficulty and the end picture's fade.
// The main loop gathers a frame's input into a SessionFrame, calls step and carries out what it
// returns; clicks go through click. Nothing here draws or needs a window.
#include "game/DeathTurn.h"
#include "game/Difficulty.h"
#include "game/GameProgress.h"
#include "game/HudMessage.h"
#include "game/Interaction.h"
#include "game/Inventory.h"
#include "game/JumpscareDirector.h"
#include "render/Frustum.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GloamerSenses;
class SceneObject;
class SessionAudio;

// How a game ended, in the order the frame found it: a catch and the last objective can both
// happen in one frame, death first.
enum class GameEnd { Died, Survived };

// What the session reads of one playing frame.
struct SessionFrame {
    float dt = 0.0f;
    glm::vec3 cameraPosition{0.0f};
    // Unit view direction, for the target pick.
    glm::vec3 viewDirection{0.0f, 0.0f, -1.0f};
    Frustum frustum;
    // The player's yaw and pitch in degrees while a player exists (the death turn starts there);
    // without a player nothing is targeted.
    std::optional<glm::vec2> playerYawPitch;
    // Where the camera turns to after a catch.
    glm::vec3 gloamerLookAt{0.0f};
    bool physicsCamera = true;
    bool outlines = true;
    bool distortion = true;
    float pickDistance = 8.0f;
    // The HUD pass runs this frame: the message counts down and the distortion is worked out
    // only then.
    bool hudShown = true;
};

// The frame's collaborators; each may be missing.
struct SessionLinks {
    SessionAudio* audio = nullptr;
    GloamerSenses* gloamer = nullptr;
    // The scene objects the target is picked from.
    const std::vector<SceneObject>* objects = nullptr;
    // The indices of those that passed the last culling, ascending; without them every object is
    // looked at for its visible flag.
    const std::vector<std::uint32_t>* visibleObjects = nullptr;
};

// What a playing frame did, for the main loop to carry out.
struct SessionEvents {
    std::vector<GameEnd> ends;
    // The scene object to outline this frame, -1 for none.
    std::int32_t outlineIndex = -1;
};

struct GameSession {
    Inventory inventory;
    // Null until start-up makes it.
    std::unique_ptr<GameProgress> progress;
    HudMessage message;
    JumpscareDirector jumpscares;
    DeathTurn deathTurn;
    // The scene object under the crosshair, -1 for none; picked each playing frame.
    std::int32_t targetIndex = -1;
    // Set by a death and never cleared: movement, jumping and running stop.
    bool controlsLocked = false;
    Difficulty difficulty = Difficulty::Normal;
    // The end picture's fade, 0 when the game ends up to 1.
    float endFade = 0.0f;
    // The distortion overlay's alpha the last frame worked out; 0 draws none.
    float distortionAlpha = 0.0f;
    // Set while the pause menu shows: step and finishFrame then change nothing, so no timer of
    // the game (jumpscare delays and cooldown, the HUD message) runs.
    bool paused = false;

    // One playing frame, after the Gloamer has moved: death before survival, the jumpscares
    // (which see the ending), the target and the outline, then finishFrame.
    SessionEvents step(const SessionFrame& frame, const SessionLinks& links);

    // The end of every frame the HUD shows: the message counts down and the Gloamer's nearness
    // sets the drone and the overlay's alpha (0 with the distortion off).
    void finishFrame(float dt, const glm::vec3& cameraPosition, bool distortionOn, SessionAudio* audio,
                     const GloamerSenses* gloamer);

    // A left click on the target: what interact did, with the message shown for two seconds and
    // the target cleared when the object left the list. Nothing before the progress exists.
    InteractionOutcome click(std::vector<SceneObject>& objects);

    // Enter on the start screen: the death turn starts afresh.
    void start() { deathTurn.reset(); }

    // Enter on an end picture: everything above back to what start-up gives a new game (the
    // objectives open, the inventory empty, no message, the jumpscare director fresh with the next
    // random delay drawn and printed), on the difficulty already chosen. Makes the progress when
    // there is none; an existing one is reset in place, so pointers to it stay valid.
    void startOver();
};
