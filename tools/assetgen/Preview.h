#pragma once
// Debug pictures for looking at the generated art (not game data): a contact sheet of every texture and
// shaded orthographic views of every model, rendered on the CPU.
#include <filesystem>

// Writes previewDir/textures.png and previewDir/models.png from the files below resourcesRoot.
void writePreviews(const std::filesystem::path& resourcesRoot, const std::filesystem::path& previewDir);
