#include "Preview.h"

void writePreviews(const std::filesystem::path&, const std::filesystem::path&) {}
