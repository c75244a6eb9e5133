/*
 * Defines a namespace-scope state starting at Loading, separate from AppContext's member.
 */
#include "app/GameState.h"

GameState gameState = GameState::Loading;
