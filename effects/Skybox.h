#pragma once
// The night sky: a star-field cube map around the camera with a moon, faded towards the fog colour.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

class CubeMapTexture;
class Shader;

class Skybox {
public:
    // Loads the six night faces (a missing face is reported and drawn black) and builds the
    // sky program (a broken program ends the process).
    Skybox();
    ~Skybox();
    Skybox(const Skybox&) = delete;
    Skybox& operator=(const Skybox&) = delete;

    // Uploads the cube. False when the faces could not make a cube map (not squares of one size,
    // or too large); the line naming the face has been printed.
    bool init();
    // viewProj: projection x the view without its translation (skyViewProjection). Drawn first in
    // the frame, at the far plane; restores the depth function it found.
    void draw(const glm::mat4& viewProj, bool fogEnabled, const glm::vec3& fogColor, float fogIntensity);

    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    std::shared_ptr<CubeMapTexture> cubeMap;
    std::shared_ptr<Shader> shader;
    // Unit direction from the viewer towards the moon.
    glm::vec3 moonPosition{0.0f, 1.0f, 0.0f};
    float moonBrightness = 1.0f;
};
