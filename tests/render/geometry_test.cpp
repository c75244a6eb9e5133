/*
 * Checks the OBJ reader and the quad builders on the geometry they return. Most tests pass OBJ
 * text straight to the parser, so each input stands beside its expected result; the file loader is
 * tried on a written file, a missing one and two fixture models. A recurring rule is that vertices
 * come from distinct face tokens, not from position lines, and that the normal, colour and texture
 * lists stay in step with the positions whenever they are filled.
 */
#include "render/Geometry.h"

#include "support/TestSupport.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A cube with one normal per side and four texture corners per side: 24 distinct face tokens.
std::string cubeObj() {
    std::string s = "# cube\no cube\n";
    // The bits of i choose the signs of x, y and z. i = 5 (binary 101) gives (1, -1, 1), which is
    // OBJ vertex 6 because OBJ counts from 1.
    for (int i = 0; i < 8; ++i) {
        s += "v " + std::to_string(i & 1 ? 1 : -1) + " " + std::to_string(i & 2 ? 1 : -1) + " " +
             std::to_string(i & 4 ? 1 : -1) + "\n";
    }
    s += "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    s += "vn 1 0 0\nvn -1 0 0\nvn 0 1 0\nvn 0 -1 0\nvn 0 0 1\nvn 0 0 -1\n";
    const int sides[6][4] = {{2, 4, 8, 6}, {1, 5, 7, 3}, {3, 7, 8, 4}, {1, 2, 6, 5}, {5, 6, 8, 7}, {1, 3, 4, 2}};
    for (int f = 0; f < 6; ++f) {
        // A token is position/texture/normal. The normal number is the side's own, so a cube
        // corner has different tokens on its three sides and cannot be shared between them.
        auto tok = [&](int corner) {
            return std::to_string(sides[f][corner]) + "/" + std::to_string(corner + 1) + "/" + std::to_string(f + 1);
        };
        // Both triangles reuse tokens 0 and 2, so a side has six indices but only four vertices:
        // 36 and 24 for the cube.
        s += "f " + tok(0) + " " + tok(1) + " " + tok(2) + "\n";
        s += "f " + tok(0) + " " + tok(2) + " " + tok(3) + "\n";
    }
    return s;
}

Geometry parse(const std::string& text) {
    Geometry g;
    std::string error;
    // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed
    // parse the test therefore carries on with whatever g holds.
    EXPECT_TRUE(parseObj(text, "test.obj", g, error)) << error;
    return g;
}

bool allUnit(const std::vector<glm::vec3>& normals) {
    for (const glm::vec3& n : normals) {
        // Written as a negated "less than" so that a NaN length, for which every comparison is
        // false, counts as a failure. An empty list passes, so callers check the size separately.
        if (!(std::abs(glm::length(n) - 1.0f) < 1e-5f)) return false;
    }
    return true;
}

