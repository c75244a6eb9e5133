#pragma once
// Comparing a captured frame with a reviewed reference picture.
#include <filesystem>
#include <optional>

// Mean absolute difference per colour channel (0 to 255) between two PNG pictures of one size;
// nothing when either cannot be read or their sizes differ.
std::optional<double> meanPixelDifference(const std::filesystem::path& a, const std::filesystem::path& b);
