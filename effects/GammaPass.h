#pragma once
// Brightness: one full-window pass over the finished picture (scene, HUD and screens) that
// raises every colour to the power 1 / brightness, so a brightness above 1 lifts the dark night
// while black stays black and white stays white. The menu's brightness reference is drawn by
// the HUD, so it passes through the same curve the player is setting.
#include "render/gl.h"

#include <memory>

class Shader;

// The colour a channel value c (0 to 1) ends up as: c ^ (1 / brightness).
float brightnessCurve(float c, float brightness);

class GammaPass {
public:
    GammaPass();
    ~GammaPass();
    GammaPass(const GammaPass&) = delete;
    GammaPass& operator=(const GammaPass&) = delete;

    // Copies the window's back buffer and draws it back through the curve, over width x height.
    // Does nothing at brightness 1. Builds its program and texture on first use (needs the context).
    void apply(int width, int height, float brightness);
    void release();

private:
    std::unique_ptr<Shader> shader_;
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    int width_ = 0;
    int height_ = 0;
};
