#pragma once
// The desktop icon: the Gloamer's face on a blood-red badge, painted afresh at each size of the
// icon theme so it stays legible down to 16 px (icons/ below the resources folder).
#include <filesystem>
#include <vector>

// The sizes written, in pixels: vesk-gloamer-<size>.png for each.
const std::vector<int>& iconSizes();

// False when an icon cannot be written.
bool generateIcons(const std::filesystem::path& root);
