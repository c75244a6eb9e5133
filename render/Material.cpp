/*
 * Holds a material's lighting values and sends them to its shader as uniforms; with no shader,
 * bind() does nothing.
 */
#include "render/Material.h"

#include "render/Shader.h"

Material::Material(std::shared_ptr<Shader> shader, const glm::vec3& coefficients, float specularExponent)
    : shader(std::move(shader)), coefficients(coefficients), specularExponent(specularExponent) {}

Material::~Material() = default;

void Material::bind() {
    if (!shader) return;
    shader->setVec3("materialCoefficients", coefficients);
    shader->setFloat("specularAlpha", specularExponent);
}
