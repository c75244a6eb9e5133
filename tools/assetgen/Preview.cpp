/*
 * Draws three check pictures from the asset files on disk: a grid of textures, each model from
 * three directions, and a night scene on the terrain. Models and images are read back rather than
 * built again, so the assets have to be written first and the sheets show what the files really
 * hold. Two small software rasterisers do the drawing: renderView is orthographic and fills one
 * cell with one mesh, while SceneRaster is in perspective and keeps its depth buffer from one draw
 * to the next. An image that cannot be loaded shows as light grey, but a model that cannot be
 * opened makes readObj throw.
 */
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
#include "Surfaces.h"
#include "TerrainMaps.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
// An 8-bit RGB image with its top row first. Empty rgb means that loading failed, and at() tests
// for that before it touches w or h.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    glm::vec3 at(float u, float v) const {
        if (rgb.empty()) return glm::vec3(0.8f);
        // Taking away the floor repeats the image in both directions: -0.25 becomes 0.75 and 6.5
        // becomes 0.5. The terrain relies on this for its tiling.
        u -= std::floor(u);
        v -= std::floor(v);
        // v runs upwards but rows run downwards, hence 1 - v. At v = 0 in an image 256 high this
        // gives row 256, which min brings back to 255.
        int x = std::min(static_cast<int>(u * w), w - 1), y = std::min(static_cast<int>((1.0f - v) * h), h - 1);
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Picture loadPicture(const std::filesystem::path& path) {
    Picture p;
    int n = 0;
    // This stb setting outlives the call, so it is set before each load; at() depends on the top
    // row coming first.
    stbi_set_flip_vertically_on_load(0);
    // The final 3 asks for RGB whatever the file holds, so a grey heightmap also gets three bytes
    // per pixel. The file's own channel count goes into n and is not used.
    unsigned char* data = stbi_load(path.string().c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

// One shaded orthographic view of a mesh into a cell of `out`, looking along -`forward`.
void renderView(Image& out, int ox, int oy, int size, const Mesh& mesh, const Picture& tex, glm::vec3 forward) {
    // f points from the mesh towards the viewer, so a larger distance along f is nearer.
    glm::vec3 f = glm::normalize(forward);
    // The slight tilt keeps the cross product from vanishing when f is vertical, where normalize
    // would divide by zero. With f = (0, 0, 1), right comes out as about +x and up as about +y.
    glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0) + glm::vec3(0.001f, 0, 0), f));
    if (std::fabs(f.y) > 0.99f) right = glm::vec3(1, 0, 0);
    glm::vec3 up = glm::cross(f, right);
    glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax(), c = (lo + hi) * 0.5f;
    // Half the diagonal of the bounds is the radius of a sphere round the mesh, so the model fits
    // its cell from each direction. In a 256 cell that radius becomes 122.88 pixels, just under
    // the half width of 128. The lower limit avoids a division by zero for a mesh without size.
    float extent = glm::length(hi - lo) * 0.5f;
    float scale = size * 0.48f / std::max(extent, 1e-4f);
    // Starts farther away than a mesh would reach; larger values win here, the opposite of
    // SceneRaster.
    std::vector<float> depth(static_cast<std::size_t>(size) * size, -1e30f);
    glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.8f, 0.5f));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.set(ox + x, oy + y, glm::vec3(0.12f, 0.13f, 0.18f));
    // Gives the pixel position inside the cell, with y downwards, and the depth along f. The
    // centre of the bounds lands in the middle of the cell.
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
        // Drops back faces and also triangles seen edge-on, so the divisions by area below never
        // meet zero.
        if (area >= 0.0f) continue;
        // The pixel box is cut to the cell, so a triangle cannot paint over the neighbouring
        // views.
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
        int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
        int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Each weight is the signed area of the part opposite its corner, divided by the
                // whole. Both are negative inside, so the weights come out positive. Corners
                // (0,0), (0,4), (4,0) give area -16, and the pixel centre (0.5, 0.5) gets weights
                // 0.75, 0.125 and 0.125.
                float w0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                float w1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                // Without perspective, depth, normal and uv change evenly across the screen, so
                // the plain weights are enough; SceneRaster::draw needs a correction.
                float z = w0 * s[0].z + w1 * s[1].z + w2 * s[2].z;
                float& d = depth[static_cast<std::size_t>(y) * size + x];
                if (z <= d) continue;
                d = z;
                glm::vec3 n = glm::normalize(w0 * v[0]->normal + w1 * v[1]->normal + w2 * v[2]->normal);
                glm::vec2 uv = w0 * v[0]->uv + w1 * v[1]->uv + w2 * v[2]->uv;
                // A surface turned away from the light keeps 0.3 of its colour, and one facing it
                // gets 1.2 times.
                float lit = 0.3f + 0.9f * std::max(0.0f, glm::dot(n, light));
                out.set(ox + x, oy + y, tex.at(uv.x, uv.y) * lit);
            }
    }
}

