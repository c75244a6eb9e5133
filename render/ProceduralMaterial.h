#pragma once
// The brick wall's material: fixed coefficients (0.2, 0.8, 1.0) and a computed texture on unit 0.
#include "render/Material.h"

class ProceduralTexture;

class ProceduralMaterial : public Material {
public:
    ProceduralMaterial(std::shared_ptr<Shader> shader, float specularExponent);
    ~ProceduralMaterial() override;
    void setTexture(std::shared_ptr<ProceduralTexture> texture);
    void bind() override;

    std::shared_ptr<ProceduralTexture> texture;
};
