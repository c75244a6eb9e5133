#pragma once
// The end state: the death or survival picture fading in over 3 s over a last view of the world,
// and after a death the camera's turn towards the Gloamer.
struct AppContext;

// The fade, the Gloamer still moving, the last view of the world while the picture is not yet
// fully in, then the death turn (dt in seconds).
void updateEnded(AppContext& app, float dt);

// The world as the update left it (until the picture is fully in), then the end picture.
void drawEnded(const AppContext& app);
