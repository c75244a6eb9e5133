#pragma once
// The short one-line message an interaction shows ("Power activated!"), with its remaining
// display time in seconds. Interactions write it; the HUD counts it down and draws it.
#include <string>

extern std::string hudMessage;
extern float hudMessageTimer;
