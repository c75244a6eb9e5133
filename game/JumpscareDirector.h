#pragma once
// Decides when a jumpscare stinger plays (game start, death, the Gloamer coming into view close
// by, at random every one to two minutes, the debug test key) and couples the Gloamer's
// nearness to the distortion overlay and drone. The game session's frame and the key handler
// call it; what it hears and sees of the rest of the game comes in as parameters.
#include <glm/vec3.hpp>

#include <cstdint>

class Frustum;
class GloamerSenses;
class JumpscareAudio;

// Where the game stands in the frame the director looks at.
enum class JumpscarePhase {
    Waiting,   // loading or start screen: no jumpscare clock runs
    Playing,
    Died,      // ended because the Gloamer caught the player
    Survived,  // ended with every objective done
};

class JumpscareDirector {
public:
    static constexpr float kStartVolume = 0.6f;
    static constexpr float kDeathVolume = 0.8f;
    static constexpr float kVisibilityVolume = 0.7f;
    static constexpr float kRandomVolume = 0.5f;
    static constexpr float kTestVolume = 0.7f;
    // Seconds after a visibility jumpscare before another can fire.
    static constexpr float kVisibilityCooldown = 5.0f;
    // The strongest distortion alpha the Gloamer gives; the drone is loudest there.
    static constexpr float kFullAlpha = 0.75f;

    // Draws the next random delay (60 to 120 s) and prints it.
    void scheduleNextRandomJumpscare();

    // Once per playing frame, after the death and survival checks (so a catch already shows as Died).
    // audio and gloamer are null when they do not exist.
    void updateJumpscares(float dt, const glm::vec3& playerPosition, const Frustum& frustum, JumpscarePhase phase,
                          JumpscareAudio* audio, GloamerSenses* gloamer);

    // The end of a frame the HUD shows: starts, adjusts or stops the drone. Returns the alpha at
    // which to draw the distortion overlay; 0 means no overlay.
    float updateDistortion(const glm::vec3& playerPosition, bool distortionOn, JumpscareAudio* audio,
                           const GloamerSenses* gloamer);

    // Enter on the start screen.
    static void playStartJumpscare(JumpscareAudio* audio);
    // K in debug mode.
    static void playTestJumpscare(JumpscareAudio* audio);

    // Seconds left until the next random jumpscare.
    float randomJumpscareTimer = 0.0f;
    // Blocks further visibility jumpscares while above 0.
    float visibilityCooldown = 0.0f;
    // The Gloamer's distortion alpha and whether it was in view, in the previous playing frame.
    float previousAlpha = 0.0f;
    bool wasVisible = false;
    // Set when the death jumpscare has played; the end is final, so it is never cleared.
    bool deathJumpscarePlayed = false;

private:
    // Random delays drawn so far: under a run seed each draw gets its own stream.
    std::uint32_t delaysDrawn_ = 0;
};

// The delay a fresh Mersenne Twister seeded with seed gives: 60 + 60 u, u from its first
// output's top 24 bits.
float randomJumpscareDelay(std::uint32_t seed);

// Drone volume for a distortion alpha above 0: just above 0.01 at the edge of the range, 0.5 at full alpha.
float distortedVolumeForAlpha(float alpha);
