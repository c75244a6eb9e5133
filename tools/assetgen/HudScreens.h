#pragma once
// The HUD's pictures: loading, the three start screens, death, survival, and the distortion
// overlay, plus the bitmap font (hud/ and font/ below the resources folder).
#include <filesystem>

// False when a font file is missing or a picture cannot be written.
bool generateHud(const std::filesystem::path& root);
