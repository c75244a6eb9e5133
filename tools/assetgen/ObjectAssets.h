#pragma once
// The catalogue of scene-object models and textures: which files the game opens for each object kind
// and the function that makes each one.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Image.h"
#include "Mesh.h"

struct ObjectAsset {
    std::string model;    // file name of the OBJ in objects/
    std::string texture;  // file name of the PNG in objects/
    std::function<Mesh()> makeMesh;
    // Empty when the texture is another entry's (the second street lamp).
    std::function<Image()> makeTexture;
};

// In the order of the game's object kinds (tree first, second street lamp last).
const std::vector<ObjectAsset>& objectAssets();

// Writes the models and/or textures below resourcesRoot/objects/.
void generateObjects(const std::filesystem::path& resourcesRoot, bool models, bool textures);
