/*
 * Turns effect descriptions into the XML text of .prs files and offers small helpers for building
 * those descriptions. Callers fill an FxEffect using the colour, affector and FadingEmitter
 * helpers, then WriteEffect has ToXml make the whole text and stores it in one file. ToXml writes
 * the emitters first and the affectors after them, each in list order. The helpers keep no state,
 * so effects can be built and written in any order.
 */
#include "effect_xml.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Must equal kCell in effect_sheet.cpp, since the texture offsets are counted in these cells.
constexpr int kCellSize = 64;

// Three significant digits: 0.14118 becomes 0.141 and 450 stays 450, but 1250 would become
// 1.25e+03.
std::string Num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

std::string ColourAttributes(const FxColour& c)
{
    return "r=\"" + Num(c.r) + "\" g=\"" + Num(c.g) + "\" b=\"" + Num(c.b) + "\" a=\"" + Num(c.a) + "\"";
}

void WriteColour(std::ostringstream& out, const char* name, const FxColourRange& range)
{
    out << "        <" << name << "><min " << ColourAttributes(range.lo) << "/><max " << ColourAttributes(range.hi)
        << "/></" << name << ">\n";
}

void WriteRange(std::ostringstream& out, const char* name, const FxRange& r)
{
    out << "        <" << name << " min=\"" << Num(r.lo) << "\" max=\"" << Num(r.hi) << "\"/>\n";
}

void WriteEmitter(std::ostringstream& out, const FxEmitter& e)
{
    out << "    <Emiter type=\"" << e.type << "\"";
    // Each type gets only its own shape attributes. A type not named in these tests gets the
    // common ones alone.
    if (e.type == "POINT" || e.type == "LINE")
        out << " spread=\"" << Num(e.spread) << "\"";
    if (e.type == "LINE")
        out << " angle=\"" << Num(e.angle) << "\" length=\"" << Num(e.length) << "\"";
    if (e.type == "CIRCLE" || e.type == "FILLCIRCLE")
        out << " radius=\"" << Num(e.radius) << "\"";
    out << " particlePerSecond=\"" << Num(e.rate) << "\" starttime=\"" << Num(e.start) << "\" duaration=\""
        << Num(e.duration) << "\" periodic=\"" << e.periodic << "\">\n";
    // A point or line sends nothing without a direction: the fan then opens from straight up.
    if (e.hasDirection)
        out << "      <direction x=\"" << Num(e.dirX) << "\" y=\"" << Num(e.dirY) << "\"/>\n";
    else if (e.type == "POINT" || e.type == "LINE")
        out << "      <direction x=\"0\" y=\"-1\"/>\n";
    // An emitter at 0, 0 gets no coord element at all.
    if (e.coordX != 0 || e.coordY != 0)
        out << "      <coord x=\"" << Num(e.coordX) << "\" y=\"" << Num(e.coordY) << "\"/>\n";
    // The spark is a narrow streak in the middle of its cell.
    const bool spark = e.cell == FxCell::Spark;
    // The offset follows from the enum's value, so the order of FxCell must be the order of the
    // sheet. The chevron, 6, starts at 6 * 64 = 384; the spark, 7, at 7 * 64 + 24 = 472, with a
    // width of 16 below.
    const int left = static_cast<int>(e.cell) * kCellSize + (spark ? 24 : 0);
    out << "      <PEP rotate=\"" << e.rotate << "\" mask=\"" << e.mask << "\" phase=\"0\" texOffset=\"" << left
        << "\">\n";
    WriteColour(out, "begincolor", e.begin);
    WriteColour(out, "middlecolor", e.middle);
    WriteColour(out, "endcolor", e.end);
    out << "        <size x=\"" << (spark ? 16 : kCellSize) << "\" y=\"" << kCellSize << "\"/>\n";
    WriteRange(out, "velocity", e.velocity);
    WriteRange(out, "weight", e.weight);
    WriteRange(out, "lifetime", e.lifetime);
    WriteRange(out, "degsec", e.degsec);
    out << "      </PEP>\n    </Emiter>\n";
}

