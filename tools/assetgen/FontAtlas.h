#pragma once
// The HUD's bitmap font: printable ASCII baked into an atlas with a dark outline, and its
// descriptor in the text BMFont format.
#include <filesystem>

// Writes font/WhitePeaberry.png and font/WhitePeaberry.fnt below root; false on failure.
bool generateHudFont(const std::filesystem::path& root);