TEST(Geometry, CubeKeepsOneVertexPerDistinctToken) {
    const Geometry g = parse(cubeObj());
    EXPECT_EQ(g.positions.size(), 24u);
    EXPECT_EQ(g.normals.size(), 24u);
    EXPECT_EQ(g.texCoords.size(), 24u);
    EXPECT_EQ(g.indices.size(), 36u);
    ASSERT_EQ(g.colors.size(), 24u);
    for (const glm::vec3& c : g.colors) EXPECT_EQ(c, glm::vec3(1.0f));
    // The file's own normals are kept, not recomputed.
    EXPECT_EQ(g.normals[0], glm::vec3(1, 0, 0));
    // The distance from the centre to a corner such as (1, 1, 1).
    EXPECT_NEAR(g.radius, std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(glm::length(g.center), 0.0f, 1e-6f);
}

TEST(Geometry, BarePositionsGetSmoothNormalsAndNoTexCoords) {
    // Two triangles of a unit square in the x-z plane, wound to face +y.
    const Geometry g = parse("v 0 0 0\nv 0 0 1\nv 1 0 1\nv 1 0 0\nf 1 2 3\nf 1 3 4\n");
    EXPECT_EQ(g.positions.size(), 4u);
    EXPECT_TRUE(g.texCoords.empty());
    ASSERT_EQ(g.normals.size(), 4u);
    for (const glm::vec3& n : g.normals) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_EQ(g.colors.size(), 4u);
}

TEST(Geometry, SmoothNormalsWeighEachTriangleEqually) {
    // Vertex 1 is shared by a large triangle facing +y and a tiny one facing +z.
    const Geometry g = parse("v 0 0 0\nv 10 0 0\nv 0 0 -10\nv 0.1 0 0\nv 0 0.1 0\n"
                             "f 1 2 3\nf 1 4 5\n");
    // The areas are 50 and 0.005. Weighting by area would give almost (0, 1, 0); equal weights
    // give the direction halfway between +y and +z.
    const glm::vec3 expected = glm::normalize(glm::vec3(0, 1, 1));
    EXPECT_NEAR(glm::distance(g.normals[0], expected), 0.0f, 1e-5f);
}

TEST(Geometry, FaceFormsAndLineEndings) {
    struct Case {
        const char* name;
        std::string text;
        size_t vertices;
        size_t indices;
    };
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
    // Tokens are compared as text: "1" and "01" name the same position but make two vertices,
    // hence 5 for that case. Positions that no drawn token names make none, so the first case
    // gives 3 vertices out of 4 positions.
    const Case cases[] = {
        {"four tokens draw the first three", square + "f 1 2 3 4\n", 3, 3},
        {"p/t tokens", square + "vt 0 0\nvt 1 0\nvt 1 1\nf 1/1 2/2 3/3\n", 3, 3},
        {"same token text shares a vertex", square + "f 1 2 3\nf 1 3 4\n", 4, 6},
        {"different text for one corner does not", square + "f 1 2 3\nf 01 3 4\n", 5, 6},
        {"tabs and comments", "# c\n" + square + "g x\ns 1\nf\t1\t2\t3\n", 3, 3},
        {"exponent notation", "v 2.3432602e-17 0.0000000e+0 1\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry g = parse(c.text);
        EXPECT_EQ(g.positions.size(), c.vertices);
        EXPECT_EQ(g.indices.size(), c.indices);
        EXPECT_EQ(g.normals.size(), g.positions.size());
        EXPECT_TRUE(allUnit(g.normals));
    }
}

TEST(Geometry, EmptyTexturePartAfterVtLinesReadsZero) {
    const Geometry g = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvn 0 0 1\nf 1/1/1 2//1 3//1\n");
    ASSERT_EQ(g.texCoords.size(), 3u);
    EXPECT_EQ(g.texCoords[0], glm::vec2(0.5f, 0.5f));
    // The token "2//1" leaves its texture part empty. It still gets an entry, or later texture
    // coordinates would slide onto the wrong vertices.
    EXPECT_EQ(g.texCoords[1], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(g.normals[1], glm::vec3(0, 0, 1));
}

TEST(Geometry, VerticesBeforeTheFirstVtLineStayAligned) {
    // The first face has no texture part and comes before any "vt": it gets (0, 0) too.
    const Geometry g = parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nvt 0.5 0.25\nf 2/1 4/1 3/1\n");
    ASSERT_EQ(g.texCoords.size(), g.positions.size());
    EXPECT_EQ(g.texCoords[0], glm::vec2(0.0f));
    // The first face made vertices 0 to 2. "2/1" differs in text from "2", so it starts vertex 3
    // rather than reusing vertex 1.
    EXPECT_EQ(g.texCoords[3], glm::vec2(0.5f, 0.25f));
}

TEST(Geometry, CrlfLoadsLikeLf) {
    std::string crlf;
    for (char c : cubeObj()) {
        // Puts a carriage return before each line feed. One left on the last token of a face would
        // change that token's text and so split shared vertices, which the comparisons below would
        // show.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const Geometry a = parse(cubeObj());
    const Geometry b = parse(crlf);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.texCoords, b.texCoords);
}

TEST(Geometry, ZeroAreaTrianglesGiveNoNaN) {
    // Vertices 1 and 2 also belong to a proper triangle facing +z; vertex 3 only to the flat one.
    const Geometry g = parse("v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nv 5 5 5\nf 1 2 3\nf 1 2 4\nf 5 5 5\n");
    ASSERT_EQ(g.normals.size(), 5u);
    // Vertices touched only by flat triangles have no direction to normalise. They must still get
    // some unit normal, though which one is left open here.
    EXPECT_TRUE(allUnit(g.normals));
    // The flat triangle must add nothing to the vertices it shares, leaving exactly the proper
    // triangle's normal.
    EXPECT_EQ(g.normals[0], glm::vec3(0, 0, 1));
    EXPECT_EQ(g.normals[1], glm::vec3(0, 0, 1));
}

TEST(Geometry, MalformedFilesFailWithFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const Case cases[] = {
        {"position past the list", tri + "f 1 2 4\n", "at line 4: face refers to position 4 but only 3 were read"},
        {"forward reference", "v 0 0 0\nv 1 0 0\nf 1 2 3\nv 0 1 0\n",
         "at line 3: face refers to position 3 but only 2 were read"},
        {"zero index", tri + "f 0 1 2\n", "at line 4: face refers to position 0"},
        {"negative index", tri + "f -1 -2 -3\n", "at line 4: face refers to position -1"},
        {"texture coordinate past the list", tri + "vt 0 0\nf 1/2 2/1 3/1\n",
         "at line 5: face refers to texture coordinate 2 but only 1 were read"},
        {"normal with none read", tri + "f 1//1 2//1 3//1\n",
         "at line 4: face refers to normal 1 but only 0 were read"},
        {"two vertices", tri + "f 1 2\n", "at line 4: a face needs three vertices"},
        {"not a number", tri + "f a 2 3\n", "at line 4: bad position index 'a'"},
        {"too large", tri + "f 99999999999 2 3\n", "at line 4: bad position index '99999999999'"},
        {"short position", "v 1 2\n", "at line 1: a position needs three numbers"},
        {"crlf counts lines", "v 0 0 0\r\nv 1 0 0\r\nf 1 2 3\r\n", "at line 3:"},
        // Coordinates no model has: they used to reach the bounds and the physics grid as NaN.
        {"nan position", tri + "v 0 nan 0\n",
         "at line 4: coordinate 'nan' is not a number from -1000000 to 1000000"},
        {"huge position", tri + "v 3e38 0 0\n",
         "at line 4: coordinate '3e38' is not a number from -1000000 to 1000000"},
        {"just past the limit", "v -1000001 0 0\n",
         "at line 1: coordinate '-1000001' is not a number from -1000000 to 1000000"},
        {"infinite normal", "vn 0 -inf 0\n", "at line 1: coordinate '-inf' is not a number from -1000000 to 1000000"},
        {"nan texture coordinate", "vt 0.5 NAN\n",
         "at line 1: coordinate 'NAN' is not a number from -1000000 to 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so the check for empty positions below shows that a failed parse
        // hands back no partly read model.
        Geometry g;
        std::string error;
        // The name is used for the message; the text is given directly, and no such file is
        // needed.
        EXPECT_FALSE(parseObj(c.text, "models/bad.obj", g, error));
        EXPECT_NE(error.find("models/bad.obj"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(g.positions.empty());
    }
    // The limit itself is still a coordinate.
    Geometry g;
    std::string error;
    EXPECT_TRUE(parseObj("v -1000000 0 0\nv 1e6 0 0\nv 0 1 0\nf 1 2 3\n", "edge.obj", g, error)) << error;
}

TEST(Geometry, LoadObjReadsFilesAndReportsMissingOnes) {
    TempDir dir;
    const std::string path = dir.write("cube.obj", cubeObj()).string();
    Geometry g;
    std::string error;
    ASSERT_TRUE(loadObj(path, g, error)) << error;
    EXPECT_EQ(g.indices.size(), 36u);

    const std::string missing = (dir.path() / "missing.obj").string();
    EXPECT_FALSE(loadObj(missing, g, error));
    // The whole message is compared, so its wording and the path in it are both fixed by this
    // test.
    EXPECT_EQ(error, "Failed to open OBJ file: " + missing);
}

TEST(Geometry, OutsideModelsLoad) {
    struct Case {
        const char* file;
        size_t indices;
        size_t positions;
    };
    // The bunny's bare tokens share vertices; the sphere's p//n tokens are one per vertex.
    const Case cases[] = {{"bunny.obj", 69666u * 3, 34835u}, {"sphere_wings3d.obj", 224u * 3, 114u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Geometry g;
        std::string error;
        ASSERT_TRUE(loadObj((fixturesDir() / "obj" / c.file).string(), g, error)) << error;
        EXPECT_EQ(g.indices.size(), c.indices);
        // An upper bound rather than an exact count, since a position that no face uses makes no
        // vertex.
        EXPECT_LE(g.positions.size(), c.positions);
        EXPECT_EQ(g.normals.size(), g.positions.size());
        EXPECT_TRUE(allUnit(g.normals));
        EXPECT_GT(g.radius, 0.0f);
        // An index past the end would make a draw call read outside the vertex data. ASSERT stops
        // at the first bad one instead of reporting thousands.
        for (std::uint32_t i : g.indices) ASSERT_LT(i, g.positions.size());
    }
}

TEST(Geometry, QuadAndBounds) {
    const Geometry q = makeQuad(8, 16, 2);
    EXPECT_EQ(q.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(q.colors.empty());
    // The repeat count 2 applies across the width of 8; the height of 16 gets 2 * 16 / 8 = 4,
    // which keeps the texture's tiles square.
    EXPECT_EQ(q.texCoords[2], glm::vec2(2, 4));
    // The quad stands on y = 0 and is centred in x. Its corners are 4 across and 8 up from the
    // centre, so the radius is the root of 16 + 64.
    EXPECT_EQ(q.center, glm::vec3(0, 8, 0));
    EXPECT_NEAR(q.radius, std::sqrt(80.0f), 1e-5f);

    // With no positions there is nothing to measure, and the radius has to come out as 0.
    Geometry empty;
    empty.computeBounds();
    EXPECT_EQ(empty.radius, 0.0f);
}

TEST(Geometry, TwoSidedQuadFacesBothWaysWithMatchingWinding) {
    const Geometry q = makeTwoSidedQuad(8, 16, 2);
    const Geometry front = makeQuad(8, 16, 2);
    // Each side needs its own four vertices, because a vertex holds a single normal and the two
    // sides point opposite ways.
    ASSERT_EQ(q.positions.size(), 8u);
    ASSERT_EQ(q.indices.size(), 12u);
    EXPECT_EQ(q.normals.size(), 8u);
    EXPECT_EQ(q.texCoords.size(), 8u);
    // The second side repeats the same corners, so the bounds must not change.
    EXPECT_EQ(q.center, front.center);
    EXPECT_EQ(q.radius, front.radius);
    // Each triangle winds counter-clockwise seen from the side its vertex normals point to,
    // so culling keeps exactly one of the two faces from either side.
    int facingFront = 0, facingBack = 0;
    for (std::size_t t = 0; t < q.indices.size(); t += 3) {
        const std::uint32_t a = q.indices[t], b = q.indices[t + 1], c = q.indices[t + 2];
        // The cross product of two edges points to the side from which the triangle looks
        // counter-clockwise; a positive dot product puts the vertex normal on that same side.
        const glm::vec3 wound = glm::cross(q.positions[b] - q.positions[a], q.positions[c] - q.positions[a]);
        EXPECT_GT(glm::dot(wound, q.normals[a]), 0.0f) << t;
        (q.normals[a].z > 0 ? facingFront : facingBack) += 1;
    }
    EXPECT_EQ(facingFront, 2);
    EXPECT_EQ(facingBack, 2);
    // Seen from behind, the texture runs left to right as it does from the front.
    EXPECT_EQ(q.texCoords[5], glm::vec2(0, 0));
    EXPECT_EQ(q.texCoords[4], glm::vec2(2, 0));
}

}  // namespace
