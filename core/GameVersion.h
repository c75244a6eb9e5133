#pragma once
// The game's version, as the log names it.
inline constexpr const char* kGameVersion = "0.1.0";