void writeTextureSheet(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files;
    // An entry without a painter uses another entry's texture, which would otherwise appear twice.
    for (const ObjectAsset& a : objectAssets())
        if (a.makeTexture) files.push_back(root / "objects" / a.texture);
    files.push_back(root / "terrain" / "ground_2.png");
    files.push_back(root / "terrain" / "heightmap.png");
    for (const char* f : kSkyFaceFiles) files.push_back(root / "skybox" / f);
    const int cell = 256, cols = 6;
    // Rounds up so that a part-filled last row still fits: 13 files give (13 + 5) / 6 = 3 rows.
    int rows = static_cast<int>((files.size() + cols - 1) / cols);
    Image sheet(cols * cell, rows * cell);
    for (std::size_t i = 0; i < files.size(); ++i) {
        Picture p = loadPicture(files[i]);
        int ox = static_cast<int>(i % cols) * cell, oy = static_cast<int>(i / cols) * cell;
        // Each image is stretched to the square cell by picking the nearest pixel at each cell
        // pixel's centre. v is turned over here because at() turns it over again, which keeps the
        // image upright.
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                sheet.set(ox + x, oy + y, p.at((x + 0.5f) / cell, 1.0f - (y + 0.5f) / cell));
    }
    sheet.writePng(file);
}

