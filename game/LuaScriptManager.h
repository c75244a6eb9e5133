#pragma once
// Hosts the Gloamer's Lua scripts: one Lua 5.4 state with a small vector and terrain API.
// Every failure is caught, logged with its context and kept in lastError(); callers then keep
// what they had.
//
// Scripts are untrusted data, so the state is a sandbox (see LuaSandbox.h for the libraries a
// script gets): scripts load as text only, memory and the length of a string are capped through
// the state's allocator, and every call runs under a budget the script cannot switch off. Every
// host operation on the state runs inside a protected call, so running out of memory is an
// ordinary error there too. A script that runs over the budget, or fails several calls in a
// row, is reported once and not called again until a script is loaded anew. What a script
// prints or raises reaches the console cut short and without repeats (ScriptConsole.h).
#include "game/ScriptBudget.h"
#include "game/ScriptConsole.h"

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

    // Bytes the whole state may hold; an allocation past it fails as "not enough memory".
    static constexpr std::size_t kMemoryLimit = 32u << 20;
    // The longest string a script may make; a longer one fails as "not enough memory".
    static constexpr std::size_t kMaxStringLength = 64u << 10;
    // Bytes allocated during a call count towards its budget at this rate, so a loop of huge
    // string or table operations is stopped like any other runaway.
    static constexpr std::size_t kBytesPerInstruction = 4;
    // Update calls in a row that may fail before the script is stopped like a runaway.
    static constexpr int kFailedCallsBeforeStop = 3;
    // The farthest from the origin (metres, on any axis) a script may send the Gloamer; the
    // playable square spans -100 to 100.
    static constexpr float kMaxCoordinate = 1.0e6f;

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
    // asks for; selfPos when there is no such function, it fails, or it returns no table or a
    // position that is not usable (isUsablePosition).
    glm::vec3 callUpdateFunction(const std::string& name, float deltaTime, float distance, bool visible,
                                 const glm::vec3& playerPos, const glm::vec3& selfPos, const Terrain* terrain);
    // The same with any ground (headless simulations, tools); an empty function means no terrain.
    glm::vec3 callUpdateFunction(const std::string& name, float deltaTime, float distance, bool visible,
                                 const glm::vec3& playerPos, const glm::vec3& selfPos, HeightFunction heightAt);

    // Finite and within kMaxCoordinate on every axis.
    static bool isUsablePosition(const glm::vec3& position);

    std::string lastError() const { return lastError_; }
    const std::string& currentScript() const { return currentScript_; }

    // True after an update call ran over the budget or the calls failed kFailedCallsBeforeStop
    // times in a row: the script is no longer called until the next successful loadScript.
    bool isStopped() const { return stopped_; }
    // Bytes the Lua state holds now.
    std::size_t memoryInUse() const { return memoryInUse_; }

    // The manager that owns the state L belongs to (any of its threads).
    static LuaScriptManager* of(lua_State* L);
    // The current call's budget (for the instruction hook and the sandbox's library functions).
    ScriptBudget& budget() { return budget_; }
    // Where print lines go.
    ScriptConsole& scriptConsole() { return scriptConsole_; }

    // For getTerrainHeight: whether a ground is known, and its height.
    bool hasTerrain() const { return static_cast<bool>(heightAt_); }
    float terrainHeight(float x, float z) const { return heightAt_(x, z); }

private:
    // Logs a failed call from status and the error on the stack; false unless status is LUA_OK.
    bool checkResult(int status, const std::string& context);
    void reportError(const std::string& message);
    // Runs body(L) in protected mode under a fresh budget.
    template <typename Body>
    int budgetedCall(Body& body);
    // Counts a failed update call; stops the script after too many in a row.
    void countFailedCall();
    void stop();
    static void* allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);

    lua_State* state_ = nullptr;
    bool initialized_ = false;
    std::string currentScript_;
    std::string lastError_;
    HeightFunction heightAt_;
    ScriptBudget budget_;
    ScriptConsole scriptConsole_;
    bool stopped_ = false;
    // An allocation was refused because the call had spent its budget.
    bool refusedOverBudget_ = false;
    int failedCalls_ = 0;
    std::size_t memoryInUse_ = 0;
};
