/*
 * Checks the manager before each start, so a step sound still playing is not started again;
 * nothing is stopped here.
 */
#include "audio/StepSounds.h"

#include "audio/AudioManager.h"

void updateStepSounds(AudioManager& audio, bool moved, bool onGround, bool running) {
    if (!moved || !onGround) return;
    if (running) {
        if (!audio.isRunningPlaying()) audio.playRunning(stepVolume);
    } else if (!audio.isFootstepsPlaying()) {
        audio.playFootsteps(stepVolume);
    }
}
