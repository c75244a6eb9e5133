/*
 * Turns a mesh into OBJ text and back. The writer numbers the vertices in the order the triangles
 * first use them and prints positions, uvs and normals in that one order, so a corner's three
 * indices are the same number. The reader fills its three lists line by line and makes a vertex at
 * the first sight of a face token, so a face can use just the entries above it. Failure to open a
 * file makes the writer return false and the reader throw.
 */
#include "ObjFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

bool writeObj(const Mesh& mesh, const std::filesystem::path& path, const std::string& title) {
    // remap goes from mesh index to place in the file, -1 while no triangle has used it; order
    // goes the other way. Indices 5, 2, 5 give order {5, 2}, remap[5] = 0 and remap[2] = 1.
    std::vector<int> remap(mesh.vertices.size(), -1);
    std::vector<int> order;
    for (unsigned i : mesh.indices)
        if (remap[i] < 0) {
            remap[i] = static_cast<int>(order.size());
            order.push_back(static_cast<int>(i));
        }
    // A folder that cannot be made fails this write (the caller reports it), not the whole run.
    std::error_code folderError;
    std::filesystem::create_directories(path.parent_path(), folderError);
    // Binary mode keeps each newline a single byte on Windows too.
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "# %s\n# Vesk Gloamer asset generator; %zu vertices, %zu triangles\n", title.c_str(), order.size(),
                 mesh.triangleCount());
    // "-0.0000" and "0.0000" would differ only by rounding noise; print zero one way.
    auto num = [](float x) { return (x > -0.00005f && x < 0.00005f) ? 0.0f : x; };
    for (int i : order) {
        const glm::vec3& p = mesh.vertices[i].position;
        std::fprintf(f, "v %.4f %.4f %.4f\n", num(p.x), num(p.y), num(p.z));
    }
    for (int i : order) {
        const glm::vec2& t = mesh.vertices[i].uv;
        std::fprintf(f, "vt %.4f %.4f\n", num(t.x), num(t.y));
    }
    for (int i : order) {
        const glm::vec3& n = mesh.vertices[i].normal;
        std::fprintf(f, "vn %.4f %.4f %.4f\n", num(n.x), num(n.y), num(n.z));
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // File indices count from 1, so place 0 is written as 1/1/1.
        int a = remap[mesh.indices[i]] + 1, b = remap[mesh.indices[i + 1]] + 1, c = remap[mesh.indices[i + 2]] + 1;
        std::fprintf(f, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b, c, c, c);
    }
    // Closing flushes what is still buffered, and a failure there must count as a failed write.
    return std::fclose(f) == 0;
}

Mesh readObj(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    // Keyed by the token's text: a repeated 4/4/4 shares one vertex, while 4/4/4 and 4/4/5 stay
    // two.
    std::unordered_map<std::string, int> seen;
    Mesh mesh;
    std::string line;
    // Makes a 1-based index 0-based, checked against the list's present size: with four entries
    // "4" gives 3, while "0", "-1" and "5" throw.
    auto pick = [&](const std::string& part, std::size_t size) {
        int i = std::stoi(part);
        if (i < 1 || static_cast<std::size_t>(i) > size) throw std::runtime_error("index outside the lists: " + line);
        return static_cast<std::size_t>(i - 1);
    };
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "v") {
            glm::vec3 p;
            ls >> p.x >> p.y >> p.z;
            positions.push_back(p);
        } else if (word == "vt") {
            glm::vec2 t;
            ls >> t.x >> t.y;
            uvs.push_back(t);
        } else if (word == "vn") {
            glm::vec3 n;
            ls >> n.x >> n.y >> n.z;
            normals.push_back(n);
        } else if (word == "f") {
            for (int k = 0; k < 3; ++k) {
                std::string token;
                if (!(ls >> token)) throw std::runtime_error("face with fewer than three corners: " + line);
                auto it = seen.find(token);
                if (it != seen.end()) {
                    mesh.indices.push_back(static_cast<unsigned>(it->second));
                    continue;
                }
                std::string parts[3];
                std::size_t start = 0;
                for (int p = 0; p < 3; ++p) {
                    // Splits at the slashes: "7//3" gives "7", "" and "3", and a bare "7" leaves
                    // the last two parts empty.
                    std::size_t slash = token.find('/', start);
                    parts[p] = token.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
                // The upward normal and zero uv stand when the token leaves those parts out.
                Vertex v{positions[pick(parts[0], positions.size())], {0, 1, 0}, {0, 0}};
                if (!parts[1].empty()) v.uv = uvs[pick(parts[1], uvs.size())];
                if (!parts[2].empty()) v.normal = normals[pick(parts[2], normals.size())];
                mesh.vertices.push_back(v);
                int index = static_cast<int>(mesh.vertices.size()) - 1;
                seen[token] = index;
                mesh.indices.push_back(static_cast<unsigned>(index));
            }
        }
    }
    return mesh;
}
