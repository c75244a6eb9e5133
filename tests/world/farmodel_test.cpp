#include "world/FarModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// At high the game's fog (1 to 24) puts the far change half way in, where the fog has taken half of
// the colour, and the middle one 35% of the way in; at low both come nearer, the middle one still
// beyond the trees a walker passes under. The Gloamer's far model comes last, nine tenths of the
// way in at high and three quarters at low. Auto draws as high.
TEST(FarModel, ChangesWhereTheFogHasTakenMostOfTheColourAndNeverWithoutFog) {
    struct Case {
        RenderQuality quality;
        Fog fog;
        float mid, far, gloamer;
    };
    const Case cases[] = {
        {RenderQuality::High, Fog{true, 1.0f, 24.0f, {}}, 9.05f, 12.5f, 21.7f},
        {RenderQuality::Auto, Fog{true, 1.0f, 24.0f, {}}, 9.05f, 12.5f, 21.7f},
        {RenderQuality::High, Fog{true, 10.0f, 50.0f, {}}, 24.0f, 30.0f, 46.0f},  // the debug keys' farthest fog
        {RenderQuality::High, Fog{true, 0.0f, 1.0f, {}}, 0.35f, 0.5f, 0.9f},
        {RenderQuality::Low, Fog{true, 1.0f, 24.0f, {}}, 5.6f, 9.05f, 18.25f},
        {RenderQuality::Low, Fog{true, 10.0f, 50.0f, {}}, 18.0f, 24.0f, 40.0f},
    };
    for (const Case& c : cases) {
        const DetailShares shares = detailSharesFor(c.quality);
        EXPECT_NEAR(midModelDistance(c.fog, shares), c.mid, 1e-4f) << renderQualityName(c.quality) << c.fog.end;
        EXPECT_NEAR(farModelDistance(c.fog, shares), c.far, 1e-4f) << renderQualityName(c.quality) << c.fog.end;
        EXPECT_NEAR(gloamerFarDistance(c.fog, shares), c.gloamer, 1e-4f) << renderQualityName(c.quality) << c.fog.end;
    }
    for (RenderQuality quality : {RenderQuality::Low, RenderQuality::High}) {
        const DetailShares shares = detailSharesFor(quality);
        EXPECT_TRUE(std::isinf(midModelDistance(Fog{false, 1.0f, 24.0f, {}}, shares)));
        EXPECT_TRUE(std::isinf(farModelDistance(Fog{false, 1.0f, 24.0f, {}}, shares)));
        EXPECT_TRUE(std::isinf(gloamerFarDistance(Fog{false, 1.0f, 24.0f, {}}, shares)));
        // Each stand-in takes over after the one before it; the undergrowth goes, and last of all the
        // Gloamer changes.
        EXPECT_LT(shares.mid, shares.far) << renderQualityName(quality);
        EXPECT_LT(shares.far, shares.undergrowth) << renderQualityName(quality);
        EXPECT_LT(shares.undergrowth, shares.gloamer) << renderQualityName(quality);
    }
}

TEST(FarModel, ChosenByTheDistanceFromTheCameraToTheObjectsCentre) {
    const glm::vec3 camera{2.0f, 1.7f, -3.0f};
    struct Case {
        glm::vec3 center;
        float farDistance;
        bool far;
    };
    const Case cases[] = {
        {camera + glm::vec3(15.9f, 0.0f, 0.0f), 16.0f, false},
        {camera + glm::vec3(0.0f, 0.0f, -16.1f), 16.0f, true},
        {camera + glm::vec3(0.0f, 0.0f, 16.0f), 16.0f, false},  // exactly at the distance: still near
        // Height counts: 12 across and 12 up is nearly 17 away.
        {camera + glm::vec3(12.0f, 12.0f, 0.0f), 16.0f, true},
        {camera + glm::vec3(1000.0f, 0.0f, 0.0f),
         farModelDistance(Fog{false, 1.0f, 24.0f, {}}, detailSharesFor(RenderQuality::High)), false},
        {camera, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawsFarModel(camera, c.center, c.farDistance), c.far)
            << c.center.x << ", " << c.center.y << ", " << c.center.z << " at " << c.farDistance;
}

}  // namespace
