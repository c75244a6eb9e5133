#pragma once
// The per-frame uniforms of the scene program: camera, lights, fog and debug switches.
#include "render/Fog.h"
#include "render/SceneLights.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

class Shader;

// Makes the program current and sends every per-frame uniform: the four lights, the fog and
// the debug switches. Ends with "isOutlineObject" 0.
void setSceneUniforms(const std::shared_ptr<Shader>& program, const glm::mat4& viewProj,
                      const glm::vec3& cameraPosition, const SceneLights& lights, const Fog& fog, bool drawNormals,
                      bool drawTexcoords, bool wireframe);

// Makes the program current and marks (or unmarks) the next draws for the outline pass.
void setOutlineObject(const std::shared_ptr<Shader>& program, bool on);