void writeModelSheet(const std::filesystem::path& root, const std::filesystem::path& file) {
    const int cell = 256;
    // Directions from the model towards the viewer: along +z, along +x, and from a corner slightly
    // above. They need not have unit length, since renderView normalises them.
    const glm::vec3 views[3] = {{0, 0, 1}, {1, 0, 0}, {0.6f, 0.5f, 0.8f}};
    const auto& assets = objectAssets();
    // Two models share a row, three cells each, so model 3 fills the right half of the second row.
    // An odd count leaves the last right half unpainted.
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

// A rough night view from the player's start towards the house, lit by the moon, the lit street lamp and
// a fog like the game's, for judging the models' scale and colours together on the ground.
struct SceneRaster {
    int w, h;
    glm::mat4 viewProj;
    glm::vec3 eye;
    // Distance in front of the eye, smaller being nearer. It is kept between draw calls, so meshes
    // hide one another correctly in whichever order they are drawn.
    std::vector<float> depth;
    Image img;
    SceneRaster(int width, int height, glm::mat4 vp, glm::vec3 e)
        : w(width), h(height), viewProj(vp), eye(e), depth(static_cast<std::size_t>(width) * height, 1e30f),
          img(width, height) {}

    // Adds a dim base light, the moon and the lamp, multiplies by the surface colour and then
    // blends in the fog. Nothing casts a shadow.
    glm::vec3 shade(glm::vec3 albedo, glm::vec3 p, glm::vec3 n) const {
        const glm::vec3 toMoon = glm::normalize(glm::vec3(-0.5f, 0.8f, -0.2f));
        // Must agree with where writeGroundView places the street lamp and samples lampHeight, or
        // the light would come from beside the lamp.
        const glm::vec3 lamp(25.0f, 0.0f, -10.0f);
        glm::vec3 lampPos = lamp + glm::vec3(0, lampHeight + 7.4f, 0);
        glm::vec3 light = glm::vec3(0.05f, 0.05f, 0.08f) + glm::vec3(0.25f, 0.27f, 0.35f) * std::max(0.0f, glm::dot(n, toMoon));
        glm::vec3 l = lampPos - p;
        float d = glm::length(l);
        // Fades with distance: at 4 units the factor is 1 / (1 + 1 + 2.4), about 0.23.
        float att = 1.0f / (1.0f + 0.25f * d + 0.15f * d * d);
        light += glm::vec3(3.5f, 3.2f, 2.5f) * att * std::max(0.0f, glm::dot(n, l / d));
        glm::vec3 c = albedo * light;
        // Fog starts 1 unit from the eye and is complete at 24; at 12.5 units it is 11.5 / 23,
        // exactly half.
        float fog = std::clamp((glm::length(p - eye) - 1.0f) / 23.0f, 0.0f, 1.0f);
        return mixColor(c, glm::vec3(0.05f, 0.05f, 0.1f), fog);
    }

    void draw(const Mesh& mesh, const Picture& tex, const glm::mat4& model, float uvScale = 1.0f) {
        // The inverse transpose keeps normals at right angles to their surface under uneven
        // scaling. They are normalised afterwards because scaling changes their length.
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            glm::vec3 wp[3], wn[3];
            glm::vec4 clip[3];
            glm::vec2 uv[3];
            bool behind = false;
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = mesh.vertices[mesh.indices[i + k]];
                wp[k] = glm::vec3(model * glm::vec4(v.position, 1.0f));
                wn[k] = glm::normalize(nm * v.normal);
                uv[k] = v.uv * uvScale;
                clip[k] = viewProj * glm::vec4(wp[k], 1.0f);
                // There is no clipping: one corner behind the eye or closer than 0.2 drops the
                // whole triangle. This also keeps the divisions by w below away from zero and
                // negative values.
                behind = behind || clip[k].w < 0.2f;
            }
            if (behind) continue;
            glm::vec3 s[3];
            // Maps the -1 to 1 range after the divide onto pixels with y downwards, and keeps 1 /
            // w as the third value for the perspective correction.
            for (int k = 0; k < 3; ++k)
                s[k] = {(clip[k].x / clip[k].w * 0.5f + 0.5f) * w, (0.5f - clip[k].y / clip[k].w * 0.5f) * h, 1.0f / clip[k].w};
            float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            if (area >= 0.0f) continue;
            int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    float b0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
                    float b1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
                    float b2 = 1.0f - b0 - b1;
                    if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                    // Across the screen 1 / w changes evenly while distance does not, so the
                    // inverse is blended and then turned back. Halfway between corners at
                    // distances 2 and 6 it is 1/3, which gives distance 3 and not 4.
                    float iw = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
                    float z = 1.0f / iw;
                    float& d = depth[static_cast<std::size_t>(y) * w + x];
                    if (z >= d) continue;
                    d = z;
                    // Reweights the corners by nearness, so positions and uvs do not swim across
                    // large triangles. In the same halfway case the near corner gets 0.5 * 0.5 * 3
                    // = 0.75 and the far one 0.25.
                    float c0 = b0 * s[0].z * z, c1 = b1 * s[1].z * z, c2 = b2 * s[2].z * z;
                    glm::vec3 p = c0 * wp[0] + c1 * wp[1] + c2 * wp[2];
                    glm::vec3 n = glm::normalize(c0 * wn[0] + c1 * wn[1] + c2 * wn[2]);
                    glm::vec2 t = c0 * uv[0] + c1 * uv[1] + c2 * uv[2];
                    img.set(x, y, shade(tex.at(t.x, t.y), p, n));
                }
        }
    }
    // Ground height under the lamp, to be set before the first draw because shade() puts the light
    // 7.4 above it.
    float lampHeight = 0.0f;
};

