#pragma once
// Hosts the Gloamer's Lua scripts: one Lua 5.4 state with a small vector and terrain API.
// Every failure is caught, logged with its context and kept in lastError(); callers then keep
// what they had. Every protected call runs under an instruction budget, so a script that loops
// forever fails like any other error instead of freezing the game.
#include <glm/vec3.hpp>

#include <functional>
#include <string>

struct lua_State;
class Terrain;

class LuaScriptManager {
public:
    // Ground height at world (x, z); what the scripts' getTerrainHeight answers.
    using HeightFunction = std::function<float(float x, float z)>;

    // Instructions one load or one update call may run before it is stopped as a runaway.
    // A real update needs a few thousand.
    static constexpr int kInstructionBudget = 10'000'000;

    LuaScriptManager() = default;
    ~LuaScriptManager();
    LuaScriptManager(const LuaScriptManager&) = delete;
    LuaScriptManager& operator=(const LuaScriptManager&) = delete;

    bool initialize();
    bool isInitialized() const { return initialized_; }

    // Runs the file's top level in the shared state; globals of earlier scripts stay defined.
    bool loadScript(const std::string& path);

    // The global as a float when it is a number (or a numeric string), else fallback.
    float getGlobalNumber(const std::string& name, float fallback);

    // Calls name(deltaTime, distance, visible, playerPos, selfPos) and returns the position it
    // asks for; selfPos when there is no such function, it fails, or it returns no table.
    glm::vec3 callUpdateFunction(const std::string& name, float deltaTime, float distance, bool visible,
                                 const glm::vec3& playerPos, const glm::vec3& selfPos, const Terrain* terrain);
    // The same with any ground (headless simulations, tools); an empty function means no terrain.
    glm::vec3 callUpdateFunction(const std::string& name, float deltaTime, float distance, bool visible,
                                 const glm::vec3& playerPos, const glm::vec3& selfPos, HeightFunction heightAt);

    std::string lastError() const { return lastError_; }
    const std::string& currentScript() const { return currentScript_; }

    // For the instruction hook: adds count to the current call's total; true once over budget.
    bool spendInstructions(int count);

    // For getTerrainHeight: whether a ground is known, and its height.
    bool hasTerrain() const { return static_cast<bool>(heightAt_); }
    float terrainHeight(float x, float z) const { return heightAt_(x, z); }

private:
    bool checkResult(int status, const std::string& context);
    // lua_pcall under the instruction budget.
    int protectedCall(int nargs, int nresults);
    void registerApi();

    lua_State* state_ = nullptr;
    bool initialized_ = false;
    std::string currentScript_;
    std::string lastError_;
    HeightFunction heightAt_;
    long long instructionsUsed_ = 0;
};
