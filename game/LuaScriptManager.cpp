#include "game/LuaScriptManager.h"

#include "core/Console.h"
#include "core/RandomSeed.h"
#include "game/LuaSandbox.h"
#include "world/Terrain.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

const char* const kRegistryKey = "LuaScriptManager";
const char* const kVec3Meta = "vec3";
// What Lua raises when error handling itself fails. Lua makes this string after the protected
// part of a call has ended, so it is kept made: making it then could fail for want of memory,
// and a failure there ends the process.
const char* const kErrorInErrorHandling = "error in error handling";

// lua_pcall's status when not even the call could be set up (no stack left); nothing is pushed.
constexpr int kNoRoomToCall = -1;

// Runs body(L) in protected mode: whatever it does to the state (allocate, raise, run script
// code) ends as a status, never in Lua's panic. body must keep no C++ object that needs
// destroying across a Lua call that may raise (Lua unwinds with longjmp).
template <typename Body>
int runProtected(lua_State* L, Body& body) {
    if (!lua_checkstack(L, 2)) return kNoRoomToCall;
    lua_pushcfunction(L, [](lua_State* L) -> int {
        auto* task = static_cast<Body*>(lua_touserdata(L, 1));
        lua_pop(L, 1);
        (*task)(L);
        return 0;
    });
    lua_pushlightuserdata(L, &body);
    return lua_pcall(L, 1, 0, 0);
}

// Reads t[key] of the table at index as a float without metamethods; missing or non-numeric counts as 0.
float rawTableField(lua_State* L, int index, const char* key) {
    index = lua_absindex(L, index);
    lua_pushstring(L, key);
    lua_rawget(L, index);
    int isNumber = 0;
    lua_Number value = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 1);
    return isNumber ? static_cast<float>(value) : 0.0f;
}

// Reads t[key] as a float, metamethods included (the API's functions run inside the script's call).
float tableField(lua_State* L, int index, const char* key) {
    lua_getfield(L, index, key);
    int isNumber = 0;
    lua_Number value = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 1);
    return isNumber ? static_cast<float>(value) : 0.0f;
}

glm::vec3 readVec3(lua_State* L, int index) {
    return {tableField(L, index, "x"), tableField(L, index, "y"), tableField(L, index, "z")};
}

void pushVec3(lua_State* L, const glm::vec3& v) {
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, v.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, v.y);
    lua_setfield(L, -2, "y");
    lua_pushnumber(L, v.z);
    lua_setfield(L, -2, "z");
    luaL_setmetatable(L, kVec3Meta);
}

// Pushes the global without metamethods, so a script that guards _G cannot run its code here.
int rawGetGlobal(lua_State* L, const std::string& name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    int type = lua_rawget(L, -2);
    lua_remove(L, -2);
    return type;
}

// The text of an error value, as Lua would convert it, without asking Lua to make a string (which
// could fail for want of memory outside a protected call).
std::string errorText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return ScriptConsole::cut({text, length});
    }
    if (lua_type(L, index) != LUA_TNUMBER) return "Unknown error";
    char text[64];
    if (lua_isinteger(L, index)) {
        std::snprintf(text, sizeof text, LUA_INTEGER_FMT, static_cast<LUAI_UACINT>(lua_tointeger(L, index)));
    } else {
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, static_cast<LUAI_UACNUMBER>(lua_tonumber(L, index)));
        // Lua marks a float that looks like an integer with ".0".
        if (text[std::strspn(text, "-0123456789")] == '\0') std::strcat(text, ".0");
    }
    return text;
}

int luaGetTerrainHeight(lua_State* L) {
    LuaScriptManager* manager = LuaScriptManager::of(L);
    if (!manager || !manager->hasTerrain()) {
        lua_pushnumber(L, 0.0);
        return 1;
    }
    auto x = static_cast<float>(luaL_checknumber(L, 1));
    auto z = static_cast<float>(luaL_checknumber(L, 2));
    lua_pushnumber(L, manager->terrainHeight(x, z));
    return 1;
}

