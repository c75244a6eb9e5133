// The scene object with a real GL context: the shared mesh outlives every copy but the last.
#include "world/SceneObject.h"

#include "render/Geometry.h"
#include "render/GpuMesh.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/gl.h"
#include "support/TestSupport.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(SceneObjectGl, ObjectsShareTheirMeshAndTheLastOneDeletesIt) {
    HiddenGlWindow window;
    ASSERT_TRUE(window.ok()) << "no GL 4.1 window could be made";
    auto material = std::make_shared<Material>(std::make_shared<Shader>(), glm::vec3(0.1f), 2.0f);
    Geometry rock = makeQuad(2, 2, 1);
    rock.radius = 0.0f;  // not yet computed: the first object computes it
    std::shared_ptr<const GpuMesh> mesh = GpuMesh::upload(rock);
    const unsigned int vertexArray = mesh->vertexArray();
    EXPECT_EQ(mesh->indexCount(), 6);

    auto first = std::make_unique<SceneObject>(mesh, rock, glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0)), material, ObjectKind::Rock1);
    EXPECT_GT(rock.radius, 0.0f);
    EXPECT_NEAR(glm::length(first->worldCenter - glm::vec3(1, 1, 0)), 0.0f, 1e-4f);
    {
        // Copies (as the scene list makes them) and destroying the first object keep the mesh alive.
        std::vector<SceneObject> list{*first, *first};
        list.erase(list.begin());
        mesh.reset();
        first.reset();
        EXPECT_TRUE(glIsVertexArray(vertexArray));
        list.front().draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    EXPECT_FALSE(glIsVertexArray(vertexArray)) << "the last holder deleted it";
}

}  // namespace
