#pragma once
// The material of a model loaded with its PNG texture (sampled through "diffuseTexture", unit 0).
#include "render/Material.h"

class OrvTexture;

class TextureMaterial : public Material {
public:
    TextureMaterial(std::shared_ptr<Shader> shader, const glm::vec3& coefficients, float specularExponent,
                    std::shared_ptr<OrvTexture> texture);
    ~TextureMaterial() override;
    void bind() override;
    bool needsBlending() const override;

    std::shared_ptr<OrvTexture> texture;
};
