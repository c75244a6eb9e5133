// The script host over any script text: it loads as a difficulty script and is updated a few
// frames over rolling ground. The sandbox must hold: no crash, no escape, the memory cap kept,
// and only positions a body can stand at handed back. The seeds include every hostile script
// met so far (fuzz/corpus/scripthost); a hang shows as libFuzzer's timeout.
#include "game/LuaScriptManager.h"
#include "FuzzSupport.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string scriptPath() {
    static const std::string path = "/tmp/vg-scripthost-fuzz-" + std::to_string(::getpid()) + ".lua";
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceConsole();
    const std::string path = scriptPath();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    LuaScriptManager lua;
    if (!lua.initialize()) std::abort();
    lua.loadScript(path);
    lua.getGlobalNumber("MAX_DISTORTION_DISTANCE", 20.0f);
    lua.getGlobalNumber("MIN_DISTORTION_DISTANCE", 5.0f);
    glm::vec3 self{10.0f, 0.0f, 10.0f};
    auto ground = [](float x, float z) { return std::sin(x * 0.07f) + std::cos(z * 0.05f); };
    for (int frame = 0; frame < 3; ++frame) {
        self = lua.callUpdateFunction("updateGloamer", 1.0f / 60.0f, 12.0f, frame % 2 == 0, {0.0f, 1.6f, 0.0f}, self,
                                      ground);
        if (lua.memoryInUse() > LuaScriptManager::kMemoryLimit) std::abort();
        if (!LuaScriptManager::isUsablePosition(self)) std::abort();
    }
    return 0;
}