int luaDistance(lua_State* L) {
    if (!lua_istable(L, 1) || !lua_istable(L, 2)) return luaL_error(L, "distance() expects two vec3 tables");
    glm::vec3 d = readVec3(L, 1) - readVec3(L, 2);
    lua_pushnumber(L, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    return 1;
}

int luaNormalize(lua_State* L) {
    if (!lua_istable(L, 1)) return luaL_error(L, "normalize() expects a vec3 table");
    glm::vec3 v = readVec3(L, 1);
    // A zero vector gives NaN components, as plain division would.
    float inverse = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    pushVec3(L, v * inverse);
    return 1;
}

int luaVec3(lua_State* L) {
    glm::vec3 v{static_cast<float>(luaL_optnumber(L, 1, 0.0)), static_cast<float>(luaL_optnumber(L, 2, 0.0)),
                static_cast<float>(luaL_optnumber(L, 3, 0.0))};
    pushVec3(L, v);
    return 1;
}

int luaVec3ToString(lua_State* L) {
    glm::vec3 v = lua_istable(L, 1) ? readVec3(L, 1) : glm::vec3(0.0f);
    char text[128];
    std::snprintf(text, sizeof text, "vec3(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    lua_pushstring(L, text);
    return 1;
}

// The start of a print line, kept in a plain buffer (nothing to destroy if Lua raises while
// converting an argument) with the length the whole line would have.
struct PrintLine {
    char text[ScriptConsole::kMaxTextLength];
    size_t kept = 0;
    size_t length = 0;

    void add(const char* part, size_t size) {
        const size_t room = sizeof text - kept;
        const size_t take = size < room ? size : room;
        std::memcpy(text + kept, part, take);
        kept += take;
        length += size;
    }
    void add(const char* part) { add(part, std::strlen(part)); }
};

int luaPrint(lua_State* L) {
    PrintLine line;
    line.add("[LUA] ");
    int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) line.add("\t");
        switch (lua_type(L, i)) {
            case LUA_TSTRING:
            case LUA_TNUMBER: {
                // Convert a copy so the argument itself stays a number.
                lua_pushvalue(L, i);
                size_t length = 0;
                const char* text = lua_tolstring(L, -1, &length);
                line.add(text, length);
                lua_pop(L, 1);
                break;
            }
            case LUA_TBOOLEAN: line.add(lua_toboolean(L, i) ? "true" : "false"); break;
            case LUA_TNIL: line.add("nil"); break;
            default: line.add(luaL_typename(L, i)); break;
        }
    }
    LuaScriptManager* manager = LuaScriptManager::of(L);
    std::string text(line.text, line.kept);
    if (line.length > line.kept) text = ScriptConsole::cut(text, line.length);
    if (manager) manager->scriptConsole().print(text);
    else logOut(text);
    return 0;
}

int luaPanic(lua_State* L) {
    logErr(std::string("Lua panic: ") + (lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "unknown error"));
    return 0;
}

void registerApi(lua_State* L) {
    luaL_newmetatable(L, kVec3Meta);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, luaVec3ToString);
    lua_setfield(L, -2, "__tostring");
    // Scripts cannot reach the shared metatable (a finalizer added there would run without a budget).
    lua_pushliteral(L, "vec3");
    lua_setfield(L, -2, "__metatable");
    lua_pop(L, 1);

    lua_register(L, "getTerrainHeight", luaGetTerrainHeight);
    lua_register(L, "distance", luaDistance);
    lua_register(L, "normalize", luaNormalize);
    lua_register(L, "vec3", luaVec3);
    lua_register(L, "print", luaPrint);

    if (lua_getglobal(L, "math") != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setglobal(L, "math");
    }
    lua_pushnumber(L, 3.14159265359);
    lua_setfield(L, -2, "PI");
    lua_pushnumber(L, 2.71828182846);
    lua_setfield(L, -2, "E");
    // Scripts that use math.random follow the run's seed like every other random source.
    if (lua_getfield(L, -1, "randomseed") == LUA_TFUNCTION) {
        lua_pushinteger(L, static_cast<lua_Integer>(randomSeed("lua")));
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
    } else {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Bytes of a string object besides its characters (generously).
constexpr std::size_t kStringHeader = 32;
// The most a call over its budget may still allocate at once (bytes): enough to raise its error.
constexpr std::size_t kGrowthOverBudget = 4096;
// What a refused allocation costs besides the processor time it is measured by.
constexpr long long kRefusalInstructions = 10'000;

}  // namespace

