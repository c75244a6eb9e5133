#pragma once
// Comparing a captured frame with a reviewed reference picture.
#include <filesystem>
#include <optional>

// Mean absolute difference per colour channel (0 to 255) between a captured PNG and a reference
// PNG. A capture a whole number of times the reference's size each way (an 800 x 800 frame and its
// 400 x 400 reference) is box-averaged down to it first. Nothing when either cannot be read or the
// sizes do not fit.
std::optional<double> meanPixelDifference(const std::filesystem::path& capture, const std::filesystem::path& reference);
