/*
 * Turns each frame's phase, view and distances into sound calls. updateJumpscares handles the
 * one-shot stingers and updateDistortion the looping drone, and neither reads the other's result.
 * scheduleNextRandomJumpscare has to run before the first playing frame, because the timer starts
 * at 0 and would otherwise fire at once.
 */
#include "game/JumpscareDirector.h"

#include "core/Console.h"
#include "core/RandomSeed.h"
#include "game/GloamerSenses.h"
#include "game/JumpscareAudio.h"

#include <random>
#include <string>

float randomJumpscareDelay(std::uint32_t seed) {
    std::mt19937 generator(seed);
    // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, so u stays below 1. Half
    // the range, 8388608, gives u = 0.5 and a delay of 90 seconds.
    const float u = static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
    return 60.0f + 60.0f * u;
}

float distortedVolumeForAlpha(float alpha) {
    // Half of full alpha, 0.375, gives 0.5 * 0.49 + 0.01 = 0.255.
    return alpha / JumpscareDirector::kFullAlpha * 0.49f + 0.01f;
}

void JumpscareDirector::scheduleNextRandomJumpscare() {
    // Without a run seed every draw comes straight from the system's random source; with one,
    // the n-th draw of the run is always the same.
    randomJumpscareTimer = randomJumpscareDelay(randomSeed("jumpscare/" + std::to_string(delaysDrawn_++)));
    logOut("Next random jumpscare in: " + formatNumber(randomJumpscareTimer) + " seconds");
}

void JumpscareDirector::updateJumpscares(float dt, const glm::vec3& playerPosition, const Frustum& frustum,
                                         JumpscarePhase phase, JumpscareAudio* audio, GloamerSenses* gloamer) {
    // Without audio or an initialized Gloamer nothing advances, so the timers later resume where
    // they stood.
    if (!audio || !gloamer || !gloamer->isInitialized()) return;

    if (phase == JumpscarePhase::Died) {
        if (!deathJumpscarePlayed) {
            audio->playRandomJumpscare(kDeathVolume);
            deathJumpscarePlayed = true;
            logOut("Death jumpscare triggered!");
        }
        return;
    }
    if (phase != JumpscarePhase::Playing) return;

    if (visibilityCooldown > 0.0f) visibilityCooldown -= dt;

    const float distance = gloamer->distanceTo(playerPosition);
    const bool visible = gloamer->isInView(frustum);
    const float alpha = gloamer->distortionAlpha(playerPosition);

    // Fires on the edge: the Gloamer comes into view while close enough to distort, or comes
    // close enough while in view.
    if (visibilityCooldown <= 0.0f && visible && alpha > 0.0f && (!wasVisible || previousAlpha <= 0.0f)) {
        audio->playRandomJumpscare(kVisibilityVolume);
        visibilityCooldown = kVisibilityCooldown;
        logOut("Gloamer visibility jumpscare triggered! Distance: " + formatNumber(distance) +
               "m, Alpha: " + formatNumber(alpha));
    }
    // Stored even when the cooldown held the stinger back, so a Gloamer that came into view during
    // the cooldown does not fire when it runs out; it must leave view or range and return.
    previousAlpha = alpha;
    wasVisible = visible;

    randomJumpscareTimer -= dt;
    if (randomJumpscareTimer <= 0.0f) {
        audio->playRandomJumpscare(kRandomVolume);
        logOut("Random jumpscare triggered!");
        // The new delay replaces the timer, so this frame's overshoot below 0 is dropped.
        scheduleNextRandomJumpscare();
    }
}

float JumpscareDirector::updateDistortion(const glm::vec3& playerPosition, bool distortionOn, JumpscareAudio* audio,
                                          const GloamerSenses* gloamer) {
    if (!distortionOn) {
        if (audio && audio->isDistortedPlaying()) audio->stopDistortedSound();
        return 0.0f;
    }
    // A missing or uninitialized Gloamer counts as alpha 0, which stops a drone still playing from
    // earlier frames.
    const float alpha = gloamer && gloamer->isInitialized() ? gloamer->distortionAlpha(playerPosition) : 0.0f;
    if (audio) {
        if (alpha > 0.0f) {
            const float volume = distortedVolumeForAlpha(alpha);
            if (audio->isDistortedPlaying())
                audio->setDistortedVolume(volume);
            else
                audio->playDistortedSound(volume);
        } else if (audio->isDistortedPlaying()) {
            audio->stopDistortedSound();
        }
    }
    return alpha > 0.0f ? alpha : 0.0f;
}

void JumpscareDirector::playStartJumpscare(JumpscareAudio* audio) {
    if (!audio) return;
    audio->playJumpscare(0, kStartVolume);
    logOut("Game start jumpscare triggered!");
}

void JumpscareDirector::playTestJumpscare(JumpscareAudio* audio) {
    if (audio) audio->playRandomJumpscare(kTestVolume);
}
