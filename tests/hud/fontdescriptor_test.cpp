// The BMFont text descriptor subset: a table of small descriptors and what each must give.
#include "hud/FontDescriptor.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Everything one call produced, so that a test can look at the result, the glyphs and the error
// text together.
struct Parsed {
    bool ok;
    GlyphTable glyphs;
    int scaleW = 0;
    int scaleH = 0;
    std::string err;
};

// Captures the console around the parser and copies the error text before the capture ends. The
// name passed in is only a label, as the text comes from the string; the refusal test looks for it
// in the complaints.
Parsed parse(const std::string& text) {
    ConsoleCapture console;
    Parsed p{};
    std::istringstream in(text);
    p.ok = parseFontDescriptor(in, "test.fnt", p.glyphs, p.scaleW, p.scaleH);
    p.err = console.err();
    return p;
}

// Width and height differ so that dividing by the wrong one shows. Horizontal values are divided
// by scaleW: 128 / 256 = 0.5 and 32 / 256 = 0.125. Vertical ones are divided by scaleH: 32 / 128 =
// 0.25 and 8 / 128 = 0.0625.
TEST(FontDescriptor, GlyphValuesAreFractionsOfTheAtlas) {
    Parsed p = parse("common lineHeight=32 scaleW=256 scaleH=128 pages=1\n"
                     "char id=65 x=128 y=32 width=16 height=64 xoffset=-2 yoffset=8 xadvance=32 page=0\n");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.scaleW, 256);
    EXPECT_EQ(p.scaleH, 128);
    const Glyph& a = p.glyphs.at(65);
    EXPECT_FLOAT_EQ(a.texX, 0.5f);
    EXPECT_FLOAT_EQ(a.texY, 0.25f);
    EXPECT_FLOAT_EQ(a.texW, 0.0625f);
    EXPECT_FLOAT_EQ(a.texH, 0.5f);
    // "xoffset" is never taken for "x", nor "yoffset" for "y".
    EXPECT_FLOAT_EQ(a.xOffset, -2.0f / 256.0f);
    EXPECT_FLOAT_EQ(a.yOffset, 0.0625f);
    EXPECT_FLOAT_EQ(a.xAdvance, 0.125f);
}

TEST(FontDescriptor, CommentsBlankLinesAndOtherTagsChangeNothing) {
    const std::string bare = "common scaleW=100 scaleH=100\nchar id=66 x=10 width=20 xadvance=30\n";
    const std::string noisy = "# made by hand\n\ninfo face=\"Night Hand\" size=32\ncommon scaleW=100 scaleH=100\n"
                              "page id=0 file=\"atlas.png\"\n\nchars count=1\n#char id=67 x=1\n"
                              "char id=66 x=10 width=20 xadvance=30\nkerning first=66 second=66 amount=-1\n";
    Parsed a = parse(bare);
    Parsed b = parse(noisy);
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    // One glyph only: the "#char" line must not add 67. The kerning line must not touch the
    // advance either, which stays at 30 / 100 = 0.3.
    ASSERT_EQ(b.glyphs.size(), 1u);
    EXPECT_FLOAT_EQ(b.glyphs.at(66).texX, a.glyphs.at(66).texX);
    EXPECT_FLOAT_EQ(b.glyphs.at(66).texW, a.glyphs.at(66).texW);
    EXPECT_FLOAT_EQ(b.glyphs.at(66).xAdvance, 0.3f);
}

TEST(FontDescriptor, KeysAreTheLowByteOfTheIdAndTheLaterLineWins) {
    // 321 is 256 + 65, so its low byte is 65 and it replaces the first glyph: 2 / 10 = 0.2. 233
    // fits in a byte and keeps its own key, 0xE9.
    Parsed p = parse("common scaleW=10 scaleH=10\nchar id=65 x=1\nchar id=321 x=2\nchar id=233 x=3\n");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(p.glyphs.at(65).texX, 0.2f);
    EXPECT_FLOAT_EQ(p.glyphs.at(0xE9).texX, 0.3f);
}

TEST(FontDescriptor, EachCharLineStartsFromZeroAndUsesTheAtlasSizeOfItsMoment) {
    Parsed p = parse("common scaleW=10 scaleH=10\nchar id=1 x=5 y=5\ncommon scaleW=20 scaleH=40\nchar id=2 y=4\n");
    ASSERT_TRUE(p.ok);
    // Already divided by the first size, 5 / 10 = 0.5; the later common line does not rescale it
    // to 0.25. The second glyph has no x and gets 0, not the 5 of the line before, and its y is 4
    // / 40 = 0.1.
    EXPECT_FLOAT_EQ(p.glyphs.at(1).texX, 0.5f);
    EXPECT_FLOAT_EQ(p.glyphs.at(2).texX, 0.0f);
    EXPECT_FLOAT_EQ(p.glyphs.at(2).texY, 0.1f);
    EXPECT_EQ(p.scaleW, 20);
}

TEST(FontDescriptor, ValuesAreLeadingDecimalNumbersAndJunkIsZero) {
    // Reading stops at the first character that does not belong to a decimal number, so "12px" is
    // 12 and "0x10" is 0. A value too large for a float, such as 1e40, also gives 0 and not
    // infinity.
    struct Case {
        const char* value;
        float expected;
    } cases[] = {{"12", 12.0f},  {"12px", 12.0f}, {"-2", -2.0f}, {"2.5", 2.5f},   {"abc", 0.0f}, {"", 0.0f},
                 {"inf", 0.0f},  {"nan", 0.0f},   {"0x10", 0.0f}, {"1e40", 0.0f}, {"-", 0.0f},   {".5", 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(descriptorNumber(c.value), c.expected) << c.value;

    // The second common line names only scaleW, so scaleH keeps its 10. The width of 0 from the
    // first line does no harm because no char line has used it. "x65" has no leading digits, so
    // the glyph lands under key 0.
    Parsed p = parse("common scaleW=abc scaleH=10\ncommon scaleW=10x\nchar id=x65 x=junk y= width=1e40\n");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.scaleW, 10);
    const Glyph& g = p.glyphs.at(0);
    EXPECT_FLOAT_EQ(g.texX, 0.0f);
    EXPECT_FLOAT_EQ(g.texY, 0.0f);
    EXPECT_FLOAT_EQ(g.texW, 0.0f);
}

TEST(FontDescriptor, RefusesDescriptorsWithoutGlyphsOrWithoutAPositiveAtlasSize) {
    // Refusals come in two kinds. Text without any char line fails silently, while a char line met
    // when the atlas size is not positive is reported with the descriptor's name. One such line
    // fails the whole text, even if a valid size and another glyph follow.
    struct Case {
        const char* name;
        const char* text;
        bool complains;
    } cases[] = {
        {"only info and common", "info face=x\ncommon scaleW=64 scaleH=64\n", false},
        {"empty", "", false},
        {"char before common", "char id=65 x=1\ncommon scaleW=64 scaleH=64\nchar id=66 x=1\n", true},
        {"zero width", "common scaleW=0 scaleH=64\nchar id=65 x=1\n", true},
        {"zero height", "common scaleW=64 scaleH=0\nchar id=65 x=1\n", true},
        {"negative size", "common scaleW=-64 scaleH=64\nchar id=65 x=1\n", true},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok) << c.name;
        if (c.complains) {
            EXPECT_NE(p.err.find("test.fnt"), std::string::npos) << c.name << ": " << p.err;
        } else {
            EXPECT_EQ(p.err, "") << c.name;
        }
    }
}

}  // namespace
