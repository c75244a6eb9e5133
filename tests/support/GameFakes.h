#pragma once
// Stand-ins for the Gloamer and the audio manager as the game's rules see them: the Gloamer
// answers what the test sets, the audio writes every call as one line.
#include "core/Console.h"
#include "game/GloamerSenses.h"
#include "game/SessionAudio.h"

#include <string>
#include <vector>

// A Gloamer whose answers the test sets frame by frame.
struct StubGloamer : GloamerSenses {
    bool initialized = true;
    float distance = 30.0f;
    bool visible = false;
    float alpha = 0.0f;
    bool isInitialized() const override { return initialized; }
    float distanceTo(const glm::vec3&) const override { return distance; }
    bool isInView(const Frustum&) override { return visible; }
    float distortionAlpha(const glm::vec3&) const override { return alpha; }
};

// Writes every call as one line ("random 0.7", "drone play 0.5", "music stop") and keeps the
// drone's state.
struct RecordingAudio : SessionAudio {
    std::vector<std::string> calls;
    bool droneOn = false;
    void playJumpscare(int index, float volume) override {
        calls.push_back("jumpscare " + std::to_string(index) + " " + formatNumber(volume));
    }
    void playRandomJumpscare(float volume) override { calls.push_back("random " + formatNumber(volume)); }
    bool isDistortedPlaying() const override { return droneOn; }
    void playDistortedSound(float volume) override {
        droneOn = true;
        calls.push_back("drone play " + formatNumber(volume));
    }
    void setDistortedVolume(float volume) override { calls.push_back("drone volume " + formatNumber(volume)); }
    void stopDistortedSound() override {
        droneOn = false;
        calls.push_back("drone stop");
    }
    void stopBackgroundMusic() override { calls.push_back("music stop"); }
};
