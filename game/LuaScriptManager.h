#pragma once
// Hosts the Gloamer's Lua scripts: one Lua 5.4 state with a small vector and terrain API.
// Every failure is caught, logged with its context and kept in lastError(); callers then keep
// what they had.
//
// Scripts are untrusted data, so the state is a sandbox: scripts load as text only, only the
// base (without dofile/loadfile, and load text-only), math, string, table and coroutine libraries
// are open, memory is capped through the state's allocator, and every protected call runs under
// an instruction budget the script cannot switch off. A script that runs over the budget is
// reported once and not called again until a script is loaded anew.
#include <glm/vec3.hpp>

#include <cstddef>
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
    // Bytes the whole state may hold; an allocation past it fails as "not enough memory".
    static constexpr std::size_t kMemoryLimit = 32u << 20;
    // Bytes allocated during a call count towards its instruction budget at this rate, so a loop
    // of huge string operations is stopped like any other runaway.
    static constexpr std::size_t kBytesPerInstruction = 16;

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
    // True after an update call ran over the budget: the script is no longer called until the
    // next successful loadScript.
    bool isStopped() const { return stopped_; }
    // Bytes the Lua state holds now.
    std::size_t memoryInUse() const { return memoryInUse_; }

    // For getTerrainHeight: whether a ground is known, and its height.
    bool hasTerrain() const { return static_cast<bool>(heightAt_); }
    float terrainHeight(float x, float z) const { return heightAt_(x, z); }

private:
    bool checkResult(int status, const std::string& context);
    // lua_pcall under the instruction budget.
    int protectedCall(int nargs, int nresults);
    void registerApi();
    void openSandboxLibraries();
    static void* allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);

    lua_State* state_ = nullptr;
    bool initialized_ = false;
    std::string currentScript_;
    std::string lastError_;
    HeightFunction heightAt_;
    long long instructionsUsed_ = 0;
    bool overBudget_ = false;
    bool stopped_ = false;
    std::size_t memoryInUse_ = 0;
};
