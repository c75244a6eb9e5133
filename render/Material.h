#pragma once
// How a kind of scene object is lit: its program, three lighting weights and a specular exponent.
#include <glm/vec3.hpp>

#include <memory>

class Shader;

class Material {
public:
    Material(std::shared_ptr<Shader> shader, const glm::vec3& coefficients, float specularExponent);
    virtual ~Material();
    // Sends the material's uniforms to its program, which the caller has made current.
    virtual void bind();
    // True when what it draws can be see-through, so it must be blended over what lies behind.
    virtual bool needsBlending() const { return false; }

    std::shared_ptr<Shader> shader;
    glm::vec3 coefficients;
    float specularExponent;
};
