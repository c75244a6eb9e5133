// The kinds drawn with their back faces culled must look the same as without culling from every
// place a player can see them from: no back face of their committed models may be in view.
#include "render/Geometry.h"
#include "render/GlTestTarget.h"
#include "render/GpuMesh.h"
#include "render/Shader.h"
#include "render/gl.h"
#include "support/TestSupport.h"
#include "world/ObjectKind.h"
#include "world/ObjectKindFiles.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 96;

const char* const kVertexText = R"(#version 410 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjMatrix;
void main() { gl_Position = viewProjMatrix * vec4(position, 1.0); })";
const char* const kFragmentText = R"(#version 410 core
uniform vec3 color;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(color, 1.0); })";

// Pixels where a back face lies in front of every front face: what culling would take out of the
// picture. The front faces go first; then the back faces, nudged away by a depth offset so that
// the far side of a two-sided sheet, at the same depth as its near side, does not count.
int backFacesInView(const GpuMesh& mesh, Shader& shader, const glm::mat4& viewProj, GlTestTarget& target) {
    target.clear({0.0f, 0.0f, 0.0f, 1.0f});
    shader.useProgram();
    shader.setMat4("viewProjMatrix", viewProj);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    shader.setVec3("color", glm::vec3(0.0f, 0.0f, 1.0f));
    mesh.draw();
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    shader.setVec3("color", glm::vec3(1.0f, 0.0f, 0.0f));
    mesh.draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);

    std::vector<unsigned char> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int count = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] > 127 ? 1 : 0;
    return count;
}

struct View {
    std::string name;
    glm::vec3 eye;
    glm::vec3 target;
};

// Round the model from outside its bounding sphere, level, from above and from below the middle,
// plus, for the trees, from under the canopy next to the trunk looking up, where players walk. The
// buildings have no floor: the house's footing and the power plant's plinth stand in the ground, so
// nobody sees them from below; instead a walker stands a step from them and looks up.
std::vector<View> viewsOf(ObjectKind kind, const Geometry& g) {
    std::vector<View> views;
    const float distance = std::max(g.radius * 2.2f, 1.0f);
    const bool onFooting = kind == ObjectKind::House || kind == ObjectKind::PowerPlant;
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f + 0.3f;
        if (onFooting) {
            // Out of the footprint along this direction, then a step further, at a walker's eye height.
            const glm::vec3 side(std::cos(a), 0.0f, std::sin(a));
            const glm::vec3 half = (g.boxMax - g.boxMin) * 0.5f;
            const float out =
                std::min(half.x / std::max(std::abs(side.x), 1e-3f), half.z / std::max(std::abs(side.z), 1e-3f));
            const glm::vec3 foot(g.center.x + side.x * (out + 1.5f), 2.0f, g.center.z + side.z * (out + 1.5f));
            views.push_back({"a step away looking up " + std::to_string(i), foot,
                             foot + glm::vec3(0.0f, 2.0f, 0.0f) - side * 2.5f});
        }
        for (const float elevation : {-0.35f, 0.0f, 0.6f}) {
            if (onFooting && elevation < 0.0f) continue;
            const glm::vec3 dir(std::cos(a) * std::cos(elevation), std::sin(elevation), std::sin(a) * std::cos(elevation));
            views.push_back({"around " + std::to_string(i) + " at " + std::to_string(elevation), g.center + dir * distance,
                             g.center});
        }
        if (kind == ObjectKind::Tree) {
            const glm::vec3 side(std::cos(a), 0.0f, std::sin(a));
            views.push_back({"under the canopy " + std::to_string(i), side * 1.1f + glm::vec3(0.0f, 1.7f, 0.0f),
                             side * 0.4f + glm::vec3(0.0f, 6.0f, 0.0f)});
        }
    }
    return views;
}

TEST(SolidKindsGl, CullingTheirBackFacesChangesNothingAPlayerSees) {
    HiddenGlWindow window;
    ASSERT_TRUE(window.ok()) << "no GL 4.1 window could be made";
    GlTestTarget target(kSize, kSize);
    ASSERT_TRUE(target.complete());
    const GLenum first = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &first);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    Shader shader(Shader::FromText{}, kVertexText, kFragmentText);
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.05f, 200.0f);

    // The committed models of the solid kinds, and the brick wall's computed panel.
    struct Model {
        ObjectKind kind;
        std::string name;
        Geometry geometry;
    };
    std::vector<Model> models;
    for (const ObjectKindFiles& files : objectKindFiles) {
        if (!objectKindIsSolid(files.kind)) continue;
        Model model{files.kind, files.model, {}};
        std::string error;
        ASSERT_TRUE(loadObj((sourceDir() / "assets/resources/objects" / files.model).string(), model.geometry, error))
            << error;
        models.push_back(std::move(model));
    }
    ASSERT_TRUE(objectKindIsSolid(ObjectKind::BrickWall));
    models.push_back({ObjectKind::BrickWall, "brick wall", makeTwoSidedQuad(4.0f, 3.0f, 1.0f)});

    for (Model& model : models) {
        SCOPED_TRACE(model.name);
        model.geometry.computeBounds();
        const std::shared_ptr<const GpuMesh> mesh = GpuMesh::upload(model.geometry);
        for (const View& view : viewsOf(model.kind, model.geometry)) {
            SCOPED_TRACE(view.name);
            const glm::mat4 viewProj = projection * glm::lookAt(view.eye, view.target, glm::vec3(0.0f, 1.0f, 0.0f));
            EXPECT_EQ(backFacesInView(*mesh, shader, viewProj, target), 0);
        }
    }
    EXPECT_GT(models.size(), 1u);
    // The buildings, which players walk right up to, are among the models looked at.
    for (const ObjectKind building : {ObjectKind::House, ObjectKind::PowerPlant})
        EXPECT_TRUE(std::any_of(models.begin(), models.end(),
                                [building](const Model& m) { return m.kind == building; }))
            << objectKindName(building);
}

}  // namespace
