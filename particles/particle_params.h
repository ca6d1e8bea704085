#pragma once

#include <cstdint>

#include "particles/particle.h"

class IXmlReader;

// The start-value ranges of the particles of one emitter (the PEP element of a description).
struct ParticleParams {
    float velocityLow = 0.0f, velocityHigh = 0.0f;
    float weightLow = 0.0f, weightHigh = 0.0f;
    ParticleColor beginLow, beginHigh;
    ParticleColor middleLow, middleHigh;
    ParticleColor endLow, endHigh;
    float lifetimeLow = 0.0f, lifetimeHigh = 0.0f;
    float degsecLow = 0.0f, degsecHigh = 0.0f;
    float sizeX = 0.0f, sizeY = 0.0f;
    int32_t textureOffset = 0;
    int32_t mask = 0;
    int32_t rotate = 1;
    float phase = 0.0f;

    // Everything 0, rotate 1.
    void Reset();
    // Every colour clamped to 0..1 (emitters keep their parameters so).
    void ClampColors();

    // Reads the PEP element the reader stands on, up to its end tag. False (nothing read) when
    // the element is not named "PEP".
    bool ReadXml(IXmlReader& reader);
};

// Helpers of ReadXml, also used by the description reader.
// r, g, b, a of the current element, each clamped to 0..1 (0 when missing).
ParticleColor ReadColorAttributes(const IXmlReader& reader);
// min and max of the current element (0 when missing).
void ReadRangeAttributes(const IXmlReader& reader, float& low, float& high);
// The min and max children of the colour element the reader stands on, up to its end tag.
void ReadColorRange(IXmlReader& reader, ParticleColor& low, ParticleColor& high);
// Reads nodes up to the next element end or the end of the text; false at the end of the text.
// Used by every reader of an element's children.
bool NextChildElement(IXmlReader& reader);
