#pragma once
// Whole-file writes that never leave a partial file behind.
#include <string>
#include <string_view>

// Writes `bytes` to a new file beside `path` and renames it over `path` once every byte is on
// disk. On any failure (no folder, disk full, file-size limit) the temporary file is removed,
// `path` is left as it was, and the result is false.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
