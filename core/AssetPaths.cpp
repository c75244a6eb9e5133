#include "core/AssetPaths.h"

#include "core/Console.h"
#include "core/FatalExit.h"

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

// Linux: the running executable's own path; empty when it cannot be read.
fs::path executablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

// The installed tree chosen at start-up; empty while the working directory's tree is used.
fs::path& installedTree() {
    static fs::path root;
    return root;
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// Where the build installs the data, relative to where it installs the executable, and the
// absolute data folder of the configured install prefix.
#ifndef VG_DATA_FROM_BINDIR
#define VG_DATA_FROM_BINDIR ""
#endif
#ifndef VG_INSTALLED_DATA_DIR
#define VG_INSTALLED_DATA_DIR ""
#endif
}  // namespace

std::string resourcePath(const std::string& name) {
    return assetPath(assetRoot + resourcesDir + name);
}

bool holdsAssetTree(const fs::path& folder) {
    return isFolder(folder / "shaders") && isFolder(folder / "resources");
}

AssetTreeLocation locateAssetTree(const fs::path& workingDirectory, const std::vector<fs::path>& installedFolders) {
    AssetTreeLocation found;
    const fs::path local = workingDirectory / assetRoot;
    found.searched.push_back(local);
    if (holdsAssetTree(local)) {
        found.source = AssetTreeSource::WorkingDirectory;
        return found;
    }
    for (const fs::path& folder : installedFolders) {
        found.searched.push_back(folder);
        if (holdsAssetTree(folder)) {
            found.source = AssetTreeSource::Installed;
            found.root = folder;
            return found;
        }
    }
    return found;
}

std::vector<fs::path> installedAssetFolders(const fs::path& executableFolder) {
    std::vector<fs::path> folders;
    auto add = [&](const fs::path& folder) {
        const fs::path normal = folder.lexically_normal();
        for (const fs::path& f : folders)
            if (f == normal) return;
        folders.push_back(normal);
    };
    const std::string fromBin = VG_DATA_FROM_BINDIR;
    if (!fromBin.empty() && !executableFolder.empty()) add(executableFolder / fromBin);
    const std::string configured = VG_INSTALLED_DATA_DIR;
    if (!configured.empty()) add(configured);
    return folders;
}

void useAssetTree(const fs::path& root) {
    installedTree() = root;
}

std::string assetPath(const std::string& name) {
    const fs::path& root = installedTree();
    if (root.empty() || name.compare(0, assetRoot.size(), assetRoot) != 0) return name;
    return (root / name.substr(assetRoot.size())).string();
}

bool chooseAssetTree(std::string& message) {
    std::error_code ec;
    fs::path workingDirectory = fs::current_path(ec);
    if (ec) workingDirectory = ".";
    const AssetTreeLocation found =
        locateAssetTree(workingDirectory, installedAssetFolders(executablePath().parent_path()));
    if (found.source == AssetTreeSource::Missing) {
        message = "Game data not found; looked in";
        for (std::size_t i = 0; i < found.searched.size(); ++i)
            message += (i == 0 ? " " : ", ") + found.searched[i].string();
        return false;
    }
    useAssetTree(found.root);
    return true;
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
    fatalExit();
}

std::string findAssetFile(const std::string& name) {
    const fs::path exe = executablePath();
    if (exe.empty()) {
        logOut("Error retrieving executable path on Windows!");
        fatalExit();
    }
    const std::string found = findAssetFileFrom(exe.parent_path(), name);
    if (!found.empty()) return found;
    // Not beside the executable: the tree in use, or a name of the player's in the working directory.
    const std::string path = assetPath(name);
    return readableFile(path) ? path : "";
}
