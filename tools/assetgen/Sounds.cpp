#include "Sounds.h"

// Placeholder until the sound synthesis lands.
void generateSounds(const std::filesystem::path&) {}
