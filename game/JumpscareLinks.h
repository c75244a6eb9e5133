#pragma once
// The jumpscare director's collaborators in the running game, taken from the process-wide audio
// manager and Gloamer at construction; each is null when that object does not exist.
#include "game/LiveGloamerSenses.h"
#include "game/ManagerJumpscareAudio.h"

#include <optional>

class JumpscareLinks {
public:
    JumpscareLinks();

    SessionAudio* audio() { return audio_ ? &*audio_ : nullptr; }
    GloamerSenses* gloamer() { return gloamer_ ? &*gloamer_ : nullptr; }

private:
    std::optional<ManagerJumpscareAudio> audio_;
    std::optional<LiveGloamerSenses> gloamer_;
};
