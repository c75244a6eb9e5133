#pragma once
// The short one-line message an interaction shows ("Power activated!"), with its remaining
// display time in seconds. The game session sets it on a click and counts it down each frame;
// the HUD only draws it.
#include <string>

struct HudMessage {
    std::string text;
    float timer = 0.0f;
};

// Counts the HUD message's display time down by dt; when it runs out the message is cleared.
// The timer keeps its non-positive value until a new message sets it again.
void countDownHudMessage(std::string& message, float& timer, float dt);
