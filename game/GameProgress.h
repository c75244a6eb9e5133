#pragma once
// The three objectives of a game. They only ever go from open to done; the order between them
// comes from what canInteract allows, not from here.
#include <cstdint>
#include <unordered_map>

enum class Objective : std::int32_t { PowerActivated = 0, HouseEntered = 1, KeyFound = 2 };

class GameProgress {
public:
    GameProgress();

    void complete(Objective objective);
    bool isDone(Objective objective) const;
    bool allDone() const;
    // Back to the three open objectives.
    void reset();

private:
    std::unordered_map<Objective, bool> done_;
};

// The game's progress; nullptr until start-up creates it and after shutdown.
extern GameProgress* gGameProgress;
