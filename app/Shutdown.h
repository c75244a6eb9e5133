#pragma once
struct AppContext;

// Why the run goes down: the loop ended, or a start-up step failed.
enum class ShutdownCause { LoopEnded, StartFailed };

// The run's only way down, after the loop and after a failed start-up alike: releases whatever
// exists, in one fixed order (terrain collider, HUD, inventory and progress, Gloamer, framework,
// player, physics, audio, scene objects, then the other GL objects while the context exists,
// then the window and GLFW, then the settings), clearing every process-wide alias. Anything not
// made yet is skipped, so it may run twice. Only after the loop does it print "Audio system was
// cleaned up.". Returns the run's exit status.
int shutDown(AppContext& app, ShutdownCause cause = ShutdownCause::LoopEnded);
