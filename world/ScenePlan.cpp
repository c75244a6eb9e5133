/*
 * Plans where everything stands, without creating any object. Landmarks go first at fixed spots,
 * then the rocks round the key, the forest, the scattered trees and rocks, and the small plants,
 * with the random stages drawing spots until enough are accepted. Everything but the small plants
 * is recorded in one spacing index, which later stages check to keep their distance. All stages
 * share one random sequence, so adding, removing or reordering a draw changes everything placed
 * after it for the same seed.
 */
#include "world/ScenePlan.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "world/SceneRandom.h"
#include "world/SpacingGrid.h"
#include "world/Terrain.h"

namespace {
// Half the side of the wall square. brickWallPlacements writes the same 99 out itself, so the two
// have to change together.
constexpr float wallLimit = 99.0f;
constexpr int forestCount = 100;
constexpr int scatteredCount = 1000;
constexpr int smallCount = 8000;

// Keeps an object's footprint (its kind radius plus one) inside the wall square.
bool insideWalls(ObjectKind kind, float x, float z) {
    // A tree has radius 1.5, so r is 2.5 and its centre may lie at most 96.5 from the middle along
    // x or z.
    const float r = objectKindRadius(kind) + 1.0f;
    return !(x + r > wallLimit || x - r < -wallLimit || z + r > wallLimit || z - r < -wallLimit);
}

float distance2d(float x, float z, float cx, float cz) {
    const float dx = x - cx;
    const float dz = z - cz;
    return std::sqrt(dx * dx + dz * dz);
}

// Index is the spacing search over placed positions: LinearPositions or SpacingGrid.
template <typename Index>
void plan(ScenePlan& out, SceneRandom& rng, const Terrain* terrain, Index& occupied, Index& ring, Index& small) {
    auto& objects = out.objects;
    auto h = [terrain](float x, float z) { return groundHeight(terrain, x, z); };

    glm::vec3 p(houseX, h(houseX, houseZ), houseZ);
    occupied.add(p);
    // The angle is in radians, about 175 degrees, and is followed by the scale.
    objects.push_back({ObjectKind::House, p, 3.054326f, 0.8f});

    p = {powerPlantX, h(powerPlantX, powerPlantZ), powerPlantZ};
    occupied.add(p);
    objects.push_back({ObjectKind::PowerPlant, p});

    p = {25.0f, h(25.0f, -10.0f), -10.0f};
    occupied.add(p);
    out.lampPositionA = p;
    objects.push_back({ObjectKind::StreetLamp, p});

    p = {-45.0f, h(-45.0f, 60.0f), 60.0f};
    occupied.add(p);
    out.lampPositionB = p;
    // The lamp model is turned by 90 radians (not degrees); it has always stood that way.
    objects.push_back({ObjectKind::StreetLamp2, p, 90.0f});

    out.gloamerStart = gloamerStartPosition(terrain);
    // Reserves the spot so the later stages keep clear of it, though no placement is added for it
    // here.
    occupied.add(out.gloamerStart);

    p = {-40.0f, h(-40.0f, -60.0f) + 1.0f, -60.0f};
    occupied.add(p);
    objects.push_back({ObjectKind::Key, p, rng.angle()});

    // Seven rocks on a circle of radius 5 around the key; i = 3 is the way in.
    for (int i = 0; i < 8; ++i) {
        if (i == 3) continue;
        // Each step is an eighth of a turn: i = 2 points along +z and puts its rock at about (-40,
        // -55).
        const float a = static_cast<float>(i) * 6.2831855f * 0.125f;
        const float x = 5.0f * std::cos(a) - 40.0f;
        const float z = 5.0f * std::sin(a) - 60.0f;
        p = {x, h(x, z) - 0.2f, z};
        // Neighbouring spots are about 3.83 apart (2 * 5 * sin 22.5 degrees), more than the limit
        // of 3, so the spacing leaves room for all seven.
        if (ring.anyCloserThan(p, 3.0f)) continue;
        ring.add(p);
        occupied.add(p);
        objects.push_back({i % 2 == 0 ? ObjectKind::Rock1 : ObjectKind::Rock2, p, rng.angle()});
    }

    // The counter advances only when a spot is accepted, so the loop runs until the full number is
    // placed. Raising the count or the spacing needs enough free ground, or it would never end.
    for (int placed = 0; placed < forestCount;) {
        const float a = rng.angle();
        // Drawing the radius evenly, not the area, makes the forest denser towards the power
        // plant.
        const float r = rng.uniform(6.0f, 25.0f);
        const float x = r * std::cos(a) + powerPlantX;
        const float z = r * std::sin(a) + powerPlantZ;
        ObjectKind kind = ObjectKind::Tree;
        // Only a rock takes the second draw, so the number of draws per attempt varies with the
        // result.
        if (rng.uniform() >= 0.8f) kind = rng.uniform() < 0.5f ? ObjectKind::Rock1 : ObjectKind::Rock2;
        if (!insideWalls(kind, x, z)) continue;
        p = {x, 0.0f, z};
        if (occupied.anyCloserThan(p, 3.0f)) continue;
        // The height is looked up only for accepted spots, and the object is set 0.2 into the
        // ground.
        p.y = h(x, z) - 0.2f;
        occupied.add(p);
        objects.push_back({kind, p, rng.angle()});
        ++placed;
    }

    static constexpr ObjectKind treeKinds[] = {ObjectKind::Tree, ObjectKind::Rock1, ObjectKind::Rock2};
    for (int placed = 0; placed < scatteredCount;) {
        const float x = rng.uniform(-100.0f, 100.0f);
        const float z = rng.uniform(-100.0f, 100.0f);
        const float g = distance2d(x, z, powerPlantX, powerPlantZ);
        // The ring around the power plant belongs to the forest.
        if (g > 6.0f && g < 25.0f) continue;
        const ObjectKind kind = treeKinds[rng.weightedTree()];
        p = {x, 0.0f, z};
        // Spots nearer than 6 to the power plant are turned away here, after the kind has been
        // drawn. Moving that test up beside the ring's would skip a draw and change the layout of
        // every seed.
        if (!insideWalls(kind, x, z) || occupied.anyCloserThan(p, 4.0f) ||
            distance2d(x, z, houseX, houseZ) < 15.0f || g < 6.0f) {
            continue;
        }
        p.y = h(x, z) - 0.2f;
        occupied.add(p);
        if (kind == ObjectKind::Rock1) {
            // Added to the 0.2 above, this puts the rock's origin 0.7 to 2.2 below the ground. The
            // spacing index keeps the position from before the extra sinking.
            const float sink = rng.uniform(0.5f, 2.0f);
            objects.push_back({kind, {x, p.y - sink, z}, rng.angle()});
        } else {
            objects.push_back({kind, p, rng.angle()});
        }
        ++placed;
    }

    static constexpr ObjectKind smallKinds[] = {ObjectKind::Bush1,  ObjectKind::Bush2,  ObjectKind::Flower,
                                                ObjectKind::Grass1, ObjectKind::Grass2, ObjectKind::Pebbles};
    for (int placed = 0; placed < smallCount;) {
        const float x = rng.uniform(-100.0f, 100.0f);
        const float z = rng.uniform(-100.0f, 100.0f);
        const float g = distance2d(x, z, powerPlantX, powerPlantZ);
        if (g > 6.0f && g < 25.0f) continue;
        const ObjectKind kind = smallKinds[rng.uniformSix()];
        p = {x, 0.0f, z};
        // Small plants keep 0.5 from each other but 1 from anything larger. They are recorded only
        // in their own index.
        if (!insideWalls(kind, x, z) || small.anyCloserThan(p, 0.5f) || occupied.anyCloserThan(p, 1.0f) ||
            distance2d(x, z, houseX, houseZ) < 15.0f || g < 6.0f) {
            continue;
        }
        p.y = h(x, z) - 0.1f;
        small.add(p);
        const float angle = rng.angle();
        const float scale = rng.uniform(0.3f, 1.0f);
        objects.push_back({kind, p, angle, scale});
        ++placed;
    }
}
}  // namespace

