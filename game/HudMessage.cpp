/*
 * Clears the message once, in the frame its timer runs out.
 */
#include "game/HudMessage.h"

void countDownHudMessage(std::string& message, float& timer, float dt) {
    if (timer > 0.0f) {
        timer -= dt;
        if (timer <= 0.0f) message.clear();
    }
}
