/*
 * Reduces a mark texture to a small map with one texel per kTileSize block, then widens that map
 * by a reach given in pixels. init() sizes two one-channel maps, and build() does nothing until it
 * has succeeded. Each build() draws twice: from the marks into map 0, then from map 0 into map 1,
 * which holds the result. release() drops the maps but keeps the shader for the next init().
 */
#include "effects/OutlineTiles.h"

#include "core/AssetPaths.h"
#include "render/Shader.h"
#include "render/gl.h"

#include <algorithm>

namespace {
// Blocks of OutlineTiles::kTileSize needed to cover `pixels`.
int blocksOver(int pixels) { return (pixels + OutlineTiles::kTileSize - 1) / OutlineTiles::kTileSize; }
}  // namespace

OutlineTiles::OutlineTiles() = default;

OutlineTiles::~OutlineTiles() {
    release();
    shader.reset();
}

void OutlineTiles::release() {
    for (int i = 0; i < 2; ++i) {
        if (framebuffers[i] != 0) glDeleteFramebuffers(1, &framebuffers[i]);
        if (textures[i] != 0) glDeleteTextures(1, &textures[i]);
        framebuffers[i] = textures[i] = 0;
    }
    columns = rows = 0;
}

bool OutlineTiles::init(int targetWidth, int targetHeight) {
    release();
    // Rounded up so that a partly filled last block still gets a texel: kTileSize + 1 pixels need
    // 2 columns.
    columns = blocksOver(targetWidth);
    rows = blocksOver(targetHeight);
    bool complete = columns > 0 && rows > 0;
    // Stops at the first map the driver refuses; the release() below then deletes whatever was
    // made, as names still 0 are skipped.
    for (int i = 0; i < 2 && complete; ++i) {
        glGenTextures(1, &textures[i]);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, columns, rows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffers[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[i], 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    // Loaded once: a later init() for a new target size only remakes the maps.
    if (!shader) {
        shader = std::make_unique<Shader>(assetRoot + "shaders/postprocess.vert",
                                          assetRoot + "shaders/outlinetiles.frag");
    }
    return true;
}

void OutlineTiles::build(unsigned int markTexture, unsigned int quadVertexArray, int searchReach,
                         const std::optional<PixelRect>& area) {
    // Zero before a successful init() and after release(). When it is set the shader exists too,
    // because init() loads it before reporting success.
    if (framebuffers[0] == 0) return;
    // Blocks a mark can tint across: searchReach pixels past the block's edge.
    const int reachBlocks = blocksOver(searchReach);
    // The blocks over the area, and for step 0 those round them that step 1 reads.
    PixelRect blocks{0, 0, columns, rows};
    if (area) {
        // The first block rounds down and the end rounds up, so partly covered blocks count: an
        // area from pixel kTileSize - 1 to kTileSize + 1 takes blocks 0 and 1.
        const int x0 = std::max(0, area->x / kTileSize), y0 = std::max(0, area->y / kTileSize);
        const int x1 = std::min(columns, blocksOver(area->x + area->width));
        const int y1 = std::min(rows, blocksOver(area->y + area->height));
        blocks = {x0, y0, x1 - x0, y1 - y0};
    }
    // An area past the right or top edge gives a zero or negative size here, and glScissor rejects
    // negative sizes.
    if (blocks.empty()) return;
    // Without this border step 1 would widen from texels left by an earlier build. The rectangle
    // may start below zero or end past the map, which is harmless: a scissor only cuts, and
    // nothing is drawn outside the map.
    const PixelRect read{blocks.x - reachBlocks, blocks.y - reachBlocks, blocks.width + 2 * reachBlocks,
                         blocks.height + 2 * reachBlocks};

    shader->useProgram();
    shader->setInt("source", 0);
    shader->setInt("tileSize", kTileSize);
    shader->setInt("reachBlocks", reachBlocks);
    // One pixel of the viewport is one block, so the fragment shader runs once per block rather
    // than once per window pixel.
    glViewport(0, 0, columns, rows);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVertexArray);
    // Step 0 reads the marks into the first map, step 1 widens that into the second.
    const unsigned int sources[2] = {markTexture, textures[0]};
    const PixelRect scissors[2] = {read, blocks};
    for (int step = 0; step < 2; ++step) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[step]);
        // Texels outside the scissor keep what earlier builds wrote, so after a build with an area
        // only the blocks over it are current in map 1.
        glScissor(scissors[step].x, scissors[step].y, scissors[step].width, scissors[step].height);
        glBindTexture(GL_TEXTURE_2D, sources[step]);
        shader->setInt("step", step);
        // The caller's vertex array must supply six vertices, two triangles that cover the
        // viewport.
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    // The scissor test ends up off whatever it was before, and the viewport stays at the map's
    // size, so the next pass must set its own.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
