// The end state of the main loop: the death or survival picture fading in over a last view of
// the world, and the camera's turn towards the Gloamer after a death.
#include "app/AppContext.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/RuntimeFlags.h"

void endedFrame(AppContext& app, float dt) {
    app.loop.endFade = advanceFade(app.loop.endFade, dt, endFadeTime);

    if (app.loop.endFade < 1.0f) {
        // Slot: Gloamer update at the end (player position with physicsCamera else the origin,
        //   a frustum of zero planes rebuilt from the player only with physicsCamera, ended true)
    }

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (app.loop.endFade < 1.0f) {
        // The last view of the world: no physics, input, picking, outlines, grid or counters.
        // Slot: cameras at the end (player matrices with physicsCamera, else the orbit camera as it stands)
        // Slot: lights at the end (pointL as while playing, rebuild the frustum, pickupL off)
        if (flags.physicsCamera) {
            // Slot: skybox
        }
        // Slot: scene shader
        // Slot: terrain
        // Slot: scene objects (culled, not counted)
        // Slot: Gloamer body
        // Slot: HUD (renderHud)
    }

    // Slot: HUD end screen (opacity app.loop.endFade)

    // Death turn: only with locked controls, the physics camera, a player and an initialised Gloamer.
    if (flags.controlsLocked && flags.physicsCamera) {
        // Slot: death turn (if gPlayer and the Gloamer: angles = app.loop.deathTurn.update(dt, player
        //   position, Gloamer look-at point); when set: setYaw, setPitch, update with the cursor and zoom 0)
    }
}
