#pragma once
// Compares what a run of the asset generator wrote below `made` with the committed tree below
// `committed`, folder by folder: the same file names both ways (nothing missing from the commit,
// nothing left over in it) and the same bytes. Returns how many files were compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

inline int expectSameGeneratedFiles(const std::filesystem::path& made, const std::filesystem::path& committed,
                                    std::initializer_list<const char*> folders, const std::string& regenerateHint) {
    namespace fs = std::filesystem;
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto names = [](const fs::path& folder) {
        std::vector<std::string> list;
        for (const auto& e : fs::directory_iterator(folder)) list.push_back(e.path().filename().string());
        std::sort(list.begin(), list.end());
        return list;
    };
    int compared = 0;
    for (const char* folder : folders) {
        const std::vector<std::string> madeNames = names(made / folder);
        EXPECT_EQ(madeNames, names(committed / folder)) << folder;
        for (const std::string& name : madeNames) {
            EXPECT_TRUE(bytes(made / folder / name) == bytes(committed / folder / name))
                << folder << "/" << name << ": regenerate with: " << regenerateHint;
            ++compared;
        }
    }
    return compared;
}
