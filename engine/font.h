#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/drawed_object.h"

// One line of text drawn glyph by glyph, either in the regular face ("Graphics\Font_small.tga"
// with the widths and kerning of "Gonfig\font.txt") or in the number face
// ("Graphics\Font_Number.gif", ten digits of fixed widths). SetText takes a key of the text
// table; a key the table lacks is shown as it is, which is how counters are passed.
//
// The position is the left end of the line: glyphs rise H - 2 pixels above it and end 2 pixels
// below it (H = 24, or 20 for the number face).
class CFont : public CDrawedObject {
public:
    static constexpr const char* kRegularPicture = "Graphics\\Font_small.tga";
    static constexpr const char* kNumberPicture = "Graphics\\Font_Number.gif";

    explicit CFont(CObjectManager* owner);

    // Loads the tables once, builds the face's glyph maps and takes its picture; returns true.
    bool Create(float x, float y, bool numberFace, int32_t spacing);
    using CDrawedObject::Create;

    void SetText(const std::string& key);
    // The text as given, not looked up (what a player types).
    void SetRawText(const std::string& raw);
    std::string GetText() const { return text; }
    // What Render covers with its pen.
    float GetTextWidth() const;
    void SetHighlight(uint8_t flag) { highlight = flag; }

    // Cut to whole pixels toward zero.
    void SetPosition(float x, float y) override;
    // Only keeps the position whole: no clock, no animation.
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;

    // How far the pen moves for the character at position i of the text.
    float Advance(size_t i) const;
    int32_t KerningMark(size_t i) const;

    std::string text;
    float spacing = 0.0f;
    std::map<char, int32_t> glyphIndex;
    std::map<char, float> glyphX;
    std::map<int32_t, int32_t> kerningMarks;
    int32_t numberFace = 0;
    uint8_t highlight = 0;

private:
    int32_t GlyphWidth(char c) const;
    // Width of the glyph quad without the spacing (w + k).
    int32_t DrawnWidth(size_t i) const;
    void BuildRegularGlyphMaps();
    void BuildNumberGlyphMaps();
};