void writeGroundView(const std::filesystem::path& root, const std::filesystem::path& file) {
    Picture height = loadPicture(root / "terrain" / "heightmap.png");
    // Takes the map as 200 units wide and centred on the origin, so x = 0 reads u = 0.5. The red
    // channel's 0 to 1 becomes a height of -1 to 9. If the map did not load, the grey fallback of
    // 0.8 gives flat ground at 7.
    auto heightAt = [&](float x, float z) {
        float u = std::clamp((x + 100.0f) / 200.0f, 0.0f, 1.0f), v = std::clamp((z + 100.0f) / 200.0f, 0.0f, 1.0f);
        return height.at(u, v).x * 10.0f - 1.0f;
    };
    glm::vec3 eye(23.0f, heightAt(23.0f, -10.0f) + 2.6f, -10.0f);
    glm::vec3 target(10.0f, heightAt(10.0f, -10.0f) + 2.0f, -8.0f);
    glm::mat4 vp = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 200.0f) *
                   glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    SceneRaster r(960, 540, vp, eye);
    r.lampHeight = heightAt(25.0f, -10.0f);
    // The background has the fog's colour, so distant things fade into it without an edge.
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) r.img.set(x, y, glm::vec3(0.05f, 0.05f, 0.1f));
    // Terrain patch around the start, ground texture every 6 units as the terrain shader tiles it.
    Mesh ground;
    for (float z = -40.0f; z < 20.0f; z += 1.0f)
        for (float x = -10.0f; x < 50.0f; x += 1.0f) {
            glm::vec3 a(x, heightAt(x, z), z), b(x + 1, heightAt(x + 1, z), z), c(x + 1, heightAt(x + 1, z + 1), z + 1),
                d(x, heightAt(x, z + 1), z + 1);
            // Corners go d, c, b, a to be counter-clockwise from above; the other way round,
            // draw() would drop the ground as back faces. Each cell covers a sixth of the texture,
            // and v falls as z grows, so neighbouring cells join without a seam.
            addQuad(ground, d, c, b, a, {x / 6.0f, -z / 6.0f - 1.0f / 6.0f, x / 6.0f + 1.0f / 6.0f, -z / 6.0f});
        }
    ground.computeNormals();
    r.draw(ground, loadPicture(root / "terrain" / "ground_2.png"), glm::mat4(1.0f));
    auto place = [&](const char* model, const char* texture, float x, float z, float angle, float scale, float sink) {
        Mesh m = readObj(root / "objects" / model);
        // Applied from right to left: scale, turn about the vertical axis, then move onto the
        // ground. A positive sink buries the base, while the key's -1 lifts it one unit above the
        // ground.
        glm::mat4 t = glm::translate(glm::mat4(1.0f), {x, heightAt(x, z) - sink, z}) *
                      glm::rotate(glm::mat4(1.0f), angle, {0, 1, 0}) * glm::scale(glm::mat4(1.0f), glm::vec3(scale));
        r.draw(m, loadPicture(root / "objects" / texture), t);
    };
    place("house.obj", "house.png", 10.0f, -10.0f, 3.054326f, 0.8f, 0.0f);
    place("street_lamp.obj", "street_lamp.png", 25.0f, -10.0f, 0.0f, 1.0f, 0.0f);
    place("gloamer_2.obj", "gloamer_2.png", 14.0f, -1.5f, 1.9f, 1.0f, 0.0f);
    place("key.obj", "key.png", 19.0f, -11.0f, 0.6f, 1.0f, -1.0f);
    const float trees[][2] = {{4, -24}, {14, -26}, {26, -28}, {-2, 4}, {20, 8}, {8, 10}, {32, -22}, {-4, -18}, {30, 2}};
    // The turn comes from the tree's own x, so the trees differ but each run gives the same
    // picture.
    for (auto& t : trees) place("tree_01.obj", "tree_01.png", t[0], t[1], t[0] * 0.7f, 1.0f, 0.2f);
    place("rock_01.obj", "rock_01.png", 17.0f, -20.0f, 0.4f, 1.0f, 1.4f);
    place("rock_02.obj", "rock_02.png", 24.0f, 3.0f, 1.2f, 1.0f, 0.2f);
    const char* small[][2] = {{"bush_01.obj", "bush_01.png"},     {"bush_02.obj", "bush_02.png"},
                              {"flower_01.obj", "flower_01.png"}, {"grass_01.obj", "grass_01.png"},
                              {"grass_02.obj", "grass_02.png"},   {"pebbles_01.obj", "pebbles_01.png"}};
    for (int i = 0; i < 60; ++i) {
        // Scatters the small plants and pebbles without a random generator, over x from 12 to 28
        // and z from -22 to 2. For i = 3 this gives about (17.93, -10.9), 8 units from the house
        // at (10, -10), so the next line skips it.
        float x = 12.0f + std::fmod(i * 7.31f, 16.0f), z = -22.0f + std::fmod(i * 11.7f, 24.0f);
        if (std::hypot(x - 10.0f, z + 10.0f) < 9.0f) continue;
        // The scale runs from 0.3 up to just under 1, and i % 6 takes the kinds in turn.
        place(small[i % 6][0], small[i % 6][1], x, z, i * 1.3f, 0.3f + 0.7f * std::fmod(i * 0.37f, 1.0f), 0.1f);
    }
    r.img.writePng(file);
}
}  // namespace

// The sheets do not depend on one another. If a model cannot be read, the exception leaves here
// with the texture sheet already attempted and the later pictures not written.
void writePreviews(const std::filesystem::path& root, const std::filesystem::path& dir) {
    writeTextureSheet(root, dir / "textures.png");
    writeModelSheet(root, dir / "models.png");
    writeGroundView(root, dir / "ground_view.png");
}
