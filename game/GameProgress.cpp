/*
 * Keeps one done flag per objective in a map, which reset refills with false and complete sets to
 * true.
 */
#include "game/GameProgress.h"

GameProgress* gGameProgress = nullptr;

GameProgress::GameProgress() { reset(); }

void GameProgress::complete(Objective objective) { done_[objective] = true; }

bool GameProgress::isDone(Objective objective) const {
    auto it = done_.find(objective);
    // An objective without an entry counts as open, and asking adds none.
    return it != done_.end() && it->second;
}

bool GameProgress::allDone() const {
    return isDone(Objective::KeyFound) && isDone(Objective::PowerActivated) && isDone(Objective::HouseEntered);
}

void GameProgress::reset() {
    done_.clear();
    done_[Objective::PowerActivated] = false;
    done_[Objective::HouseEntered] = false;
    done_[Objective::KeyFound] = false;
}
