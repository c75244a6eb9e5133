#include "game/LuaScriptManager.h"

#include "core/Console.h"
#include "core/RandomSeed.h"
#include "world/Terrain.h"

#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

const char* const kRegistryKey = "LuaScriptManager";
const char* const kVec3Meta = "vec3";

// Reads t[key] of the table at index as a float; missing or non-numeric counts as 0.
float tableField(lua_State* L, int index, const char* key) {
    lua_getfield(L, index, key);
    int isNumber = 0;
    lua_Number value = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 1);
    return isNumber ? static_cast<float>(value) : 0.0f;
}

// Same, but without metamethods: used outside protected mode, where an error would end the process.
float rawTableField(lua_State* L, int index, const char* key) {
    index = lua_absindex(L, index);
    lua_pushstring(L, key);
    lua_rawget(L, index);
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

// Pushes the global without metamethods, so a script that guards _G cannot raise outside a protected call.
int rawGetGlobal(lua_State* L, const std::string& name) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    int type = lua_rawget(L, -2);
    lua_remove(L, -2);
    return type;
}

LuaScriptManager* managerOf(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kRegistryKey);
    auto* manager = static_cast<LuaScriptManager*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return manager;
}

int luaGetTerrainHeight(lua_State* L) {
    LuaScriptManager* manager = managerOf(L);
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

int luaPrint(lua_State* L) {
    std::string line = "[LUA] ";
    int count = lua_gettop(L);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) line += '\t';
        switch (lua_type(L, i)) {
            case LUA_TSTRING:
            case LUA_TNUMBER: {
                // Convert a copy so the argument itself stays a number.
                lua_pushvalue(L, i);
                size_t length = 0;
                const char* text = lua_tolstring(L, -1, &length);
                line.append(text, length);
                lua_pop(L, 1);
                break;
            }
            case LUA_TBOOLEAN: line += lua_toboolean(L, i) ? "true" : "false"; break;
            case LUA_TNIL: line += "nil"; break;
            default: line += luaL_typename(L, i); break;
        }
    }
    logOut(line);
    return 0;
}

