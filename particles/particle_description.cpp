/*
 * Turns the XML text of an effect into a ParticleDescription. The outer loop finds the sections;
 * each section loop takes one element at a time, gathers its attributes and children, and builds
 * an emitter or affector from them. All these functions move the same reader, so attributes must
 * be taken before the children are read, and each function must stop at the end tag its caller
 * expects.
 */
#include "particles/particle_description.h"

#include <cstring>

#include "data/xml/xml_reader.h"
#include "particles/emiters.h"
#include "particles/particle_params.h"

namespace {

bool Is(const char* value, const char* word) { return std::strcmp(value, word) == 0; }

enum class EmiterShape { None, Point, Line, Circle, FillCircle, PolyLine };

// The match is exact and case matters: "Line" or a missing type gives None, by which ReadEmitters
// knows an element that is not an emitter.
EmiterShape ShapeOf(const char* type)
{
    if (Is(type, "POINT"))
        return EmiterShape::Point;
    if (Is(type, "LINE"))
        return EmiterShape::Line;
    if (Is(type, "CIRCLE"))
        return EmiterShape::Circle;
    if (Is(type, "FILLCIRCLE"))
        return EmiterShape::FillCircle;
    if (Is(type, "POLYLINE"))
        return EmiterShape::PolyLine;
    return EmiterShape::None;
}

// The attributes of one emitter element.
struct EmiterElement {
    EmiterShape shape = EmiterShape::None;
    bool enabled = true;
    EmiterTiming timing;
    float spread = 0.0f, angle = 0.0f, length = 0.0f, radius = 0.0f;
    std::string fileName;
    ParticleParams params;
    ParticleVec2 direction;
};

void ReadEmiterAttributes(const IXmlReader& reader, EmiterElement& e)
{
    // Left out or empty, the attribute means enabled; of the other values only "1" does, so "true"
    // switches the emitter off.
    const char* enable = reader.AttributeOrEmpty("enable");
    e.enabled = Is(enable, "1") || Is(enable, "");
    e.timing.startTime = reader.AttributeFloat("starttime");
    e.timing.duration = reader.AttributeFloat("duaration");
    e.timing.periodic = reader.AttributeInt("periodic");
    e.timing.particlesPerSecond = reader.AttributeFloat("particlePerSecond");
    // Only the attributes of the shape are read; the others keep their 0, so a radius on a LINE
    // has no effect.
    if (e.shape == EmiterShape::Point || e.shape == EmiterShape::Line)
        e.spread = reader.AttributeFloat("spread");
    if (e.shape == EmiterShape::Line) {
        e.angle = reader.AttributeFloat("angle");
        e.length = reader.AttributeFloat("length");
    }
    if (e.shape == EmiterShape::Circle || e.shape == EmiterShape::FillCircle)
        e.radius = reader.AttributeFloat("radius");
    if (e.shape == EmiterShape::PolyLine)
        e.fileName = reader.AttributeOrEmpty("fileName");
}

void ReadEmiterChildren(IXmlReader& reader, EmiterElement& e)
{
    e.params.Reset();
    // The first end node met ends this loop. PEP is read up to its own end tag by ReadXml; coord
    // and direction are read by attributes alone, so they must not bring an end node of their own.
    while (NextChildElement(reader)) {
        const char* name = reader.NodeName();
        if (Is(name, "coord")) {
            e.timing.offsetX = reader.AttributeFloat("x");
            e.timing.offsetY = reader.AttributeFloat("y");
        } else if (Is(name, "PEP")) {
            // A second PEP replaces the first one whole: without this reset a range missing from
            // the second would keep the first one's numbers.
            e.params.Reset();
            e.params.ReadXml(reader);
        } else if (Is(name, "direction") && e.shape != EmiterShape::PolyLine) {
            // Both signs are turned, unlike in ReadAffectorDirection: x=2, y=-1 in the file
            // becomes (-2, 1).
            e.direction = {-reader.AttributeFloat("x"), -reader.AttributeFloat("y")};
        }
    }
}

std::unique_ptr<CBaseEmiter> MakeEmiter(const EmiterElement& e)
{
    switch (e.shape) {
    case EmiterShape::Point:
        return std::make_unique<CPointEmiter>(e.params, e.timing, e.direction, e.spread);
    case EmiterShape::Line:
        return std::make_unique<CLineEmiter>(e.params, e.timing, e.angle, e.length, e.spread, e.direction);
    case EmiterShape::Circle:
        return std::make_unique<CCircleEmiter>(e.params, e.timing, e.radius, e.direction);
    case EmiterShape::FillCircle:
        return std::make_unique<CFillCircleEmiter>(e.params, e.timing, e.radius, e.direction);
    case EmiterShape::PolyLine:
        return std::make_unique<CPolyLineEmiter>(e.params, e.timing, e.fileName);
    case EmiterShape::None:
        break;
    }
    return nullptr;
}

// The direction child of a gravitator or wind, up to the affector's end tag.
ParticleVec2 ReadAffectorDirection(IXmlReader& reader)
{
    // Stays (0, 0) without a direction child; of several the last one counts.
    ParticleVec2 direction;
    while (NextChildElement(reader)) {
        if (Is(reader.NodeName(), "direction"))
            direction = {reader.AttributeFloat("x"), reader.AttributeFloat("y")};
    }
    return direction;
}

std::unique_ptr<CBaseAffector> MakeAffector(IXmlReader& reader)
{
    const char* type = reader.AttributeOrEmpty("type");
    const int32_t mask = reader.AttributeInt("mask");
    if (Is(type, "GRAVITATOR") || Is(type, "WIND")) {
        // Kind and force are taken first, because reading the child elements moves the reader off
        // this one.
        const bool gravitator = Is(type, "GRAVITATOR");
        const float force = reader.AttributeFloat("force");
        const ParticleVec2 d = ReadAffectorDirection(reader);
        if (gravitator)
            return std::make_unique<CGravitator>(mask, d.x, d.y, force);
        return std::make_unique<CWind>(mask, d.x, d.y, force);
    }
    if (Is(type, "FLASHER"))
        return std::make_unique<CFlasher>(mask, reader.AttributeFloat("amplitude"), reader.AttributeFloat("frequence"));
    if (Is(type, "CHANGEPHASER"))
        return std::make_unique<CChangerPhase>(mask, reader.AttributeFloat("countchange"),
                                               reader.AttributeFloat("changepersecond"));
    if (Is(type, "ACCELERATOR"))
        return std::make_unique<CAccelerator>(mask, reader.AttributeFloat("force"));
    if (Is(type, "WEIGHTLOSER"))
        return std::make_unique<CWeightLoser>(mask, reader.AttributeFloat("procent"));
    if (Is(type, "SCALER"))
        return std::make_unique<CScaler>(mask, reader.AttributeFloat("min"), reader.AttributeFloat("max"));
    // An unknown type gives null and ReadAffectors leaves it out; its child elements are then
    // tried as affectors themselves.
    return nullptr;
}

} // namespace

