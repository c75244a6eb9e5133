/*
 * Copies the frame's camera, lights, fog and debug switches into the scene program's uniforms. The
 * program is made current before anything is set, because the setters write to the current
 * program.
 */
#include "render/SceneUniforms.h"

#include "render/SceneLights.h"
#include "render/Shader.h"

namespace {

// Builds GLSL struct member names from the prefix, "pointL" giving "pointL.color". A name the
// program lacks is skipped silently, so a misspelling shows no error.
void setPointLight(Shader& s, const std::string& prefix, const Light& l) {
    s.setVec3(prefix + ".color", l.color);
    s.setVec3(prefix + ".position", l.position);
    s.setVec3(prefix + ".attenuation", l.attenuation);
    s.setInt(prefix + ".enabled", l.enabled ? 1 : 0);
}

}  // namespace

void setSceneUniforms(const std::shared_ptr<Shader>& program, const glm::mat4& viewProj,
                      const glm::vec3& cameraPosition, const SceneLights& lights, const Fog& fog, bool drawNormals,
                      bool drawTexcoords, bool wireframe) {
    Shader& s = *program;
    s.useProgram();
    s.setMat4("viewProjMatrix", viewProj);
    s.setVec3("camera_world", cameraPosition);
    s.setVec3("globalAmbientLight", globalAmbient);
    s.setVec3("dirL.color", lights.dirL.color);
    s.setVec3("dirL.direction", lights.dirL.position);
    setPointLight(s, "pointL", lights.pointL);
    setPointLight(s, "pickupL", lights.pickupL);
    setPointLight(s, "streetLampL", lights.streetLampL);
    s.setInt("fogEnabled", fog.enabled ? 1 : 0);
    s.setFloat("fogStart", fog.start);
    s.setFloat("fogEnd", fog.end);
    s.setVec3("fogColor", fog.color);
    s.setInt("draw_normals", drawNormals ? 1 : 0);
    s.setInt("draw_texcoords", drawTexcoords ? 1 : 0);
    // Uniforms keep their values between draws, so this clears a mark left by setOutlineObject.
    s.setInt("isOutlineObject", 0);
    s.setInt("isWireframe", wireframe ? 1 : 0);
}

// The mark stays until it is switched off or setSceneUniforms runs again.
void setOutlineObject(const std::shared_ptr<Shader>& program, bool on) {
    program->useProgram();
    program->setInt("isOutlineObject", on ? 1 : 0);
}
