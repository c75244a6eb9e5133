#pragma once
// Where the game's data lives, and the two ways of turning a name into a path.
#include <filesystem>
#include <string>
#include <vector>

inline const std::string assetRoot = "assets/";
inline const std::string resourcesDir = "resources/";
inline const std::string objectsDir = "objects/";

// assetPath(assetRoot + resourcesDir + name): plain strings in the working directory's tree;
// no check that the file exists.
std::string resourcePath(const std::string& name);

// Upward search from the executable's folder towards the root, stopping at the folder holding
// CMakeLists.txt. Returns the one match; a name found more than once prints the ambiguity report
// and ends the process with status 1. When the search finds nothing, assetPath(name) is used if
// it is a readable file (an installed game, or one run from outside its build tree), else "".
std::string findAssetFile(const std::string& name);

// Where the game's data was found at start-up.
enum class AssetTreeSource { WorkingDirectory, Installed, Missing };

struct AssetTreeLocation {
    AssetTreeSource source = AssetTreeSource::Missing;
    // The installed tree's folder (it holds settings/, shaders/, scripts/, resources/); empty
    // for the working directory's "assets/", whose names are used as they stand.
    std::filesystem::path root;
    // Every folder looked at, in order: what a missing tree's message names.
    std::vector<std::filesystem::path> searched;
};

// A folder holding "shaders/" and "resources/" folders is an asset tree; a stray "assets/" folder
// of some other program's is not.
bool holdsAssetTree(const std::filesystem::path& folder);

// The working directory's "assets/" first, so runs from the source tree are as they always were;
// else the first of the installed folders that holds a tree; else Missing.
AssetTreeLocation locateAssetTree(const std::filesystem::path& workingDirectory,
                                  const std::vector<std::filesystem::path>& installedFolders);

// The installed data folders, in the order they are tried: the one where the install puts it
// relative to the executable's folder (so an unpacked or moved install finds its own data), then
// the one fixed when the game was configured. Duplicates are dropped.
std::vector<std::filesystem::path> installedAssetFolders(const std::filesystem::path& executableFolder);

// From now on the game's own data names (those starting with assetRoot) are read from `root`;
// an empty root means the working directory's tree.
void useAssetTree(const std::filesystem::path& root);

// A name as the game opens it: a data name ("assets/shaders/grid.vert") inside the tree in use,
// which leaves it unchanged for the working directory's tree; any other name, such as a file the
// player named on the command line, as it stands (relative to the working directory).
std::string assetPath(const std::string& name);

// Chooses the tree for this run from the working directory and the executable's folder. When
// there is none, returns false and sets `message` to one line naming every folder looked in.
bool chooseAssetTree(std::string& message);

// The same search from a given start folder: every readable file (not folder) named `name`
// below the start folder and its parents, nearest first, up to the folder holding CMakeLists.txt.
// An absolute name is the one file it names (when readable), wherever the search starts.
std::vector<std::string> assetCandidates(const std::filesystem::path& startFolder, const std::string& name);

// The search from `startFolder`, with findAssetFile's result and its ambiguity exit.
std::string findAssetFileFrom(const std::filesystem::path& startFolder, const std::string& name);

// Prints the ambiguity report for `name` and its candidates (standard output).
void reportAmbiguousAsset(const std::string& name, const std::vector<std::string>& candidates);
