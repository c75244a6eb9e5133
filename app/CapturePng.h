#pragma once
// A PNG copy of a plain-text PPM screenshot, so captured frames open in any image viewer.
#include <string>

// Reads a "P3" image with maximum value 255 and writes it as an RGB PNG. Returns false (and writes
// nothing, not even part of a file) when the PPM cannot be read or is malformed, or the PNG cannot be written.
bool writePngFromPpm(const std::string& ppmPath, const std::string& pngPath);