// The fields a and b change meaning with the type: a force, a pair of scale limits, or a frequency
// and an amplitude. For other types neither is written.
void WriteAffector(std::ostringstream& out, const FxAffector& a)
{
    out << "    <Affector type=\"" << a.type << "\"";
    if (a.type == "GRAVITATOR" || a.type == "WIND" || a.type == "ACCELERATOR")
        out << " force=\"" << Num(a.a) << "\"";
    else if (a.type == "SCALER")
        out << " min=\"" << Num(a.a) << "\" max=\"" << Num(a.b) << "\"";
    else if (a.type == "FLASHER")
        out << " frequence=\"" << Num(a.a) << "\" amplitude=\"" << Num(a.b) << "\"";
    // The bits go out as one decimal number, so an affector naming two emitter masks, such as 1
    // and 8, writes 9.
    out << " mask=\"" << a.mask << "\"";
    if (a.type == "GRAVITATOR" || a.type == "WIND")
        out << "><direction x=\"" << Num(a.dirX) << "\" y=\"" << Num(a.dirY) << "\"/></Affector>\n";
    else
        out << "/>\n";
}

} // namespace

// rgb is 0xRRGGBB and any higher bits are ignored. 0xFF5A10 gives 1.0, 0.353 and 0.063; alpha does
// not come from the number.
FxColour Hex(uint32_t rgb, float alpha)
{
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// t = 0 gives x and t = 1 gives y; t is not clamped. Alpha is mixed as well, so a caller wanting a
// fixed alpha applies WithAlpha to the result.
FxColour Mix(const FxColour& x, const FxColour& y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// Takes the colour by value, so the caller's own colour keeps its alpha.
FxColour WithAlpha(FxColour c, float alpha)
{
    c.a = alpha;
    return c;
}

FxAffector Gravity(float force, int mask, float dirX, float dirY) { return {"GRAVITATOR", force, 0, mask, dirX, dirY}; }
FxAffector Wind(float force, int mask, float dirX, float dirY) { return {"WIND", force, 0, mask, dirX, dirY}; }
// The limits are written as given, not sorted: from 70 to 10 becomes min 70 and max 10.
FxAffector Scaler(float from, float to, int mask) { return {"SCALER", from, to, mask, 0, 0}; }
FxAffector Flasher(float frequence, float amplitude, int mask) { return {"FLASHER", frequence, amplitude, mask, 0, 0}; }

// Fills in the common case; fields not set here keep their FxEmitter defaults, and callers may
// change the result before adding it to an effect.
FxEmitter FadingEmitter(FxCell cell, float rate, float duration, const FxColour& birth, const FxColour& body,
                        FxRange velocity, FxRange lifetime, int mask, FxSpin spin)
{
    FxEmitter e;
    e.cell = cell;
    e.rate = rate;
    e.duration = duration;
    e.mask = mask;
    e.begin = Solid(birth);
    e.middle = Solid(body);
    // The end keeps the body's colour and drops only the alpha, so the particle fades without
    // shifting in hue.
    e.end = Solid(WithAlpha(body, 0.0f));
    e.velocity = velocity;
    e.lifetime = lifetime;
    e.rotate = cell == FxCell::Spark || cell == FxCell::Chevron ? 0 : 1;
    // Stars have a turning speed of their own. The range is symmetric, so 200 gives -200 to 200
    // and particles turn either way.
    const float turn = cell == FxCell::Star ? spin.star : spin.other;
    e.degsec = {-turn, turn};
    return e;
}

// The comment goes in unescaped, so it must not contain a double hyphen, which XML forbids inside
// comments.
std::string ToXml(const FxEffect& effect)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<!-- " << effect.comment << " Made by particlegen. -->\n<ParticleSystem>\n";
    out << "  <Parameter texture=\"Particles\\fx_sheet.tga\" render=\"" << effect.render << "\"/>\n";
    out << "  <Emiters>\n";
    for (const FxEmitter& e : effect.emitters)
        WriteEmitter(out, e);
    out << "  </Emiters>\n  <Affectors>\n";
    for (const FxAffector& a : effect.affectors)
        WriteAffector(out, a);
    out << "  </Affectors>\n</ParticleSystem>\n";
    return out.str();
}

bool WriteEffect(const std::string& folder, const std::string& name, const FxEffect& effect)
{
    const std::string path = folder + "/" + name + ".prs";
    // Binary mode keeps the line ends as plain newlines on every platform. An existing file is
    // replaced, and the folder must already exist, as fopen does not create it.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "particlegen: cannot write %s\n", path.c_str());
        return false;
    }
    const std::string xml = ToXml(effect);
    const bool ok = std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}