// The sandbox's setmetatable: the standard one, except that a metatable with a finalizer is
// refused, because finalizers run inside the collector where no instruction budget applies.
int luaSetMetatable(lua_State* L) {
    const int type = lua_type(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argexpected(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table");
    if (type == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
        lua_pop(L, 1);
        if (finalizer) return luaL_error(L, "__gc metamethods are not allowed in game scripts");
    }
    if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) return luaL_error(L, "cannot change a protected metatable");
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

// The sandbox's load: text chunks only, whatever mode the script asks for (Lua does not verify
// binary chunks, so a crafted one can crash the game).
int luaLoadTextOnly(lua_State* L) {
    const int given = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    if (given >= 2) lua_pushvalue(L, 2); else lua_pushnil(L);
    lua_pushliteral(L, "t");
    int args = 3;
    // An explicit nil environment is kept apart from no environment, as the standard load does.
    if (given >= 4) {
        lua_pushvalue(L, 4);
        ++args;
    }
    lua_call(L, args, LUA_MULTRET);
    return lua_gettop(L) - given;
}

// The sandbox's string.rep: an empty result is returned at once, where the standard one would
// loop n times over nothing (string.rep("", 1e15) never returns).
int luaStringRep(lua_State* L) {
    size_t length = 0, separatorLength = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separatorLength);
    if (count <= 0 || (length == 0 && separatorLength == 0)) {
        lua_pushliteral(L, "");
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

// Instructions between two budget checks.
constexpr int kBudgetCheckInterval = 1000;

// Count hook, on every thread of the state (coroutines inherit it): adds up what the current
// call has run, on whichever thread, and stops the call once it is over budget.
void budgetCheck(lua_State* L, lua_Debug* ar) {
    LuaScriptManager* manager = managerOf(L);
    if (!manager || !manager->spendInstructions(lua_gethookcount(L))) return;
    lua_getinfo(L, "Sl", ar);
    // From now on check at every instruction of this thread, so a script that catches the stop
    // with pcall cannot keep running: its next instruction outside the pcall raises again.
    lua_sethook(L, budgetCheck, LUA_MASKCOUNT, 1);
    lua_pushfstring(L, "%s:%d: script ran too long (more than %d instructions); stopped", ar->short_src,
                    ar->currentline, LuaScriptManager::kInstructionBudget);
    lua_error(L);
}

lua_Unsigned span(lua_Integer first, lua_Integer last) {
    return last >= first ? static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) + 1 : 0;
}

// Elements a table function will walk, counted against the budget before it runs: with a __len
// metamethod or a huge index range, table.insert, remove, move and concat loop in C, where the
// instruction hook never fires.
lua_Unsigned tableWork(lua_State* L, const char* name) {
    const std::string_view which = name;
    // Anything but a table is left to the standard function's own argument check.
    if (lua_type(L, 1) != LUA_TTABLE) return 0;
    if (which == "move") {
        return span(luaL_checkinteger(L, 2), luaL_checkinteger(L, 3));
    }
    if (which == "concat") {
        const lua_Integer first = luaL_optinteger(L, 3, 1);
        const lua_Integer last = lua_isnoneornil(L, 4) ? luaL_len(L, 1) : luaL_checkinteger(L, 4);
        return span(first, last);
    }
    const int args = lua_gettop(L);
    // Appending and removing the last element touch one slot; elsewhere the rest of the list shifts.
    if (which == "insert") return args >= 3 ? span(luaL_checkinteger(L, 2), luaL_len(L, 1)) : 1;
    if (which == "remove") return args >= 2 ? span(luaL_checkinteger(L, 2), luaL_len(L, 1)) : 1;
    return span(1, luaL_len(L, 1));  // sort
}

int luaChargedTableFunction(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    const lua_Unsigned work = tableWork(L, name);
    LuaScriptManager* manager = managerOf(L);
    if (manager && work > 0) {
        constexpr auto budget = static_cast<lua_Unsigned>(LuaScriptManager::kInstructionBudget);
        const int charge = work > budget ? LuaScriptManager::kInstructionBudget + 1 : static_cast<int>(work);
        if (manager->spendInstructions(charge)) {
            lua_Debug ar;
            // The caller's position, as the hook would report it.
            if (lua_getstack(L, 1, &ar)) budgetCheck(L, &ar);
            else return luaL_error(L, "script ran too long (more than %d instructions); stopped",
                                  LuaScriptManager::kInstructionBudget);
        }
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

}  // namespace

LuaScriptManager::~LuaScriptManager() {
    if (state_) lua_close(state_);
}

bool LuaScriptManager::initialize() {
    if (initialized_) return true;
    memoryInUse_ = 0;
    state_ = lua_newstate(&LuaScriptManager::allocate, this);
    if (!state_) {
        lastError_ = "Failed to create Lua state";
        return false;
    }
    lua_pushlightuserdata(state_, this);
    lua_setfield(state_, LUA_REGISTRYINDEX, kRegistryKey);
    openSandboxLibraries();
    registerApi();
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
        if (growth > kMemoryLimit || manager->memoryInUse_ + growth > kMemoryLimit) return nullptr;
        // Big allocations cost budget; once it is spent, the hook stops the call at its next instruction.
        if (manager->spendInstructions(static_cast<int>(growth / kBytesPerInstruction)) && manager->state_)
            lua_sethook(manager->state_, budgetCheck, LUA_MASKCOUNT, 1);
    }
    void* grown = std::realloc(block, newSize);
    if (!grown) return nullptr;
    manager->memoryInUse_ = manager->memoryInUse_ - held + newSize;
    return grown;
}

void LuaScriptManager::openSandboxLibraries() {
    lua_State* L = state_;
    // What a difficulty script needs; no os, io, debug or package (require).
    static const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},         {LUA_MATHLIBNAME, luaopen_math},    {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},   {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    // No file access from the base library.
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_getglobal(L, "load");
    lua_pushcclosure(L, luaLoadTextOnly, 1);
    lua_setglobal(L, "load");
    lua_register(L, "setmetatable", luaSetMetatable);

    lua_getglobal(L, LUA_STRLIBNAME);
    lua_getfield(L, -1, "rep");
    lua_pushcclosure(L, luaStringRep, 1);
    lua_setfield(L, -2, "rep");
    lua_pop(L, 1);

    lua_getglobal(L, LUA_TABLIBNAME);
    for (const char* name : {"insert", "remove", "move", "concat", "sort"}) {
        lua_getfield(L, -1, name);
        lua_pushstring(L, name);
        lua_pushcclosure(L, luaChargedTableFunction, 2);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

void LuaScriptManager::registerApi() {
    lua_State* L = state_;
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

bool LuaScriptManager::spendInstructions(int count) {
    instructionsUsed_ += count;
    if (instructionsUsed_ > kInstructionBudget) overBudget_ = true;
    return overBudget_;
}

int LuaScriptManager::protectedCall(int nargs, int nresults) {
    // A fresh budget for every call, counted on the main thread and on any coroutine it resumes.
    instructionsUsed_ = 0;
    overBudget_ = false;
    lua_sethook(state_, budgetCheck, LUA_MASKCOUNT, kBudgetCheckInterval);
    return lua_pcall(state_, nargs, nresults, 0);
}

bool LuaScriptManager::checkResult(int status, const std::string& context) {
    if (status == LUA_OK) return true;
    std::string message = "Unknown error";
    if (lua_type(state_, -1) == LUA_TSTRING || lua_type(state_, -1) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(state_, -1, &length);
        message.assign(text, length);
    }
    lua_pop(state_, 1);
    lastError_ = context + ": " + message;
    logErr("Lua Error - " + lastError_);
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
    int top = lua_gettop(state_);
    // Text only: Lua does not verify precompiled chunks.
    int status = luaL_loadfilex(state_, path.c_str(), "t");
    if (status == LUA_OK) status = protectedCall(0, LUA_MULTRET);
    if (!checkResult(status, "Loading script: " + path)) {
        lua_settop(state_, top);
        return false;
    }
    lua_settop(state_, top);
    currentScript_ = path;
    stopped_ = false;
    logOut("Loaded Lua script: " + path);
    return true;
}

float LuaScriptManager::getGlobalNumber(const std::string& name, float fallback) {
    if (!initialized_) return fallback;
    rawGetGlobal(state_, name);
    int isNumber = 0;
    lua_Number value = lua_tonumberx(state_, -1, &isNumber);
    lua_pop(state_, 1);
    return isNumber ? static_cast<float>(value) : fallback;
}

glm::vec3 LuaScriptManager::callUpdateFunction(const std::string& name, float deltaTime, float distance,
                                               bool visible, const glm::vec3& playerPos, const glm::vec3& selfPos,
                                               HeightFunction heightAt) {
    if (!initialized_ || stopped_) return selfPos;
    heightAt_ = std::move(heightAt);
    lua_State* L = state_;
    if (rawGetGlobal(L, name) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        return selfPos;
    }
    lua_pushnumber(L, deltaTime);
    lua_pushnumber(L, distance);
    lua_pushboolean(L, visible);
    pushVec3(L, playerPos);
    pushVec3(L, selfPos);
    const int status = protectedCall(5, 1);
    if (overBudget_) {
        // A runaway costs its whole budget every frame: report it once and leave it until a reload.
        if (status == LUA_OK) lua_pop(L, 1);
        else checkResult(status, "Calling " + name);
        stopped_ = true;
        logErr("Lua script stopped: " + currentScript_ + " is not called again until a script is loaded");
        return selfPos;
    }
    if (!checkResult(status, "Calling " + name)) return selfPos;
    glm::vec3 next = selfPos;
    // Read raw fields: a returned table with hostile metamethods must not raise outside the protected call.
    if (lua_istable(L, -1)) next = {rawTableField(L, -1, "x"), rawTableField(L, -1, "y"), rawTableField(L, -1, "z")};
    lua_pop(L, 1);
    return next;
}

glm::vec3 LuaScriptManager::callUpdateFunction(const std::string& name, float deltaTime, float distance,
                                               bool visible, const glm::vec3& playerPos, const glm::vec3& selfPos,
                                               const Terrain* terrain) {
    HeightFunction heightAt;
    if (terrain) heightAt = [terrain](float x, float z) { return terrain->getHeightAt(x, z); };
    return callUpdateFunction(name, deltaTime, distance, visible, playerPos, selfPos, std::move(heightAt));
}