LuaScriptManager::~LuaScriptManager() {
    if (state_) lua_close(state_);
}

LuaScriptManager* LuaScriptManager::of(lua_State* L) { return *static_cast<LuaScriptManager**>(lua_getextraspace(L)); }

bool LuaScriptManager::isUsablePosition(const glm::vec3& position) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(std::abs(position[axis]) <= kMaxCoordinate)) return false;
    return true;
}

bool LuaScriptManager::initialize() {
    if (initialized_) return true;
    memoryInUse_ = 0;
    state_ = lua_newstate(&LuaScriptManager::allocate, this);
    if (!state_) {
        lastError_ = "Failed to create Lua state";
        return false;
    }
    // Every thread of the state starts with a copy of this.
    *static_cast<LuaScriptManager**>(lua_getextraspace(state_)) = this;
    lua_atpanic(state_, luaPanic);
    auto setUp = [this](lua_State* L) {
        lua_pushlightuserdata(L, this);
        lua_setfield(L, LUA_REGISTRYINDEX, kRegistryKey);
        lua_pushstring(L, kErrorInErrorHandling);
        lua_setfield(L, LUA_REGISTRYINDEX, kErrorInErrorHandling);
        openSandboxLibraries(L);
        registerApi(L);
    };
    if (runProtected(state_, setUp) != LUA_OK) {
        lua_close(state_);
        state_ = nullptr;
        lastError_ = "Failed to create Lua state";
        return false;
    }
    initialized_ = true;
    logOut("Lua scripting system initialized successfully");
    return true;
}

void* LuaScriptManager::allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* manager = static_cast<LuaScriptManager*>(self);
    // Without a block, oldSize names the kind of object, not a size.
    const std::size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        manager->memoryInUse_ -= held;
        return nullptr;
    }
    if (newSize > held) {
        const std::size_t growth = newSize - held;
        const bool longString = !block && oldSize == LUA_TSTRING && newSize > kMaxStringLength + kStringHeader;
        // Once a call is over its budget nothing big is handed out: a library function building a
        // long result in C (table.concat, string.gsub, string.format) fails at its next growth
        // instead of running on to the memory cap before the hook can stop it.
        const bool spentCall = manager->budget_.isOver() && growth > kGrowthOverBudget;
        const bool refuse = longString || spentCall || growth > kMemoryLimit ||
                            manager->memoryInUse_ + growth > kMemoryLimit;
        // An allocation costs by its size. Lua answers a refusal with a full collection and asks
        // again, so the processor time is checked on every refusal: the second one sees what the
        // collection cost, and a script that keeps running into the cap is stopped.
        const bool spent = refuse ? manager->budget_.spendAndCheckTime(kRefusalInstructions)
                                  : manager->budget_.spend(static_cast<long long>(growth / kBytesPerInstruction));
        // Once the budget is spent, the hook stops the call at its next instruction.
        if (spent && manager->state_) checkBudgetAtNextInstruction(manager->state_);
        if (refuse) {
            manager->refusedOverBudget_ = manager->refusedOverBudget_ || spentCall;
            return nullptr;
        }
    }
    void* grown = std::realloc(block, newSize);
    if (!grown) return nullptr;
    manager->memoryInUse_ = manager->memoryInUse_ - held + newSize;
    return grown;
}

template <typename Body>
int LuaScriptManager::budgetedCall(Body& body) {
    // A fresh budget for every call, counted on the main thread and on any coroutine it resumes.
    budget_.start();
    refusedOverBudget_ = false;
    scriptConsole_.beginCall();
    armBudgetHook(state_);
    return runProtected(state_, body);
}

void LuaScriptManager::reportError(const std::string& message) {
    lastError_ = message;
    scriptConsole_.error("Lua Error - " + lastError_);
}

bool LuaScriptManager::checkResult(int status, const std::string& context) {
    if (status == LUA_OK) return true;
    if (status == kNoRoomToCall) {
        reportError(context + ": not enough memory");
        return false;
    }
    std::string message = errorText(state_, -1);
    lua_pop(state_, 1);
    // Memory refused to a call that had spent its budget: the budget is what stopped it.
    if (status == LUA_ERRMEM && refusedOverBudget_) {
        char stop[128];
        budget_.describeStop(stop, sizeof stop);
        message = stop;
    }
    reportError(context + ": " + message);
    return false;
}

