/*
 * Adds a texture to the base material: bind() sends the lighting uniforms first, then puts the
 * texture on unit 0 and points the sampler there, if both exist.
 */
#include "render/ProceduralMaterial.h"

#include "render/ProceduralTexture.h"
#include "render/Shader.h"

ProceduralMaterial::ProceduralMaterial(std::shared_ptr<Shader> shader, float specularExponent)
    : Material(std::move(shader), glm::vec3(0.2f, 0.8f, 1.0f), specularExponent) {}

ProceduralMaterial::~ProceduralMaterial() { texture.reset(); }

void ProceduralMaterial::setTexture(std::shared_ptr<ProceduralTexture> t) { texture = std::move(t); }

void ProceduralMaterial::bind() {
    Material::bind();
    if (shader && texture) {
        texture->bind(0);
        shader->setInt("texture", 0);
    }
}