void ReadEmitters(IXmlReader& reader, std::vector<std::unique_ptr<CBaseEmiter>>& emitters)
{
    while (NextChildElement(reader)) {
        EmiterElement e;
        e.shape = ShapeOf(reader.AttributeOrEmpty("type"));
        // Not an emitter: its children are met as emitter elements in turn.
        if (e.shape == EmiterShape::None)
            continue;
        ReadEmiterAttributes(reader, e);
        // A disabled emitter is still read to its end tag; otherwise its children would be met as
        // emitter elements and its end tag would end the section.
        ReadEmiterChildren(reader, e);
        if (e.enabled)
            emitters.push_back(MakeEmiter(e));
    }
}

void ReadAffectors(IXmlReader& reader, std::vector<std::unique_ptr<CBaseAffector>>& affectors)
{
    while (NextChildElement(reader)) {
        if (auto affector = MakeAffector(reader))
            affectors.push_back(std::move(affector));
    }
}

void ReadParticleDescription(IXmlReader& reader, ParticleDescription& description)
{
    // Section names are matched at whatever depth they stand. A second Emiters section adds to the
    // first, while a second Parameter replaces texture name and blend mode.
    while (reader.Read()) {
        if (reader.NodeType() != XmlNodeType::Element)
            continue;
        const char* name = reader.NodeName();
        if (Is(name, "Parameter")) {
            description.textureName = reader.AttributeOrEmpty("texture");
            description.blendMode =
                Is(reader.AttributeOrEmpty("render"), "BLEND") ? ParticleDescription::kBlendAlpha : ParticleDescription::kBlendAdditive;
        } else if (Is(name, "Emiters")) {
            ReadEmitters(reader, description.emitters);
        } else if (Is(name, "Affectors")) {
            ReadAffectors(reader, description.affectors);
        }
    }
}

void ReadParticleDescriptionText(const std::string& bytes, ParticleDescription& description)
{
    // Declared before the reader and so destroyed after it, since the reader draws on the source.
    CMemoryXmlSource source(bytes);
    auto reader = CreateXmlReader(source);
    ReadParticleDescription(*reader, description);
}
