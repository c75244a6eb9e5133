#pragma once
// The world of one game, as start-up first builds it and as play-again builds it afresh: the
// brick-wall ring, then the seeded landscape with its street lamps, the Gloamer at its start and
// a collider for every solid scene object.
#include <cstdint>

struct AppContext;

// Empties the scene object list (releasing the colliders of the last world's objects) and
// places the 100 wall segments; prints "Generated 100 brick wall segments around the map".
void buildWalls(AppContext& app);

// Appends the landscape planned from sceneSeed, lights the street lamps' places (the light off
// until the power is on), makes the Gloamer at its start and adds the objects' colliders.
void buildLandscape(AppContext& app, std::uint32_t sceneSeed);