// Each call multiplies on the right, so a point is scaled first, then turned about the vertical
// axis, then moved. With scale 0.5, a quarter turn and position (10, 0, 0), the point (1, 0, 0)
// lands at (10, 0, -0.5).
glm::mat4 Placement::modelMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, angle, glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, glm::vec3(scale));
}

float groundHeight(const Terrain* terrain, float x, float z) {
    return terrain ? terrain->getHeightAt(x, z) : -1.0f;
}

std::vector<Placement> brickWallPlacements() {
    // 198 / 8 is 24.75, rounded up to 25 per side, or 100 segments in all.
    const int perSide = static_cast<int>(std::ceil(198.0f / 8.0f));
    std::vector<Placement> walls;
    walls.reserve(static_cast<std::size_t>(perSide) * 4);
    // Segment 0 is centred at -95 and covers -99 to -91. Segment 24 is centred at 97 and covers 93
    // to 101, so each side runs 2 past the corner and leaves no gap.
    auto centre = [](int i) { return 8.0f * static_cast<float>(i) - 99.0f + 4.0f; };
    const float quarterTurn = 1.5707964f;
    for (int i = 0; i < perSide; ++i) walls.push_back({ObjectKind::BrickWall, {centre(i), -1.0f, 99.0f}});
    for (int i = 0; i < perSide; ++i) walls.push_back({ObjectKind::BrickWall, {centre(i), -1.0f, -99.0f}});
    // The quarter turn makes these segments run along z.
    for (int i = 0; i < perSide; ++i) walls.push_back({ObjectKind::BrickWall, {99.0f, -1.0f, centre(i)}, quarterTurn});
    for (int i = 0; i < perSide; ++i) walls.push_back({ObjectKind::BrickWall, {-99.0f, -1.0f, centre(i)}, quarterTurn});
    return walls;
}

glm::vec3 gloamerStartPosition(const Terrain* terrain) {
    return {gloamerStartX, groundHeight(terrain, gloamerStartX, gloamerStartZ), gloamerStartZ};
}

ScenePlan planScene(std::uint32_t seed, const Terrain* terrain, SpacingSearch search) {
    ScenePlan out;
    // One house, one power plant, two lamps, one key, seven rocks and the three random stages:
    // 9,112 in all.
    out.objects.reserve(1 + 1 + 2 + 1 + 7 + forestCount + scatteredCount + smallCount);
    SceneRandom rng(seed);
    if (search == SpacingSearch::Grid) {
        // Cells wider than the largest limit asked of each index (4 and 0.5).
        SpacingGrid occupied(5.0f, 100.0f), ring(5.0f, 100.0f), small(1.0f, 100.0f);
        // Both branches run the same template from the same random state, so the plans match as
        // long as the two kinds of index answer anyCloserThan alike.
        plan(out, rng, terrain, occupied, ring, small);
    } else {
        LinearPositions occupied, ring, small;
        plan(out, rng, terrain, occupied, ring, small);
    }
    return out;
}
