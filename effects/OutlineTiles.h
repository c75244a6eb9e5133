#pragma once
// The outline's coarse map: one texel per 4 x 4 block of the scene target, 1 where a marked pixel
// lies in that block or in a block near enough for the outline to reach across, else 0. The
// composite reads it once a pixel and searches for the nearest mark only where it says 1, so its
// cost follows the length of the outline rather than the area round the object. Two small passes
// build it: the blocks' own marks, then each block widened by its neighbours.
#include "effects/OutlineRegion.h"

#include <memory>
#include <optional>

class Shader;

class OutlineTiles {
public:
    // Pixels a side of one block.
    static constexpr int kTileSize = 4;

    OutlineTiles();
    ~OutlineTiles();
    OutlineTiles(const OutlineTiles&) = delete;
    OutlineTiles& operator=(const OutlineTiles&) = delete;

    // Makes the two single-channel maps for a target of width x height pixels and their program.
    // Returns false (and keeps nothing) when the driver refuses them.
    bool init(int targetWidth, int targetHeight);
    // Fills the map from the mark texture (alpha 1 on marked pixels) over the given full-screen
    // quad, for marks that tint pixels up to searchReach pixels away along either axis; given an
    // area (target pixels), only the blocks over it are made valid. Leaves framebuffer 0 bound
    // and the scissor test off; the caller sets its own viewport afterwards.
    void build(unsigned int markTexture, unsigned int quadVertexArray, int searchReach,
               const std::optional<PixelRect>& area = std::nullopt);
    // The finished map: red 1 where a mark may be within reach of a block's pixels.
    unsigned int nearTexture() const { return textures[1]; }

    // Blocks across and down: every pixel of the target lies in one.
    int columns = 0;
    int rows = 0;

private:
    void release();

    unsigned int textures[2] = {0, 0};
    unsigned int framebuffers[2] = {0, 0};
    std::unique_ptr<Shader> shader;
};
