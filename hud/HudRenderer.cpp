/*
 * Draws the HUD with OpenGL: text lines with dark backdrops, a crosshair, full-window pictures and
 * the distortion overlay. initialize has to succeed before anything is drawn, since it loads the
 * font and overlay textures and creates two vertex buffers and two shader programs. Text and
 * pictures share the textured buffer, rectangles and the crosshair share the position-only one,
 * and each draw uploads its own vertices first. Positions go to the shaders as clip coordinates,
 * so x and y run from -1 to 1 with y pointing up. The draw functions set GL state directly and
 * restore only part of it. Everything here needs the GL context to be current.
 */
#include "hud/HudRenderer.h"

#include "core/AssetPaths.h"
#include "core/Console.h"
#include "core/RandomSeed.h"
#include "hud/FontDescriptor.h"
#include "hud/ScreenQuad.h"
#include "hud/TextLayout.h"
#include "render/OrvTexture.h"
#include "render/Shader.h"
#include "render/gl.h"

#include <algorithm>
#include <fstream>

// Starts null, so code that reads it has to allow for that.
HudRenderer* gHud = nullptr;

namespace {

// The text starts right after the opening parenthesis because GLSL wants #version ahead of
// everything but blanks and comments; a line of code above it would break compilation.
const char* const colorVertexText = R"(#version 410 core
layout(location = 0) in vec2 aPos;
void main() { gl_Position = vec4(aPos.x, aPos.y, 0.0, 1.0); }
)";

const char* const colorFragmentText = R"(#version 410 core
uniform vec4 color;
out vec4 FragColor;
void main() { FragColor = color; }
)";

const char* const overlayVertexText = R"(#version 410 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aTexCoord;
out vec2 TexCoord;
void main() {
    TexCoord = aTexCoord;
    gl_Position = vec4(aPos.x, aPos.y, 0.0, 1.0);
}
)";

// The picture's own alpha is scaled by the uniform, so a texel of alpha 0.8 drawn at 0.5 blends at
// 0.4, and fully transparent texels stay invisible at any strength.
const char* const overlayFragmentText = R"(#version 410 core
in vec2 TexCoord;
uniform sampler2D distortionTexture;
uniform float alpha;
out vec4 FragColor;
void main() {
    vec4 texel = texture(distortionTexture, TexCoord);
    FragColor = vec4(texel.rgb, texel.a * alpha);
}
)";

