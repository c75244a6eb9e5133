#include "effects/GridLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Line {
    glm::vec3 a, b, colour;
};

std::vector<Line> linesOf(const std::vector<float>& v) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i + 12 <= v.size(); i += 12) {
        lines.push_back({{v[i], v[i + 1], v[i + 2]}, {v[i + 6], v[i + 7], v[i + 8]}, {v[i + 3], v[i + 4], v[i + 5]}});
    }
    return lines;
}

const glm::vec3 yellow{1.0f, 1.0f, 0.0f};
const glm::vec3 grey{0.7f, 0.7f, 0.7f};

TEST(GridLines, GameSizesGive135LinesWithTheBoxEdgesFirst) {
    const std::vector<float> v = gridLineVertices(GridBox{20, 80, 20, 5, 0, 0});
    ASSERT_EQ(v.size(), 1620u);
    const std::vector<Line> lines = linesOf(v);
    ASSERT_EQ(lines.size(), 135u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].colour, i < 12 ? yellow : grey);
        // Every line stays inside the box from y -2 to 78.
        for (const glm::vec3& p : {lines[i].a, lines[i].b}) {
            EXPECT_LE(std::fabs(p.x), 10.0f);
            EXPECT_LE(std::fabs(p.z), 10.0f);
            EXPECT_GE(p.y, -2.0f);
            EXPECT_LE(p.y, 78.0f);
        }
    }
    // Bottom rectangle, uprights, top rectangle.
    EXPECT_EQ(lines[0].a, glm::vec3(-10, -2, -10));
    EXPECT_EQ(lines[0].b, glm::vec3(10, -2, -10));
    EXPECT_EQ(lines[3].b, glm::vec3(-10, -2, -10));
    EXPECT_EQ(lines[4].a, glm::vec3(-10, -2, -10));
    EXPECT_EQ(lines[4].b, glm::vec3(-10, 78, -10));
    EXPECT_EQ(lines[8].a, glm::vec3(-10, 78, -10));
    // First grey line: x = -5 across the bottom level; the last is an upright next to a corner.
    EXPECT_EQ(lines[12].a, glm::vec3(-5, -2, -10));
    EXPECT_EQ(lines[12].b, glm::vec3(-5, -2, 10));
    EXPECT_EQ(lines.back().a, glm::vec3(10, -2, 5));
    EXPECT_EQ(lines.back().b, glm::vec3(10, 78, 5));
}

TEST(GridLines, FollowsItsCentre) {
    const std::vector<Line> lines = linesOf(gridLineVertices(GridBox{20, 80, 20, 5, 30, -10}));
    ASSERT_EQ(lines.size(), 135u);
    EXPECT_EQ(lines[0].a, glm::vec3(20, -2, -20));
    EXPECT_EQ(lines[1].b, glm::vec3(40, -2, 0));
}

TEST(GridLines, SpacingThatDoesNotDivideTheBoxStillClosesIt) {
    // 20 / 6: interior lines at 6, 12, 18 from the side, the last 2 short of the far side.
    const std::vector<Line> lines = linesOf(gridLineVertices(GridBox{20, 80, 20, 6, 0, 0}));
    const std::vector<Line> edges(lines.begin(), lines.begin() + 12);
    for (const Line& e : edges) EXPECT_EQ(e.colour, yellow);
    EXPECT_EQ(edges[2].a, glm::vec3(10, -2, 10));
    EXPECT_EQ(edges[11].b, glm::vec3(-10, 78, -10));
    // Levels y = -2, 4, ..., 76 (14), each with 3 + 3 interior lines.
    const auto horizontal = std::count_if(lines.begin() + 12, lines.end(), [](const Line& l) { return l.a.y == l.b.y; });
    EXPECT_EQ(horizontal, 14 * 6);
    // Uprights on the 4 x 4 lattice from -10 in steps of 6; none reaches x = 10, so no corner but (-10, -10) is skipped.
    const auto vertical = std::count_if(lines.begin() + 12, lines.end(), [](const Line& l) { return l.a.y != l.b.y; });
    EXPECT_EQ(vertical, 16 - 1);
    for (const Line& l : lines) EXPECT_LT(l.a.x, 10.0f + 1e-4f);
}

TEST(GridLines, SpacingOfZeroDrawsTheBoxAlone) {
    EXPECT_EQ(linesOf(gridLineVertices(GridBox{20, 80, 20, 0, 0, 0})).size(), 12u);
    EXPECT_EQ(linesOf(gridLineVertices(GridBox{20, 80, 20, -5, 0, 0})).size(), 12u);
}

TEST(GridLines, RecentresOnTheCameraCellOnlyWhenItChanges) {
    struct Case {
        glm::vec3 camera;
        glm::vec2 centre;
    };
    const Case cases[] = {
        {{3, 1, -7}, {10, -10}},    {{19.9f, 1, -0.1f}, {10, -10}}, {{20.0f, 1, -0.1f}, {30, -10}},
        {{-0.01f, 0, 0}, {-10, 10}}, {{0, 0, 0}, {10, 10}},          {{-100, 5, 99.5f}, {-90, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera.x << ", " << c.camera.z);
        EXPECT_EQ(gridCellCentre(c.camera, 20, 20), c.centre);
    }
    EXPECT_FALSE(gridCentreMoved({10, -10}, gridCellCentre({19.9f, 1, -0.1f}, 20, 20)));
    EXPECT_TRUE(gridCentreMoved({10, -10}, gridCellCentre({20.0f, 1, -0.1f}, 20, 20)));
    EXPECT_TRUE(gridCentreMoved({10, -10}, {10, 10}));
    EXPECT_FALSE(gridCentreMoved({10, -10}, {10.09f, -10.05f}));
    EXPECT_TRUE(gridCentreMoved({10, -10}, {10.0f, -10.11f}));
    // The start centre (0, 0) is no cell centre: the first shown frame always moves it.
    EXPECT_TRUE(gridCentreMoved({0, 0}, gridCellCentre({3, 1, 3}, 20, 20)));
}

}  // namespace
