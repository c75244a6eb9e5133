#include "core/AssetPaths.h"

#include "core/Console.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// A path counts when it opens for reading as a regular file; folders of that name do not.
bool readableFile(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    std::ifstream in(p);
    return in.good();
}

[[noreturn]] void exitWithKeyWait() {
    waitForKey();
    std::exit(1);
}
}  // namespace

std::string resourcePath(const std::string& name) {
    return assetRoot + resourcesDir + name;
}

std::vector<std::string> assetCandidates(const fs::path& startFolder, const std::string& name) {
    std::vector<std::string> candidates;
    // An absolute name names one file, whichever folder the search is in.
    if (fs::path(name).is_absolute()) {
        if (readableFile(name)) candidates.push_back(name);
        return candidates;
    }
    fs::path folder = startFolder;
    while (true) {
        fs::path joined = folder / name;
        if (readableFile(joined)) candidates.push_back(joined.string());
        if (readableFile(folder / "CMakeLists.txt")) break;
        fs::path parent = folder.parent_path();
        if (parent.empty() || parent == folder) break;
        folder = parent;
    }
    return candidates;
}

void reportAmbiguousAsset(const std::string& name, const std::vector<std::string>& candidates) {
    logOut("Ambiguous asset file path: '" + name +
           "'Found this path at multiple locations. Don't know which one shall be used. Candidates are:");
    for (const std::string& c : candidates) logOut("  - " + c);
    logOut("Remove all duplicates to fix this!");
}

std::string findAssetFileFrom(const fs::path& startFolder, const std::string& name) {
    std::vector<std::string> candidates = assetCandidates(startFolder, name);
    if (candidates.empty()) return "";
    if (candidates.size() == 1) return candidates.front();
    reportAmbiguousAsset(name, candidates);
    exitWithKeyWait();
}

std::string findAssetFile(const std::string& name) {
    std::error_code ec;
    // Linux: the running executable's own path.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        logOut("Error retrieving executable path on Windows!");
        exitWithKeyWait();
    }
    return findAssetFileFrom(exe.parent_path(), name);
}