// Compile and link status are not queried: these texts are ours and fixed.
GLuint buildProgram(const char* vertexText, const char* fragmentText) {
    GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    // The null length argument tells GL that the text is null-terminated.
    glShaderSource(vertex, 1, &vertexText, nullptr);
    glShaderSource(fragment, 1, &fragmentText, nullptr);
    glCompileShader(vertex);
    glCompileShader(fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so deleting them here only marks them; GL frees them
    // together with the program, and the caller has a single name to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// A vertex array and buffer of `bytes`, with 2-float positions at location 0 and, when
// `texCoords` is set, 2-float atlas coordinates at location 1.
void createQuadBuffers(GLuint& vao, GLuint& vbo, GLsizeiptr bytes, bool texCoords) {
    // Overwrites both names without deleting what they held, so release earlier buffers before
    // calling this again for the same pair.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Reserves storage without contents. The draws fill it with glBufferSubData, which cannot
    // write past this size.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    // Bytes from one vertex to the next: 16 with atlas coordinates (x, y, u, v), 8 without.
    const GLsizei stride = texCoords ? 4 * sizeof(float) : 2 * sizeof(float);
    // The vertex array records the buffer bound at this moment, so the bind above has to come
    // first. Unbinding the buffer at the end does not undo the link.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(0);
    if (texCoords) {
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

// Pictures cover the window once and never repeat, so no mipmaps and no wrap.
void clampAndFilter(const OrvTexture& texture) {
    glBindTexture(GL_TEXTURE_2D, texture.textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter reads mipmaps, and a texture that has none would count as
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Loads a picture into `member`, set up for full-screen drawing.
void loadPicture(std::shared_ptr<OrvTexture>& member, const std::string& name, const char* failure) {
    const std::string path = resourcePath(name);
    // The new texture is constructed before the old one is let go, so when a picture is replaced
    // both can exist for a moment.
    member = std::make_shared<OrvTexture>(path);
    if (!member) {
        logErr(failure + path);
        return;
    }
    clampAndFilter(*member);
}

// True when `texture` loaded with an alpha channel; a loaded one without alpha is named in a line
// ("Font atlas has no alpha channel: PATH"). An unloaded texture has no channels: false.
bool hasAlphaChannel(const OrvTexture& texture, const char* what, const std::string& path) {
    if (texture.channels() == 2 || texture.channels() == 4) return true;
    if (texture.isLoaded()) logErr(std::string(what) + " has no alpha channel: " + path);
    return false;
}

}  // namespace

// Maps 1 to the hard picture and 2 to the extreme one; 0 and every other value, negative ones
// included, give the normal picture.
std::string startScreenFile(int difficulty) {
    switch (difficulty) {
    case 1: return "hud/screen_hard.png";
    case 2: return "hud/screen_extreme.png";
    default: return "hud/screen_normal.png";
    }
}

HudRenderer::HudRenderer() : jitterRandom(randomSeed("distortion")) {}

// GL names go first, then the shared references. If releaseGpuResources already ran, its second
// run here finds only zeros and makes no GL calls.
HudRenderer::~HudRenderer() {
    releaseGpuResources();
    glyphs.clear();
    startScreenTexture.reset();
    loadingScreenTexture.reset();
    endScreenTexture.reset();
    distortionTexture.reset();
    fontTexture.reset();
    textShader.reset();
}

// The checks that can fail come before any buffer or program is created, so a false return leaves
// none of those behind. Textures loaded up to that point stay in their members until they are
// replaced or the object is destroyed.
bool HudRenderer::initialize(const std::string& fontTexturePath, const std::string& fontDescriptorPath) {
    textShader = std::make_shared<Shader>(assetRoot + "shaders/text.vert", assetRoot + "shaders/text.frag");
    if (!textShader) {
        logErr("Failed to load text shader");
        return false;
    }
    // Without the atlas every glyph would draw as a black block. The glyphs' coverage is the
    // atlas's alpha: one without alpha would draw each glyph's whole cell.
    fontTexture = std::make_shared<OrvTexture>(fontTexturePath);
    if (!hasAlphaChannel(*fontTexture, "Font atlas", fontTexturePath)) {
        logErr("Failed to load font texture");
        return false;
    }
    // The overlay fades in by its alpha: without one (or without the picture) the whole screen
    // would turn to the picture, or to black, as the Gloamer comes near.
    const std::string distortionPath = resourcePath("hud/distorted.png");
    distortionTexture = std::make_shared<OrvTexture>(distortionPath);
    if (!hasAlphaChannel(*distortionTexture, "Distortion overlay", distortionPath)) {
        logErr("Failed to load distortion texture");
        return false;
    }
    clampAndFilter(*distortionTexture);
    clampAndFilter(*fontTexture);
    if (!loadFontDescriptor(fontDescriptorPath)) {
        logErr("Failed to parse font descriptor");
        return false;
    }
    // Has to match the size handed to createQuadBuffers: renderText compares against it to decide
    // whether the buffer must grow.
    textVboBytes = sizeof(QuadVertices);
    createQuadBuffers(textVao, textVbo, static_cast<GLsizeiptr>(textVboBytes), true);
    colorProgram = buildProgram(colorVertexText, colorFragmentText);
    // Room for six 2-float corners (48 bytes), the largest shape fillRect and drawCrosshair
    // upload. A bigger shape needs a bigger buffer here.
    createQuadBuffers(colorVao, colorVbo, 12 * sizeof(float), false);
    overlayProgram = buildProgram(overlayVertexText, overlayFragmentText);
    return true;
}

// Fills the glyph table and the atlas size that text layout works from. The path is passed on only
// so that the parser can name it in its messages.
bool HudRenderer::loadFontDescriptor(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        logErr("Failed to open font descriptor file: " + path);
        return false;
    }
    return parseFontDescriptor(in, path, glyphs, scaleW, scaleH);
}

float HudRenderer::textWidth(const std::string& text, float scale, float xScale) const {
    // The leading :: picks the free layout function; without it the name would find this member,
    // which does not take a glyph table.
    return ::textWidth(glyphs, text, scale, xScale);
}

void HudRenderer::renderText(const std::string& text, float x, float y, float scale, float xScale,
                             float backgroundAlpha) {
    if (!textShader || !fontTexture) {
        logErr("Cannot render text - shader or texture not initialized");
        return;
    }
    // Set before the backdrop because fillRect sets neither blending nor depth testing itself.
    // Blending is still on when this method returns, and depth testing is turned on whatever it
    // was before.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    if (backgroundAlpha > 0.0f) {
        // The backdrop has to be drawn before the text is set up: fillRect switches program,
        // vertex array and buffer, and would undo the bindings made below.
        const Backdrop b = lineBackdrop(glyphs, text, x, y, scale, xScale);
        drawRect(b.x, b.y, b.width, b.height, backgroundAlpha);
    }
    textShader->useProgram();
    textShader->setVec3("textColor", glm::vec3(0.95f, 0.95f, 0.95f));
    textShader->setInt("textTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture->textureId);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    // The whole line in one draw call instead of one per glyph: software GL makes the game thread
    // pay for every draw call.
    lineQuads(glyphs, text, x, y, scale, xScale, lineVertices);
    if (!lineVertices.empty()) {
        // Never smaller than one quad: the pictures drawn through this buffer write one.
        const std::size_t bytes = std::max(lineVertices.size(), std::tuple_size<QuadVertices>::value) * sizeof(float);
        // The buffer grows to the longest line so far and never shrinks. glBufferData replaces the
        // storage but keeps the buffer's name, so the vertex array's attribute setup stays valid.
        if (bytes > textVboBytes) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
            textVboBytes = bytes;
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(float)),
                        lineVertices.data());
        // Each vertex is four floats, so 240 floats draw 60 vertices, which is ten quads of two
        // triangles.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices.size() / 4));
    }
    glEnable(GL_DEPTH_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Draws the lines downwards from y: with a step of 0.05 and y at 0.9, the third line sits at 0.8.
// One backdrop covers the whole block, and the lines get a background alpha of 0 so that no second
// layer darkens it.
void HudRenderer::renderTextLines(const std::vector<std::string>& lines, float x, float y, float lineSpacing,
                                  float scale, float xScale, float backgroundAlpha) {
    if (lines.empty()) return;
    const float step = lineStep(glyphs, lineSpacing, scale);
    if (backgroundAlpha > 0.0f) {
        const Backdrop b = blockBackdrop(glyphs, lines, x, y, lineSpacing, scale, xScale);
        drawRect(b.x, b.y, b.width, b.height, backgroundAlpha);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        renderText(lines[i], x, y - static_cast<float>(i) * step, scale, xScale, 0.0f);
}

// A grey of 0 makes the rectangle black; alpha sets how strongly it dims what is behind it when
// blending is on.
void HudRenderer::drawRect(float x, float y, float width, float height, float alpha) {
    fillRect(x, y, width, height, 0.0f, alpha);
}

// (x, y) is the top left corner, and the rectangle extends right and down: -1, 1, 2, 2 covers the
// whole viewport. Blending and depth testing are left as the caller set them, and colorProgram
// stays in use afterwards.
void HudRenderer::fillRect(float x, float y, float width, float height, float grey, float alpha) {
    const float vertices[12] = {x,         y,          x + width, y, x + width, y - height,
                                x,         y,          x + width, y - height, x, y - height};
    glBindVertexArray(colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
    glUseProgram(colorProgram);
    glUniform4f(glGetUniformLocation(colorProgram, "color"), grey, grey, grey, alpha);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

// Draws two crossing lines and a filled centre square. Horizontal extents are divided by the
// aspect ratio to get equal pixel lengths: in a 1000 by 500 viewport (aspect 2), size 0.02 reaches
// 0.01 * 500 = 5 pixels sideways and 0.02 * 250 = 5 up. The aspect must not be 0. Depth testing is
// off and additive blending on at return, so whatever draws next sets its own state.
void HudRenderer::drawCrosshair(float size, float aspect) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Adds the colour to what is already there; full white at alpha 1 saturates every channel, so
    // the crosshair is white on any background.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glUseProgram(colorProgram);
    glUniform4f(glGetUniformLocation(colorProgram, "color"), 1.0f, 1.0f, 1.0f, 1.0f);
    glBindVertexArray(colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
    const float horizontal[4] = {-size / aspect, 0.0f, size / aspect, 0.0f};
    // The three shapes reuse the start of the same buffer. GL runs commands in order, so each draw
    // reads its own vertices before the next upload replaces them.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(horizontal), horizontal);
    glDrawArrays(GL_LINES, 0, 2);
    const float vertical[4] = {0.0f, -size, 0.0f, size};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertical), vertical);
    glDrawArrays(GL_LINES, 0, 2);
    // Half of size is the distance from centre to edge, so the square is size high, half as long
    // as the vertical line.
    const float h = 0.5f * size;
    const float square[12] = {-h / aspect, h, h / aspect, h, h / aspect, -h, -h / aspect, h, h / aspect, -h, -h / aspect, -h};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(square), square);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void HudRenderer::loadLoadingScreen() {
    loadPicture(loadingScreenTexture, "hud/screen_loading.png", "Failed to load loading screen texture: ");
}

void HudRenderer::loadStartScreen(int difficulty) {
    loadPicture(startScreenTexture, startScreenFile(difficulty), "Failed to load start screen texture: ");
}

// Loads the loading picture and the start picture for difficulty 0, the normal one;
// loadStartScreen can replace the latter later.
void HudRenderer::loadScreens() {
    loadLoadingScreen();
    loadStartScreen(0);
}

void HudRenderer::loadEndScreen(bool died) {
    loadPicture(endScreenTexture, died ? "hud/died.png" : "hud/survived.png", "Failed to load end screen texture: ");
}

// Draws six vertices of four floats (x, y, u, v) with the overlay program, so vertices must point
// to a whole QuadVertices. A null texture draws nothing. On return blending is off and depth
// testing on, whatever they were; only face culling gets its earlier setting back.
void HudRenderer::drawPicture(const OrvTexture* texture, const float* vertices, float alpha) {
    if (!texture) return;
    const bool culling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    // With culling off, the quad shows whichever way its corners wind.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram);
    glUniform1f(glGetUniformLocation(overlayProgram, "alpha"), alpha);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    // Overwrites the start of the buffer that text uses, which does no harm because renderText
    // uploads its vertices before each draw. It fits because the buffer is never smaller than one
    // quad.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(QuadVertices), vertices);
    // Same layout as createQuadBuffers gave this vertex array, so text drawn afterwards still
    // reads its vertices correctly.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->textureId);
    glUniform1i(glGetUniformLocation(overlayProgram, "distortionTexture"), 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    if (culling) glEnable(GL_CULL_FACE);
}

// Compares the picture's shape with the window's and lets coverQuad build the quad from both: a
// 1920 by 1080 picture gives 1.78, a 1280 by 960 viewport 1.33. The picture's size is read back
// from GL, so the texture has to be bound for the query.
void HudRenderer::drawCoverPicture(const OrvTexture* texture, float alpha) {
    if (!texture) return;
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture->textureId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A height of 0 gives a ratio of 0 instead of a division by zero; coverQuad receives that 0 as
    // it is.
    const float picture = height > 0 ? float(width) / float(height) : 0.0f;
    const float window = viewport[3] > 0 ? float(viewport[2]) / float(viewport[3]) : 0.0f;
    // The temporary array lives until the end of this statement, so its data stays valid while
    // drawPicture uploads it.
    drawPicture(texture, coverQuad(picture, window).data(), alpha);
}

void HudRenderer::drawLoadingScreen(float alpha) { drawCoverPicture(loadingScreenTexture.get(), alpha); }

void HudRenderer::drawStartScreen(float alpha) { drawCoverPicture(startScreenTexture.get(), alpha); }

void HudRenderer::drawEndScreen(float alpha) { drawCoverPicture(endScreenTexture.get(), alpha); }

void HudRenderer::drawDistortion(float alpha) {
    if (!distortionTexture) return;
    // Dropping the top bit keeps the value within a 32-bit int and never negative: 0xffffffff
    // becomes 2147483647. Each call takes a new number, so the overlay's placement can change with
    // every draw.
    const int r = static_cast<int>(jitterRandom() & 0x7fffffffu);
    drawPicture(distortionTexture.get(), distortionQuad(r).data(), alpha);
}

// Like drawDistortion, but the caller picks the shift, so the result is repeatable and the random
// sequence does not advance.
void HudRenderer::drawDistortionAt(float alpha, float shift) {
    if (!distortionTexture) return;
    drawPicture(distortionTexture.get(), shiftedDistortionQuad(shift).data(), alpha);
}

// Deletes the buffers and the two programs built here; textures and the text shader stay until the
// destructor drops them. The GL context must still be current while any name is nonzero, so call
// this before the window goes away. Drawing again afterwards needs a new initialize, which also
// resets textVboBytes.
void HudRenderer::releaseGpuResources() {
    // Names are cleared once deleted, so a second call (the destructor's) deletes nothing that
    // the GL may since have handed to someone else.
    if (textVao) glDeleteVertexArrays(1, &textVao);
    if (textVbo) glDeleteBuffers(1, &textVbo);
    if (colorVao) glDeleteVertexArrays(1, &colorVao);
    if (colorVbo) glDeleteBuffers(1, &colorVbo);
    if (colorProgram && glIsProgram(colorProgram)) glDeleteProgram(colorProgram);
    if (overlayProgram && glIsProgram(overlayProgram)) glDeleteProgram(overlayProgram);
    textVao = textVbo = colorVao = colorVbo = colorProgram = overlayProgram = 0;
}
