#pragma once
// Enter on the death or survival picture: back to the start screen for another game.
struct AppContext;

// Only from the end pictures. Under a run seed the run moves on to the next seed (so the next
// game's world and random delays differ but stay repeatable); prints "Play again: new world"
// (with " from run seed N" under a run seed). Then, under the loading picture: a fresh world
// (walls, landscape, lamps, the Gloamer at its start, colliders), the player back at the start
// point looking the first way, the session started over on the same difficulty (objectives,
// inventory, message, jumpscares), the music again, and the start picture of that difficulty
// fading in with the cursor free. The audio manager, the settings and the debug switches stay.
void playAgain(AppContext& app);
