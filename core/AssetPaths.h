#pragma once
// Where the game's data lives, and the two ways of turning a name into a path.
#include <filesystem>
#include <string>
#include <vector>

inline const std::string assetRoot = "assets/";
inline const std::string resourcesDir = "resources/";
inline const std::string objectsDir = "objects/";

// assetRoot + resourcesDir + name, as plain strings; no check that the file exists.
std::string resourcePath(const std::string& name);

// Upward search from the executable's folder towards the root, stopping at the folder holding
// CMakeLists.txt. Returns the one match, "" when there is none; a name found more than once
// prints the ambiguity report and ends the process with status 1.
std::string findAssetFile(const std::string& name);

// The same search from a given start folder: every readable file (not folder) named `name`
// below the start folder and its parents, nearest first, up to the folder holding CMakeLists.txt.
// An absolute name is the one file it names (when readable), wherever the search starts.
std::vector<std::string> assetCandidates(const std::filesystem::path& startFolder, const std::string& name);

// The search from `startFolder`, with findAssetFile's result and its ambiguity exit.
std::string findAssetFileFrom(const std::filesystem::path& startFolder, const std::string& name);

// Prints the ambiguity report for `name` and its candidates (standard output).
void reportAmbiguousAsset(const std::string& name, const std::vector<std::string>& candidates);
