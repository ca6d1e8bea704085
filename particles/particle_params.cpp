/*
 * Fills a ParticleParams from a PEP element: attributes first, then the children, with nested
 * colour elements handed to ReadColorRange. Each loop must consume the end tag of the element
 * whose children it reads, and no more. Apart from the middle colours, a child missing from the
 * file leaves its fields as they were, so a reused object needs Reset before ReadXml.
 */
#include "particles/particle_params.h"

#include <cstring>

#include "data/xml/xml_reader.h"
#include "particles/particle_math.h"

namespace {

bool NameIs(const IXmlReader& reader, const char* name) { return std::strcmp(reader.NodeName(), name) == 0; }

ParticleColor Clamped(const ParticleColor& c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)}; }

// Middle colour of a PEP without one: the clamped sum halved, channel by channel.
ParticleColor HalfSum(const ParticleColor& a, const ParticleColor& b)
{
    // The sum is clamped before it is halved: 0.8 and 0.6 give 1 and then 0.5, not 0.7, so a
    // channel never gets above 0.5.
    auto channel = [](float x, float y) { return Clamp01(x + y) / 2.0f; };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

int ReadRotate(const IXmlReader& reader)
{
    // Missing or empty means 1; otherwise only the number 1 does, so "2" gives 0.
    const char* value = reader.Attribute("rotate");
    if (value == nullptr || value[0] == '\0')
        return 1;
    return reader.AttributeInt("rotate") == 1 ? 1 : 0;
}

} // namespace

void ParticleParams::Reset()
{
    *this = ParticleParams{};
    rotate = 1;
}

void ParticleParams::ClampColors()
{
    beginLow = Clamped(beginLow);
    beginHigh = Clamped(beginHigh);
    middleLow = Clamped(middleLow);
    middleHigh = Clamped(middleHigh);
    endLow = Clamped(endLow);
    endHigh = Clamped(endHigh);
}

bool NextChildElement(IXmlReader& reader)
{
    // No depth is counted: an element at whatever level gives true and the first end node gives
    // false, so a caller must read an element with children to its end before asking for the next.
    while (reader.Read()) {
        const XmlNodeType type = reader.NodeType();
        if (type == XmlNodeType::Element)
            return true;
        if (type == XmlNodeType::ElementEnd)
            return false;
    }
    return false;
}

ParticleColor ReadColorAttributes(const IXmlReader& reader)
{
    return {Clamp01(reader.AttributeFloat("r")), Clamp01(reader.AttributeFloat("g")),
            Clamp01(reader.AttributeFloat("b")), Clamp01(reader.AttributeFloat("a"))};
}

void ReadRangeAttributes(const IXmlReader& reader, float& low, float& high)
{
    low = reader.AttributeFloat("min");
    high = reader.AttributeFloat("max");
}

void ReadColorRange(IXmlReader& reader, ParticleColor& low, ParticleColor& high)
{
    // Takes the colour element's end tag too, which the loop in ReadXml would otherwise see as the
    // end of the PEP.
    while (NextChildElement(reader)) {
        if (NameIs(reader, "min"))
            low = ReadColorAttributes(reader);
        else if (NameIs(reader, "max"))
            high = ReadColorAttributes(reader);
    }
}

bool ParticleParams::ReadXml(IXmlReader& reader)
{
    if (!NameIs(reader, "PEP"))
        return false;
    rotate = ReadRotate(reader);
    mask = reader.AttributeInt("mask");
    phase = reader.AttributeFloat("phase");
    textureOffset = reader.AttributeInt("texOffset");

    bool hasMiddle = false;
    while (NextChildElement(reader)) {
        if (NameIs(reader, "begincolor")) {
            ReadColorRange(reader, beginLow, beginHigh);
        } else if (NameIs(reader, "middlecolor")) {
            ReadColorRange(reader, middleLow, middleHigh);
            // Set even when the element holds no min or max; the middle colours then stay as they
            // were.
            hasMiddle = true;
        } else if (NameIs(reader, "endcolor")) {
            ReadColorRange(reader, endLow, endHigh);
        } else if (NameIs(reader, "size")) {
            sizeX = reader.AttributeFloat("x");
            sizeY = reader.AttributeFloat("y");
        } else if (NameIs(reader, "velocity")) {
            ReadRangeAttributes(reader, velocityLow, velocityHigh);
        } else if (NameIs(reader, "weight")) {
            ReadRangeAttributes(reader, weightLow, weightHigh);
        } else if (NameIs(reader, "lifetime")) {
            ReadRangeAttributes(reader, lifetimeLow, lifetimeHigh);
        } else if (NameIs(reader, "degsec")) {
            ReadRangeAttributes(reader, degsecLow, degsecHigh);
        }
    }
    // Left until after the loop, because begincolor and endcolor may come in either order.
    if (!hasMiddle) {
        middleLow = HalfSum(beginLow, endLow);
        middleHigh = HalfSum(beginHigh, endHigh);
    }
    return true;
}
