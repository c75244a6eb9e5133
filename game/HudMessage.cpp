#include "game/HudMessage.h"

std::string hudMessage;
float hudMessageTimer = 0.0f;
