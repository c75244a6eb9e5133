#pragma once
// A PNG file that is only its header: it claims a size and holds no pixels, so a test can show
// that a size is refused before anything is decoded (decoding it would fail differently).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// colourType: 0 grey, 2 RGB, 6 RGBA (8 bits a channel). The checksums are left zero: decoders
// that read only the header do not look at them.
inline std::string writePngHeaderOnly(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                                      std::uint8_t colourType) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    const auto be32 = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    };
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    bytes += static_cast<char>(8);
    bytes += static_cast<char>(colourType);
    bytes += std::string(3, '\0');  // compression, filter, interlace
    be32(0);                        // checksum
    be32(0);
    bytes += "IEND";
    be32(0);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}
