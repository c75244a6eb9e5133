/*
 * Builds the HUD's text from the current game state without drawing anything or keeping state
 * between calls. Each panel function returns its lines from top to bottom, and an empty list from
 * promptLines means that there is no prompt. The debug panel is put together from a fixed start,
 * optional blocks and a fixed end, so the order of the insertions is the order on screen.
 */
#include "hud/HudLines.h"

#include "core/Console.h"
#include "game/Interaction.h"

#include <cmath>

long roundHalfAwayFromZero(float value) { return std::lround(value); }

// Rounds to tenths before scaling up: 0.34 becomes 3.4, then 3, then 30.
long volumePercent(float masterVolume) { return roundHalfAwayFromZero(masterVolume * 10.0f) * 10; }

std::vector<std::string> debugPanelLines(const DebugPanelInfo& info) {
    const glm::vec3& p = info.cameraPosition;
    std::vector<std::string> lines = {
        "FPS: " + std::to_string(info.fps),
        "Position: " + std::to_string(roundHalfAwayFromZero(p.x)) + " / " + std::to_string(roundHalfAwayFromZero(p.y)) +
            " / " + std::to_string(roundHalfAwayFromZero(p.z)),
        " ",
        "Controls:",
    };
    // Position 1 is right after the FPS line, so the other lines move down by one.
    if (info.renderScale) lines.insert(lines.begin() + 1, "Render scale: " + formatNumber(*info.renderScale));
    // The two cameras answer to different controls, so just the active one's keys are listed.
    if (info.physicsCamera) {
        lines.insert(lines.end(), {"WASD: Move", "Space: Jump", "Mouse: Look around", "R: Reset Position"});
    } else {
        lines.insert(lines.end(),
                     {"Mouse: Look around", "Left-Mouse: Move camera", "Right-Mouse: Rotate camera", "Scroll: Zoom in/out"});
    }
    // Tests whether a volume is present, not its value: a volume of 0 still shows the block, with
    // 0%.
    if (info.masterVolume) {
        lines.insert(lines.end(), {" ", "Audio:",
                                   "Volume: " + std::to_string(volumePercent(*info.masterVolume)) + "% (,/. to adjust)",
                                   "M: Toggle music", "N: Toggle sound effects"});
    }
    lines.insert(lines.end(),
                 {" ",
                  "Debug Controls (when F3 active):",
                  "Shift: Run",
                  " ",
                  "P: Switch camera",
                  "F1: Global Wireframe",
                  "F2: Culling",
                  "F3: Toggle this HUD",
                  "F8: Frustum Culling (" + std::to_string(info.visibleObjectCount) + "/" +
                      std::to_string(info.totalObjectCount) + ")",
                  "H: Terrain Wireframe",
                  "L: Grid",
                  "U: Normals",
                  "O: Outlines",
                  "I: Toggle Distortion",
                  "K: Test Jumpscare",
                  "J: Move Gloamer",
                  "F: Toggle Fog",
                  "G/Shift+G: Fog Distance",
                  "B/Shift+B: Fog Start",
                  "V/Shift+V: Skybox Fog",
                  " ",
                  "Lua Scripting:",
                  "F4: Load Normal Script",
                  "F5: Load Hard Script",
                  "F6: Load Extreme Script",
                  "F9: Reload Current Script"});
    return lines;
}

std::vector<std::string> inventoryLines(const Inventory& inventory) {
    long total = 0;
    std::vector<std::string> items;
    for (const auto& entry : inventory.items()) {
        // A kind with a count of 0 can remain in the inventory; it gets no line.
        if (entry.second == 0) continue;
        // The total adds up counts while each kind gets one line: three of one kind and two of
        // another give "Inventory (5x)" above two lines. That is why the header is built after the
        // loop.
        total += entry.second;
        items.push_back("- " + objectKindName(entry.first));
    }
    std::vector<std::string> lines = {"Inventory (" + std::to_string(total) + "x)"};
    lines.insert(lines.end(), items.begin(), items.end());
    return lines;
}

std::vector<std::string> taskLines(const GameProgress& progress) {
    const char* objective = "All objectives completed!";
    // The first open objective wins, even when a later one is already done: with the power on but
    // no key found, the line is still "Find the key".
    if (!progress.isDone(Objective::KeyFound)) objective = "Find the key";
    else if (!progress.isDone(Objective::PowerActivated)) objective = "Activate the power";
    else if (!progress.isDone(Objective::HouseEntered)) objective = "Enter the house";
    return {"Task:", objective};
}

std::vector<std::string> promptLines(ObjectKind kind, const Inventory& inventory, const GameProgress& progress,
                                     InputDevice device) {
    // Asks the interaction rules first, so no prompt appears for an object that they refuse.
    if (!canInteract(kind, inventory, progress)) return {};
    const std::string use = device == InputDevice::Gamepad ? "Press A to " : "Click to ";
    switch (kind) {
    case ObjectKind::House:
        // The house gets a prompt only between activating the power and entering.
        if (!progress.isDone(Objective::HouseEntered) && progress.isDone(Objective::PowerActivated))
            return {use + "enter house"};
        return {};
    case ObjectKind::PowerPlant:
        if (!progress.isDone(Objective::PowerActivated)) return {use + "activate power"};
        return {};
    case ObjectKind::Key:
        if (!progress.isDone(Objective::KeyFound)) return {use + "pick up key"};
        return {};
    // Every other kind is treated as something to pick up, so a new kind that is used differently
    // needs its own case above.
    default:
        return {use + "pick up " + objectKindName(kind)};
    }
}
