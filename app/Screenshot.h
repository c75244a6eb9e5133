#pragma once
// Plain-text PPM ("P3") images of the window, as the headless run writes them.
#include <cstdint>
#include <string>
#include <vector>

// The whole file text for an RGB image whose rows are stored bottom row first (as GL reads them).
// The file lists the top row first; each pixel is "%3d %3d %3d ", each row ends with a line end.
std::string ppmText(std::uint32_t width, std::uint32_t height, const std::vector<unsigned char>& rgbBottomUp);

// Writes ppmText to `path` through a temporary file beside it; false when the file cannot be
// created or written, and then no partial file is left at `path`.
bool writePpm(const std::string& path, std::uint32_t width, std::uint32_t height,
              const std::vector<unsigned char>& rgbBottomUp);
