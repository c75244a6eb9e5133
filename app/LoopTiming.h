#pragma once
// The main loop's timing rules, free of any window: fixed simulation steps, fades and the
// loading wait. The death distance and turn belong to the game session (game/DeathTurn.h).
#include "game/DeathTurn.h"

inline constexpr float physicsStep = 1.0f / 60.0f;
// A longer frame (a stall) is cut to this before it reaches the simulation: at most 15 steps.
inline constexpr float maxFrameTime = 0.25f;
inline constexpr float loadingWait = 2.0f;
inline constexpr float startFadeTime = 1.0f;
inline constexpr float endFadeTime = 3.0f;
// Adds min(dt, maxFrameTime) to the accumulator and takes whole physicsSteps from it;
// returns how many steps to run this frame.
int takePhysicsSteps(float& accumulator, float dt);

// min(fade + dt / duration, 1).
float advanceFade(float fade, float dt, float duration);

// Adds dt to the loading timer; true once it has reached the loading wait.
bool advanceLoading(float& loadingTimer, float dt);
