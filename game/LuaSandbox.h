#pragma once
// The libraries a difficulty script gets, and the instruction hook that holds it to its budget.
//
// Open: the base library, math, string, table and coroutine. Closed or changed, because they can
// escape the sandbox or run unbounded inside C where the hook never fires:
// - dofile, loadfile, require, os, io, debug, package: absent;
// - load: text chunks given as a string only (no binary chunks, no reader function), its
//   length charged to the budget;
// - collectgarbage: "count" only (a full collection over a big heap is one instruction);
// - xpcall: the message handler runs after the error has unwound, under the budget, instead of
//   inside the error (where a budget stop raised by the hook would run it with hooks off);
// - setmetatable: no __gc (finalizers run inside the collector, unbudgeted);
// - string.find, match, gmatch, gsub: the matcher's work is counted and charged before it runs;
//   a plain find is a linear search;
// - string.rep: a result longer than the longest string a script may make is refused at once;
// - table.insert, remove, move, concat, sort: the elements they walk are charged first.
struct lua_State;

void openSandboxLibraries(lua_State* L);

// Counts the instructions of L (and of every coroutine it creates) against the budget of the
// state's manager from now on.
void armBudgetHook(lua_State* L);
// Makes L's next instruction check the budget (and raise, if it is spent).
void checkBudgetAtNextInstruction(lua_State* L);
