#pragma once
// Writes meshes as the OBJ subset the game reads (v, vt, vn and triangular f lines with positive
// 1-based indices) and reads that subset back the way the game does, for checks and previews.
#include <filesystem>
#include <string>

#include "Mesh.h"

// Vertices no triangle uses are dropped. Numbers have four decimals, so output is byte-stable.
bool writeObj(const Mesh& mesh, const std::filesystem::path& path, const std::string& title);

// Reads the subset: every distinct face token becomes one vertex, as in the game's loader.
// Throws std::runtime_error on a file that cannot be opened or a face outside the lists read so far.
Mesh readObj(const std::filesystem::path& path);
