#pragma once
// A long random session for the game's input scripts (app/RunScript.h): every key of every game
// state, the debug keys among them, with the mouse, the scroll wheel and the player placed about the
// map, all drawn from one seed, so that a session that fails can be played again exactly.
//
// The session runs the states in order:
//   loading      random keys, Esc among them (Esc does nothing while loading), clicks, scroll;
//   start screen random keys, the difficulty keys among them, then 1 and Enter or keypad Enter;
//   playing      a tour of the heaviest views (landmarks, no culling, wireframes, the orbit camera
//                far out), then random keys, held movement keys, Shift+B/G/V, mouse looks and
//                drags, clicks, scroll, and the player placed every few seconds in one of two far
//                fields by turns, orbit-camera stretches of a few seconds and Hard's and
//                Extreme's scripts for a moment each time (F4 brings Normal's back), so that the
//                Gloamer rarely gets near; captures named "minute" at 60 s of game time and "played" at the
//                stretch's end mark the time for a memory sampler watching the console;
//   finish       the three objectives walked as a player would (key, power, house), which ends the
//                game in survival unless the Gloamer caught the player first;
//   ended        random keys over the end screen, Enter among them; then Esc closes the window.
// Esc is kept out of the start screen and the playing stretch: there it closes the window at once,
// and a session that ends at a random moment in its first seconds soaks nothing.
#include <cstdint>
#include <string>

// The script text; the same seed gives the same script.
std::string soakScript(std::uint32_t seed, double playingSeconds);
