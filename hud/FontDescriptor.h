#pragma once
// Reader for the text form of BMFont descriptors, the subset the HUD needs: the atlas size from
// "common" lines and the glyph cells from "char" lines.
#include "hud/Glyph.h"

#include <istream>
#include <string>

// Fills `glyphs`, `scaleW` and `scaleH` from the descriptor text. Returns true when at least one
// glyph was stored. A "char" line met while the atlas size is not positive (no "common" line yet,
// or one that gives 0) would divide by zero: the descriptor is refused with a line naming
// `source` and false is returned.
bool parseFontDescriptor(std::istream& in, const std::string& source, GlyphTable& glyphs, int& scaleW,
                         int& scaleH);

// The value of a "key=value" token as a leading decimal number ("12px" is 12); 0 when the value
// does not start with one or is out of range.
float descriptorNumber(const std::string& value);
