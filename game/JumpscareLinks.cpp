/*
 * Builds each adapter in place, after a null check on its global.
 */
#include "game/JumpscareLinks.h"

#include "audio/AudioManager.h"
#include "game/Gloamer.h"

JumpscareLinks::JumpscareLinks() {
    if (gAudioManager) audio_.emplace(*gAudioManager);
    if (gGloamer) gloamer_.emplace(*gGloamer);
}
