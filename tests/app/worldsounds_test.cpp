// The sounds that come from places: the drone from the Gloamer's body, the plant's hum from the
// plant once the power is on, both placed in the world rather than on the listener.
#include "app/WorldSounds.h"

#include "audio/AudioManager.h"
#include "audio/AudioTestSupport.h"
#include "game/Gloamer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const bool nullDriver = (setenv("ALSOFT_DRIVERS", "null", 0), true);

glm::vec3 sourcePosition(ALuint source) {
    glm::vec3 p(-1.0f);
    alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

ALint sourceRelative(ALuint source) {
    ALint relative = -1;
    alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
    return relative;
}

SceneObject placed(ObjectKind kind, const glm::vec3& at) {
    return SceneObject(glm::vec3(0.0f, 1.0f, 0.0f), 1.5f, glm::translate(glm::mat4(1.0f), at), kind);
}

// An audio manager on the null driver with the drone and the hum loaded from the committed files.
class WorldSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(nullDriver);
        ASSERT_TRUE(audio.initialize());
        ASSERT_TRUE(audio.loadDistortedSound(audioDir + "distorted_sound.ogg"));
        ASSERT_TRUE(audio.loadPlantHum(audioDir + "power_hum.ogg"));
    }
    void TearDown() override { audio.shutdown(); }

    const std::string audioDir = (sourceDir() / "assets/resources/audio/").string();
    ConsoleCapture console;
    AudioManager audio;
};

TEST_F(WorldSounds, DroneFollowsTheGloamerAndThePlantHumsOnlyWithThePower) {
    ASSERT_TRUE(audio.loadFootsteps(audioDir + "footstep.ogg"));
    // Placed sounds are mono so that OpenAL can place them; the rest play on the listener.
    EXPECT_EQ(bufferValue(audio.distorted().buffer, AL_CHANNELS), 1);
    EXPECT_EQ(bufferValue(audio.plantHum().buffer, AL_CHANNELS), 1);
    EXPECT_EQ(sourceRelative(audio.distorted().source), AL_FALSE);
    EXPECT_EQ(sourceRelative(audio.plantHum().source), AL_FALSE);
    EXPECT_EQ(sourceRelative(audio.footsteps().source), AL_TRUE);

    Gloamer gloamer;
    ASSERT_TRUE(gloamer.initialize(placed(ObjectKind::Gloamer, {10.0f, 2.0f, -5.0f}), {10.0f, 2.0f, -5.0f}));
    const std::vector<SceneObject> objects = {placed(ObjectKind::Tree, {1.0f, 0.0f, 1.0f}),
                                              placed(ObjectKind::PowerPlant, {-40.0f, 3.0f, 60.0f})};

    placeWorldSounds(audio, &gloamer, false, objects);
    EXPECT_EQ(sourcePosition(audio.distorted().source), glm::vec3(10.0f, 3.0f, -5.0f)) << "the body's centre";
    EXPECT_FALSE(audio.isPlantHumPlaying()) << "a hum before the power is on";

    gloamer.moveTo({-20.0f, 1.0f, 7.0f});
    placeWorldSounds(audio, &gloamer, true, objects);
    EXPECT_EQ(sourcePosition(audio.distorted().source), glm::vec3(-20.0f, 2.0f, 7.0f)) << "the drone stayed behind";
    EXPECT_TRUE(audio.isPlantHumPlaying());
    EXPECT_EQ(sourcePosition(audio.plantHum().source), glm::vec3(-40.0f, 4.0f, 60.0f));
    EXPECT_FLOAT_EQ(sourceGain(audio.plantHum().source), plantHumVolume * audio.getMasterVolume());

    // Muting the effects stops the hum, and it stays off until they are back on.
    audio.toggleSoundEffects();
    EXPECT_FALSE(audio.isPlantHumPlaying());
    placeWorldSounds(audio, &gloamer, true, objects);
    EXPECT_FALSE(audio.isPlantHumPlaying());
    audio.toggleSoundEffects();
    placeWorldSounds(audio, &gloamer, true, objects);
    EXPECT_TRUE(audio.isPlantHumPlaying());
}

TEST_F(WorldSounds, NoPlantNoHumAndNoGloamerLeavesTheDroneWhereItWas) {
    EXPECT_FALSE(powerPlantPosition({placed(ObjectKind::House, {0.0f, 0.0f, 0.0f})}));
    placeWorldSounds(audio, nullptr, true, {});
    EXPECT_FALSE(audio.isPlantHumPlaying());
    EXPECT_EQ(sourcePosition(audio.distorted().source), glm::vec3(0.0f));
}

}  // namespace