bool LuaScriptManager::loadScript(const std::string& path) {
    if (!initialized_) {
        lastError_ = "Lua system not initialized";
        return false;
    }
    if (!std::ifstream(path)) {
        lastError_ = "Script file not found: " + path;
        return false;
    }
    // A new script: its lines are reported afresh.
    scriptConsole_.flush();
    const int top = lua_gettop(state_);
    auto load = [&path](lua_State* L) {
        // Text only: Lua does not verify precompiled chunks.
        if (luaL_loadfilex(L, path.c_str(), "t") != LUA_OK) lua_error(L);
        lua_call(L, 0, 0);
    };
    const int status = budgetedCall(load);
    if (!checkResult(status, "Loading script: " + path)) {
        lua_settop(state_, top);
        return false;
    }
    lua_settop(state_, top);
    currentScript_ = path;
    stopped_ = false;
    failedCalls_ = 0;
    logOut("Loaded Lua script: " + path);
    return true;
}

float LuaScriptManager::getGlobalNumber(const std::string& name, float fallback) {
    if (!initialized_) return fallback;
    float result = fallback;
    auto read = [&name, &result](lua_State* L) {
        rawGetGlobal(L, name);
        int isNumber = 0;
        const lua_Number value = lua_tonumberx(L, -1, &isNumber);
        if (isNumber) result = static_cast<float>(value);
    };
    budget_.start();
    checkResult(runProtected(state_, read), "Reading " + name);
    return result;
}

void LuaScriptManager::countFailedCall() {
    if (++failedCalls_ >= kFailedCallsBeforeStop) stop();
}

void LuaScriptManager::stop() {
    stopped_ = true;
    scriptConsole_.flush();
    logErr("Lua script stopped: " + currentScript_ + " is not called again until a script is loaded");
}

glm::vec3 LuaScriptManager::callUpdateFunction(const std::string& name, float deltaTime, float distance,
                                               bool visible, const glm::vec3& playerPos, const glm::vec3& selfPos,
                                               HeightFunction heightAt) {
    if (!initialized_ || stopped_) return selfPos;
    heightAt_ = std::move(heightAt);
    bool called = false, answered = false;
    glm::vec3 next = selfPos;
    auto update = [&](lua_State* L) {
        if (rawGetGlobal(L, name) != LUA_TFUNCTION) return;
        called = true;
        lua_pushnumber(L, deltaTime);
        lua_pushnumber(L, distance);
        lua_pushboolean(L, visible);
        pushVec3(L, playerPos);
        pushVec3(L, selfPos);
        lua_call(L, 5, 1);
        // Raw fields: the script's answer is read without running more of its code.
        if (lua_istable(L, -1)) {
            answered = true;
            next = {rawTableField(L, -1, "x"), rawTableField(L, -1, "y"), rawTableField(L, -1, "z")};
        }
    };
    const int status = budgetedCall(update);
    const std::string context = "Calling " + name;
    if (budget_.isOver()) {
        // A runaway costs its whole budget every frame: report it once and leave it until a reload.
        checkResult(status, context);
        stop();
        return selfPos;
    }
    if (!checkResult(status, context)) {
        countFailedCall();
        return selfPos;
    }
    if (!called || !answered) return selfPos;
    if (!isUsablePosition(next)) {
        reportError(context + ": returned position (" + formatNumber(next.x) + ", " + formatNumber(next.y) + ", " +
                    formatNumber(next.z) + ") is not finite or too far away; the Gloamer stays where it is");
        countFailedCall();
        return selfPos;
    }
    failedCalls_ = 0;
    return next;
}

glm::vec3 LuaScriptManager::callUpdateFunction(const std::string& name, float deltaTime, float distance,
                                               bool visible, const glm::vec3& playerPos, const glm::vec3& selfPos,
                                               const Terrain* terrain) {
    HeightFunction heightAt;
    if (terrain) heightAt = [terrain](float x, float z) { return terrain->getHeightAt(x, z); };
    return callUpdateFunction(name, deltaTime, distance, visible, playerPos, selfPos, std::move(heightAt));
}
