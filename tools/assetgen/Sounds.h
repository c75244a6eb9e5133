#pragma once
#include <filesystem>

// Writes every sound of the game below resourcesRoot/audio/ (Ogg Vorbis through libsndfile).
void generateSounds(const std::filesystem::path& resourcesRoot);
