/*
 * A material with one picture on top: bind() lets the base bind first, then puts the texture on
 * unit 0 and points the sampler there.
 */
#include "render/TextureMaterial.h"

#include "render/OrvTexture.h"
#include "render/Shader.h"

TextureMaterial::TextureMaterial(std::shared_ptr<Shader> shader, const glm::vec3& coefficients,
                                 float specularExponent, std::shared_ptr<OrvTexture> texture)
    : Material(std::move(shader), coefficients, specularExponent), texture(std::move(texture)) {}

// The texture goes first, then the base lets go of the program.
TextureMaterial::~TextureMaterial() { texture.reset(); }

void TextureMaterial::bind() {
    Material::bind();
    if (texture) texture->bind(0);
    if (shader) shader->setInt("diffuseTexture", 0);
}

// Without a texture the material counts as opaque.
bool TextureMaterial::needsBlending() const { return texture && texture->isTranslucent(); }
