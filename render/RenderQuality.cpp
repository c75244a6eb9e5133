#include "render/RenderQuality.h"

#include "core/Console.h"

#include <algorithm>
#include <cctype>

namespace {
std::string lowerCase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a signed char holds for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Low: no multisampling, the scene at half the window, the terrain's detail capped (a step of
// the ground every 1.04 units near by, every 2.1 far off, against the heightmap's 0.39), which
// together bring a software renderer from a few frames a second to about thirty; the ground's
// tessellation runs on the game thread there.
RenderProfile lowProfile() { return {RenderQuality::Low, 0, 0.5f, 12.0f, 6.0f}; }
// High: the picture as the game was made, 4x multisampling at full resolution.
RenderProfile highProfile() { return {RenderQuality::High, 4, 1.0f, 64.0f, 8.0f}; }
}  // namespace

std::optional<RenderQuality> parseRenderQuality(const std::string& text) {
    const std::string word = lowerCase(text);
    if (word == "auto") return RenderQuality::Auto;
    if (word == "low") return RenderQuality::Low;
    if (word == "high") return RenderQuality::High;
    return std::nullopt;
}

const char* renderQualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low: return "low";
        case RenderQuality::High: return "high";
        case RenderQuality::Auto: break;
    }
    return "auto";
}

float clampRenderScale(double scale) {
    // Clamped as a double before narrowing: 0.1 gives 0.25 and 3 gives 1.
    return static_cast<float>(std::clamp(scale, 0.25, 1.0));
}

bool isSoftwareRenderer(const std::string& rendererName) {
    const std::string name = lowerCase(rendererName);
    // Searched as substrings, so text around a marker does not matter. Markers must be written in
    // lower case, as the name has been lowered.
    for (const char* marker : {"llvmpipe", "softpipe", "swiftshader", "software"}) {
        if (name.find(marker) != std::string::npos) return true;
    }
    return false;
}

RenderProfile chooseRenderProfile(const RenderRequest& request, const std::string& rendererName) {
    RenderQuality quality = request.quality;
    if (quality == RenderQuality::Auto)
        quality = isSoftwareRenderer(rendererName) ? RenderQuality::Low : RenderQuality::High;
    RenderProfile profile = quality == RenderQuality::Low ? lowProfile() : highProfile();
    // Only 2 and 4 pass; a request for 3 or 8 becomes 0, not the nearest allowed count.
    if (request.samples) profile.samples = *request.samples == 2 || *request.samples == 4 ? *request.samples : 0;
    if (request.renderScale) profile.renderScale = clampRenderScale(*request.renderScale);
    // Tests the request's quality, since the local one is no longer Auto here. An explicit low
    // without a scale therefore stays at a fixed 0.5.
    profile.autoRenderScale =
        request.autoRenderScale || (request.quality == RenderQuality::Auto && !request.renderScale);
    return profile;
}

std::string renderProfileLine(const RenderRequest& request, const RenderProfile& profile,
                              const std::string& rendererName) {
    std::string line = std::string("Render quality: ") + renderQualityName(profile.quality);
    if (request.quality == RenderQuality::Auto) {
        line += isSoftwareRenderer(rendererName) ? " (auto, software renderer " : " (auto, renderer ";
        line += rendererName + ")";
    }
    line += ", samples " + std::to_string(profile.samples) + ", render scale ";
    // Reads the request's flag, not the profile's, so a scale that is automatic only by default
    // prints as a plain number.
    line += request.autoRenderScale ? "auto (from " + formatNumber(profile.renderScale) + ")"
                                    : formatNumber(profile.renderScale);
    return line;
}
