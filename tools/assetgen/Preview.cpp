#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <stb/stb_image.h>

#include "Image.h"
#include "NightSky.h"
#include "ObjFile.h"
#include "ObjectAssets.h"

namespace {
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    glm::vec3 at(float u, float v) const {
        if (rgb.empty()) return glm::vec3(0.8f);
        u -= std::floor(u);
        v -= std::floor(v);
        int x = std::min(static_cast<int>(u * w), w - 1), y = std::min(static_cast<int>((1.0f - v) * h), h - 1);
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Picture loadPicture(const std::filesystem::path& path) {
    Picture p;
    int n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.string().c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

// One shaded orthographic view of a mesh into a cell of `out`, looking along -`forward`.
void renderView(Image& out, int ox, int oy, int size, const Mesh& mesh, const Picture& tex, glm::vec3 forward) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0) + glm::vec3(0.001f, 0, 0), f));
    if (std::fabs(f.y) > 0.99f) right = glm::vec3(1, 0, 0);
    glm::vec3 up = glm::cross(f, right);
    glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax(), c = (lo + hi) * 0.5f;
    float extent = glm::length(hi - lo) * 0.5f;
    float scale = size * 0.48f / std::max(extent, 1e-4f);
    std::vector<float> depth(static_cast<std::size_t>(size) * size, -1e30f);
    glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, 0.5f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.set(ox + x, oy + y, glm::vec3(0.12f, 0.13f, 0.18f));
    auto project = [&](glm::vec3 p) {
        glm::vec3 d = p - c;
        return glm::vec3(size * 0.5f + glm::dot(d, right) * scale, size * 0.5f - glm::dot(d, up) * scale, glm::dot(d, f));
    };
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                              &mesh.vertices[mesh.indices[i + 2]]};
        glm::vec3 s[3] = {project(v[0]->position), project(v[1]->position), project(v[2]->position)};
        // Screen y points down, so a front (counter-clockwise) face has a negative signed area here.
        float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (area >= 0.0f) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                float& d = depth[static_cast<std::size_t>(y) * size + x];
                if (z <= d) continue;
                d = z;
                glm::vec3 n = glm::normalize(w0 * v[0]->normal + w1 * v[1]->normal + w2 * v[2]->normal);
                glm::vec2 uv = w0 * v[0]->uv + w1 * v[1]->uv + w2 * v[2]->uv;
                float lit = 0.3f + 0.9f * std::max(0.0f, glm::dot(n, light));
                out.set(ox + x, oy + y, tex.at(uv.x, uv.y) * lit);
            }
    }
}

void writeTextureSheet(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files;
    for (const ObjectAsset& a : objectAssets())
        if (a.makeTexture) files.push_back(root / "objects" / a.texture);
    files.push_back(root / "terrain" / "ground_2.png");
    files.push_back(root / "terrain" / "heightmap.png");
    for (const char* f : kSkyFaceFiles) files.push_back(root / "skybox" / f);
    const int cell = 256, cols = 6;
    int rows = static_cast<int>((files.size() + cols - 1) / cols);
    Image sheet(cols * cell, rows * cell);
    for (std::size_t i = 0; i < files.size(); ++i) {
        Picture p = loadPicture(files[i]);
        int ox = static_cast<int>(i % cols) * cell, oy = static_cast<int>(i / cols) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                sheet.set(ox + x, oy + y, p.at((x + 0.5f) / cell, 1.0f - (y + 0.5f) / cell));
    }
    sheet.writePng(file);
}

void writeModelSheet(const std::filesystem::path& root, const std::filesystem::path& file) {
    const int cell = 256;
    const glm::vec3 views[3] = {{0, 0, 1}, {1, 0, 0}, {0.6f, 0.5f, 0.8f}};
    const auto& assets = objectAssets();
    Image sheet(cell * 6, cell * static_cast<int>((assets.size() + 1) / 2));
    for (std::size_t i = 0; i < assets.size(); ++i) {
        Mesh mesh = readObj(root / "objects" / assets[i].model);
        Picture tex = loadPicture(root / "objects" / assets[i].texture);
        for (int v = 0; v < 3; ++v)
            renderView(sheet, static_cast<int>((i % 2) * 3 + v) * cell, static_cast<int>(i / 2) * cell, cell, mesh, tex,
                       views[v]);
    }
    sheet.writePng(file);
}
}  // namespace

void writePreviews(const std::filesystem::path& root, const std::filesystem::path& dir) {
    writeTextureSheet(root, dir / "textures.png");
    writeModelSheet(root, dir / "models.png");
}
