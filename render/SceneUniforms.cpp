#include "render/SceneUniforms.h"

#include "app/RuntimeFlags.h"
#include "render/SceneLights.h"
#include "render/Shader.h"

namespace {

void setPointLight(Shader& s, const std::string& prefix, const Light& l) {
    s.setVec3(prefix + ".color", l.color);
    s.setVec3(prefix + ".position", l.position);
    s.setVec3(prefix + ".attenuation", l.attenuation);
    s.setInt(prefix + ".enabled", l.enabled ? 1 : 0);
}

}  // namespace

void setSceneUniforms(const std::shared_ptr<Shader>& program, const glm::mat4& viewProj,
                      const glm::vec3& cameraPosition, const Light& dirL, const Light& pointL, bool drawNormals,
                      bool drawTexcoords, bool wireframe, const Light& pickupL) {
    Shader& s = *program;
    s.useProgram();
    s.setMat4("viewProjMatrix", viewProj);
    s.setVec3("camera_world", cameraPosition);
    s.setVec3("globalAmbientLight", globalAmbient);
    s.setVec3("dirL.color", dirL.color);
    s.setVec3("dirL.direction", dirL.position);
    setPointLight(s, "pointL", pointL);
    setPointLight(s, "pickupL", pickupL);
    setPointLight(s, "streetLampL", streetLampLight);
    s.setInt("fogEnabled", flags.fogEnabled ? 1 : 0);
    s.setFloat("fogStart", flags.fogStart);
    s.setFloat("fogEnd", flags.fogEnd);
    s.setVec3("fogColor", flags.fogColor);
    s.setInt("draw_normals", drawNormals ? 1 : 0);
    s.setInt("draw_texcoords", drawTexcoords ? 1 : 0);
    s.setInt("isOutlineObject", 0);
    s.setInt("isWireframe", wireframe ? 1 : 0);
}

void setOutlineObject(const std::shared_ptr<Shader>& program, bool on) {
    program->useProgram();
    program->setInt("isOutlineObject", on ? 1 : 0);
}
