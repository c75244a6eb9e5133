#include "game/LuaSandbox.h"

#include "game/LuaPatternCost.h"
#include "game/LuaScriptManager.h"
#include "game/ScriptBudget.h"

#include <lua.hpp>

#include <cstring>
#include <string_view>

namespace {

// Instructions between two budget checks.
constexpr int kBudgetCheckInterval = 1000;

ScriptBudget* budgetOf(lua_State* L) {
    LuaScriptManager* manager = LuaScriptManager::of(L);
    return manager ? &manager->budget() : nullptr;
}

// Raises the stop at the position of the running script function.
int raiseBudgetStop(lua_State* L, lua_Debug* ar, const ScriptBudget& budget) {
    // From now on check at every instruction of this thread and of the main one (when the stop
    // is raised in a coroutine), so a script that catches the stop with pcall or
    // coroutine.resume cannot keep running: its next instruction raises again.
    checkBudgetAtNextInstruction(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    if (lua_State* main = lua_tothread(L, -1)) checkBudgetAtNextInstruction(main);
    lua_pop(L, 1);
    char stop[128];
    budget.describeStop(stop, sizeof stop);
    if (ar && lua_getinfo(L, "Sl", ar))
        lua_pushfstring(L, "%s:%d: %s", ar->short_src, ar->currentline, stop);
    else
        lua_pushstring(L, stop);
    return lua_error(L);
}

// Count hook, on every thread of the state (coroutines inherit it): adds up what the current
// call has run, on whichever thread, and stops the call once it is over budget.
void budgetCheck(lua_State* L, lua_Debug* ar) {
    ScriptBudget* budget = budgetOf(L);
    if (!budget || !budget->spendAndCheckTime(lua_gethookcount(L))) return;
    raiseBudgetStop(L, ar, *budget);
}

// Charges work done in C by a library function; raises the stop, at the script's line, when the
// budget is spent.
void charge(lua_State* L, long long work) {
    ScriptBudget* budget = budgetOf(L);
    if (!budget || work <= 0 || !budget->spendAndCheckTime(work)) return;
    lua_Debug ar;
    // Level 1: the script function that called this library function.
    raiseBudgetStop(L, lua_getstack(L, 1, &ar) ? &ar : nullptr, *budget);
}

long long budgetLeft(lua_State* L) {
    ScriptBudget* budget = budgetOf(L);
    return budget ? budget->left() : ScriptBudget::kInstructions;
}

// Calls the standard function in upvalue 1 with the arguments as given, returning all it returns.
int callOriginal(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Replaces lib[name] with a closure of function over the original.
void wrap(lua_State* L, const char* name, lua_CFunction function) {
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, function, 1);
    lua_setfield(L, -2, name);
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

// Parsing costs about one instruction's time per byte of source.
constexpr long long kSourceBytesPerInstruction = 1;

// The sandbox's load: a chunk given as a string, loaded as text whatever mode the script asks
// for (Lua does not verify binary chunks, so a crafted one can crash the game). A reader
// function is refused: it could feed the parser for ever a few instructions at a time.
int luaLoadTextOnly(lua_State* L) {
    size_t length = 0;
    luaL_argexpected(L, lua_type(L, 1) == LUA_TSTRING, 1, "string");
    lua_tolstring(L, 1, &length);
    charge(L, static_cast<long long>(length) / kSourceBytesPerInstruction);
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

// The sandbox's collectgarbage: only "count". A full collection walks the whole heap inside one
// instruction, and stopping or tuning the collector is no script's business.
int luaCollectGarbageCount(lua_State* L) {
    const char* option = luaL_optstring(L, 1, "collect");
    if (std::strcmp(option, "count") != 0)
        return luaL_error(L, "collectgarbage(\"%s\") is not allowed in game scripts; only \"count\" is", option);
    return callOriginal(L);
}

// Ends xpcall: all the results after a success; after an error, false and what the handler
// makes of the error, the handler being called here, after the error has unwound, as an
// ordinary budgeted call. (Inside the error it would run with hooks off when the error is the
// budget's own stop.) A memory error goes past the handler, as in the standard xpcall.
int finishXpcall(lua_State* L, int status, lua_KContext extra) {
    if (status == LUA_OK || status == LUA_YIELD) return lua_gettop(L) - static_cast<int>(extra);
    if (status != LUA_ERRMEM) {
        lua_pushvalue(L, 2);
        lua_insert(L, -2);
        // A failing handler gives its own error, as a standard handler's failure gives one.
        lua_pcall(L, 1, 1, 0);
    }
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

int luaXpcall(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);
    const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 0, 2, finishXpcall);
    return finishXpcall(L, status, 2);
}

// The longest string a script may make (bytes). Long enough for any message or table key; short
// enough that comparing, copying or scanning one stays cheap in the instructions that do it.
constexpr std::size_t kMaxStringLength = LuaScriptManager::kMaxStringLength;

// The sandbox's string.rep: a result longer than a script may hold is refused before any work,
// and an empty result is returned at once, where the standard one would loop n times over
// nothing (string.rep("", 1e15) never returns).
int luaStringRep(lua_State* L) {
    size_t length = 0, separatorLength = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Integer count = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &separatorLength);
    if (count <= 0 || (length == 0 && separatorLength == 0)) {
        lua_pushliteral(L, "");
        return 1;
    }
    const auto copies = static_cast<lua_Unsigned>(count);
    const lua_Unsigned piece = length + separatorLength;
    if (copies > kMaxStringLength || piece * copies - separatorLength > kMaxStringLength)
        return luaL_error(L, "resulting string too large");
    return callOriginal(L);
}

// Lua's position rule for init arguments (1-based, negative from the end, clamped at 1).
std::size_t startPosition(lua_State* L, int arg, std::size_t length) {
    const lua_Integer pos = luaL_optinteger(L, arg, 1);
    if (pos > 0) return static_cast<std::size_t>(pos);
    if (pos == 0 || pos < -static_cast<lua_Integer>(length)) return 1;
    return length + static_cast<std::size_t>(pos) + 1;
}

// Steps of the pattern matcher per budget instruction: a step costs about what an instruction
// does, and the real search runs after the counted one.
constexpr long long kInstructionsPerPatternStep = 2;
// Bytes a plain search compares in one instruction's time.
constexpr long long kBytesPerSearchInstruction = 16;

enum class PatternFunction { Find, Match, Gmatch, Gsub };

// Charges the matcher's work for the call in hand; upvalue 2 says which function it is.
void chargePatternWork(lua_State* L, PatternFunction function) {
    size_t subjectLength = 0, patternLength = 0;
    const char* subject = luaL_checklstring(L, 1, &subjectLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    std::size_t start = 0;
    PatternStarts starts = PatternStarts::Every;
    if (function != PatternFunction::Gsub) start = startPosition(L, 3, subjectLength) - 1;
    if (function == PatternFunction::Find || function == PatternFunction::Match) starts = PatternStarts::UntilMatch;
    // gmatch takes '^' as a plain character; the others as an anchor.
    if (function != PatternFunction::Gmatch && patternLength > 0 && *pattern == '^') {
        ++pattern;
        --patternLength;
        starts = PatternStarts::One;
    }
    const long long limit = budgetLeft(L) / kInstructionsPerPatternStep + 1;
    const PatternCost cost = patternCost(subject, subjectLength, pattern, patternLength, start, starts, limit);
    charge(L, cost.steps * kInstructionsPerPatternStep);
    // The matcher's own error, raised here so that it names the script's line (raised inside the
    // standard function, called from C, it would not). gsub and gmatch are counted at starts they
    // may never reach, so theirs are left to the standard function.
    if (cost.error[0] != '\0' && starts != PatternStarts::Every) luaL_error(L, "%s", cost.error);
}

// string.find: a plain search is done here, in linear time (the standard one is O(n * m));
// a pattern search is charged and left to the standard function.
int luaStringFind(lua_State* L) {
    size_t subjectLength = 0, patternLength = 0;
    const char* subject = luaL_checklstring(L, 1, &subjectLength);
    const char* pattern = luaL_checklstring(L, 2, &patternLength);
    const std::size_t start = startPosition(L, 3, subjectLength) - 1;
    if (start <= subjectLength && (lua_toboolean(L, 4) || patternIsPlain(pattern, patternLength))) {
        charge(L, static_cast<long long>(subjectLength - start + patternLength) / kBytesPerSearchInstruction);
        const void* found = memmem(subject + start, subjectLength - start, pattern, patternLength);
        if (!found) {
            lua_pushnil(L);
            return 1;
        }
        const auto at = static_cast<lua_Integer>(static_cast<const char*>(found) - subject);
        lua_pushinteger(L, at + 1);
        lua_pushinteger(L, at + static_cast<lua_Integer>(patternLength));
        return 2;
    }
    if (start <= subjectLength) chargePatternWork(L, PatternFunction::Find);
    return callOriginal(L);
}

int luaStringMatch(lua_State* L) {
    chargePatternWork(L, PatternFunction::Match);
    return callOriginal(L);
}

// gmatch and gsub are charged for trying every start, the most a whole loop can do.
int luaStringGmatch(lua_State* L) {
    chargePatternWork(L, PatternFunction::Gmatch);
    return callOriginal(L);
}

int luaStringGsub(lua_State* L) {
    chargePatternWork(L, PatternFunction::Gsub);
    return callOriginal(L);
}

lua_Unsigned span(lua_Integer first, lua_Integer last) {
    return last >= first ? static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) + 1 : 0;
}

// Elements a table function will walk, counted against the budget before it runs: with a __len
// metamethod or a huge index range, table.insert, remove, move and concat loop in C, where the
// instruction hook never fires.
lua_Unsigned tableWork(lua_State* L, std::string_view which) {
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
    // sort: about n log n comparisons.
    lua_Unsigned n = span(1, luaL_len(L, 1)), work = n;
    for (lua_Unsigned rest = n; rest > 1; rest >>= 1) work += n;
    return work;
}

int luaChargedTableFunction(lua_State* L) {
    const lua_Unsigned work = tableWork(L, lua_tostring(L, lua_upvalueindex(2)));
    constexpr auto most = static_cast<lua_Unsigned>(ScriptBudget::kInstructions) + 1;
    charge(L, static_cast<long long>(work > most ? most : work));
    return callOriginal(L);
}

}  // namespace

void armBudgetHook(lua_State* L) { lua_sethook(L, budgetCheck, LUA_MASKCOUNT, kBudgetCheckInterval); }

void checkBudgetAtNextInstruction(lua_State* L) { lua_sethook(L, budgetCheck, LUA_MASKCOUNT, 1); }

void openSandboxLibraries(lua_State* L) {
    // What a difficulty script needs; no os, io, debug or package (require).
    static const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_MATHLIBNAME, luaopen_math},  {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    // No file access from the base library.
    lua_pushnil(L);
    lua_setfield(L, -2, "dofile");
    lua_pushnil(L);
    lua_setfield(L, -2, "loadfile");
    wrap(L, "load", luaLoadTextOnly);
    wrap(L, "collectgarbage", luaCollectGarbageCount);
    lua_pushcfunction(L, luaXpcall);
    lua_setfield(L, -2, "xpcall");
    lua_pushcfunction(L, luaSetMetatable);
    lua_setfield(L, -2, "setmetatable");
    lua_pop(L, 1);

    lua_getglobal(L, LUA_STRLIBNAME);
    wrap(L, "rep", luaStringRep);
    wrap(L, "find", luaStringFind);
    wrap(L, "match", luaStringMatch);
    wrap(L, "gmatch", luaStringGmatch);
    wrap(L, "gsub", luaStringGsub);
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
