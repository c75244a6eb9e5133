/*
 * Runs one game frame by frame. A step looks for a catch, then for finished objectives, and tells
 * the jumpscares the result before it picks the target. The pick stays in targetIndex, where a
 * later click hands it to interact. startOver puts this shared state back for a new game.
 */
#include "game/GameSession.h"

#include "core/Console.h"
#include "game/GloamerSenses.h"
#include "game/SessionAudio.h"
#include "game/TargetPicking.h"
#include "world/SceneObject.h"

SessionEvents GameSession::step(const SessionFrame& frame, const SessionLinks& links) {
    SessionEvents events;
    if (paused) return events;
    SessionAudio* audio = links.audio;
    const glm::vec3& camera = frame.cameraPosition;

    // Comes before the survival test so that Died is first in ends and controlsLocked is already
    // set when the phase is chosen below.
    if (links.gloamer && links.gloamer->isInitialized() && isCaught(links.gloamer->distanceTo(camera))) {
        controlsLocked = true;
        endFade = 0.0f;
        if (audio) {
            audio->stopBackgroundMusic();
            audio->stopDistortedSound();
            logOut("Background music stopped due to death");
        }
        // Without a player there are no starting angles: the death still counts, but no turn
        // begins.
        if (frame.playerYawPitch)
            deathTurn.begin(*frame.playerYawPitch, yawPitchTowards(camera, frame.gloamerLookAt));
        events.ends.push_back(GameEnd::Died);
    }
    if (progress && progress->allDone()) {
        endFade = 0.0f;
        if (audio) {
            audio->stopBackgroundMusic();
            logOut("Background music stopped due to survival");
        }
        events.ends.push_back(GameEnd::Survived);
    }

    // Only a death locks the controls, so a game that ended with it locked ended by a catch.
    JumpscarePhase phase = JumpscarePhase::Playing;
    if (!events.ends.empty()) phase = controlsLocked ? JumpscarePhase::Died : JumpscarePhase::Survived;
    jumpscares.updateJumpscares(frame.dt, camera, frame.frustum, phase, audio, links.gloamer);

    targetIndex = -1;
    if (frame.physicsCamera && frame.playerYawPitch && links.objects)
        targetIndex = links.visibleObjects
                          ? pickTarget(camera, frame.viewDirection, *links.objects, *links.visibleObjects,
                                       frame.pickDistance)
                          : pickTarget(camera, frame.viewDirection, *links.objects, frame.pickDistance);
    // targetIndex can be non-negative here only if links.objects was set for the pick above, so
    // the dereference needs no null test of its own.
    if (frame.physicsCamera && frame.outlines && targetIndex >= 0 && progress &&
        canInteract((*links.objects)[static_cast<std::size_t>(targetIndex)].kind, inventory, *progress))
        events.outlineIndex = targetIndex;

    if (frame.hudShown) finishFrame(frame.dt, camera, frame.distortion, audio, links.gloamer);
    return events;
}

void GameSession::finishFrame(float dt, const glm::vec3& cameraPosition, bool distortionOn, SessionAudio* audio,
                              const GloamerSenses* gloamer) {
    // This can be called without step, so it needs its own pause test.
    if (paused) return;
    countDownHudMessage(message.text, message.timer, dt);
    distortionAlpha = jumpscares.updateDistortion(cameraPosition, distortionOn, audio, gloamer);
}

InteractionOutcome GameSession::click(std::vector<SceneObject>& objects) {
    if (!progress) return {};
    // interact checks the index against the list, so -1 or an index past the end comes back unused
    // and the current message stays.
    InteractionOutcome outcome = interact(targetIndex, objects, inventory, *progress);
    if (!outcome.used) return outcome;
    message = {outcome.message, interactionMessageSeconds};
    // Later objects moved down one index; the target is picked afresh next frame.
    if (outcome.removed) targetIndex = -1;
    return outcome;
}

void GameSession::startOver() {
    inventory.clear();
    if (progress)
        progress->reset();
    else
        progress = std::make_unique<GameProgress>();
    message = {};
    // The fresh director must be in place before the delay is drawn, or the assignment would throw
    // that delay away.
    jumpscares = JumpscareDirector{};
    jumpscares.scheduleNextRandomJumpscare();
    deathTurn.reset();
    targetIndex = -1;
    controlsLocked = false;
    endFade = 0.0f;
    distortionAlpha = 0.0f;
    paused = false;
}
