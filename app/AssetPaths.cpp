/*
 * Joins the asset root, the resources folder and the name exactly as they stand, adding no
 * separator.
 */
#include "app/AssetPaths.h"

std::string resourcePath(const std::string& name) {
    return assetRoot + resourcesDir + name;
}
