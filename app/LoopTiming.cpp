/*
 * Turns frame times into step counts, fades and a wait, keeping all state in the caller's
 * variables.
 */
#include "app/LoopTiming.h"

#include <algorithm>

int takePhysicsSteps(float& accumulator, float dt) {
    accumulator += std::min(dt, maxFrameTime);
    int steps = 0;
    // The remainder, less than one step, stays for the next frame.
    while (accumulator >= physicsStep) {
        ++steps;
        accumulator -= physicsStep;
    }
    return steps;
}

float advanceFade(float fade, float dt, float duration) {
    return std::min(fade + dt / duration, 1.0f);
}

bool advanceLoading(float& loadingTimer, float dt) {
    loadingTimer += dt;
    return loadingTimer >= loadingWait;
}
