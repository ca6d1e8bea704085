/*
 * Pins down how particle description text becomes emitters and affectors, including how the reader
 * treats malformed input. Fixture text is parsed into a ParticleDescription, whose objects are
 * then checked by exact type, order and values. One full fixture covers the regular format; the
 * others cover odd nesting, missing attributes, truncated text and numbers out of range. The
 * fixture class replaces the global particle file reader for the length of a test, because
 * polyline emitters load their shape through it while the description is read and again when
 * cloned.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

#include "particles/emiters.h"
#include "particles/particle_data_file.h"
#include "particles/particle_description.h"
#include "tests/particles/particle_test_util.h"
#include "tests/support/test_env.h"

namespace {

std::string FixturePath(const std::string& name) { return std::string(ORMEL_SOURCE_DIR) + "/tests/particles/fixtures/" + name; }

std::string ReadFixture(const std::string& name)
{
    return ormel_test::ReadFile(FixturePath(name));
}

// Shape files come from the fixtures ("Levels\shape.ase").
class Descriptions : public ::testing::Test {
protected:
    // The reader is global, so TearDown has to put an empty one back. Only names that start with
    // "Levels\" are served, with that prefix cut off; the description files themselves do not pass
    // through here but come from ReadFixture.
    void SetUp() override
    {
        SetParticleFileReader([](const std::string& name, std::string& bytes) {
            const std::string prefix = "Levels\\";
            if (name.rfind(prefix, 0) != 0)
                return false;
            return ormel_test::ReadFile(FixturePath(name.substr(prefix.size())), bytes);
        });
    }
    void TearDown() override { SetParticleFileReader({}); }

    ParticleDescription Load(const std::string& fixture)
    {
        ParticleDescription d;
        ReadParticleDescriptionText(ReadFixture(fixture), d);
        return d;
    }
};

// The rate serves as a label for an emitter in the structure fixtures: the list shows which
// emitters were made and in what order, which a plain count would not.
std::vector<float> Rates(const ParticleDescription& d)
{
    std::vector<float> rates;
    for (const auto& e : d.emitters)
        rates.push_back(e->Timing().particlesPerSecond);
    return rates;
}

void ExpectColor(const ParticleColor& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST_F(Descriptions, EveryElementAndAttribute)
{
    const ParticleDescription d = Load("full.prs");
    EXPECT_EQ(d.textureName, "dot.tga");
    EXPECT_EQ(d.blendMode, ParticleDescription::kBlendAlpha);
    ASSERT_EQ(d.emitters.size(), 5u);
    // typeid on the dereferenced pointer gives the exact dynamic type, so a filled circle is not
    // taken for the circle class it derives from. The static_casts further down rely on this
    // order.
    EXPECT_EQ(typeid(*d.emitters[0]), typeid(CPointEmiter));
    EXPECT_EQ(typeid(*d.emitters[1]), typeid(CLineEmiter));
    EXPECT_EQ(typeid(*d.emitters[2]), typeid(CCircleEmiter));
    EXPECT_EQ(typeid(*d.emitters[3]), typeid(CFillCircleEmiter));
    EXPECT_EQ(typeid(*d.emitters[4]), typeid(CPolyLineEmiter));

    const auto& point = static_cast<const CPointEmiter&>(*d.emitters[0]);
    const EmiterTiming& t = point.Timing();
    EXPECT_FLOAT_EQ(t.startTime, 0.5f);
    EXPECT_FLOAT_EQ(t.duration, 2.0f);
    EXPECT_EQ(t.periodic, 3);
    EXPECT_FLOAT_EQ(t.particlesPerSecond, 20.0f);
    EXPECT_FLOAT_EQ(t.offsetX, 5.0f);
    EXPECT_FLOAT_EQ(t.offsetY, -6.0f);
    EXPECT_FLOAT_EQ(point.Spread(), 45.0f);
    EXPECT_FLOAT_EQ(point.Direction().x, -1.0f);  // stored negated
    EXPECT_FLOAT_EQ(point.Direction().y, 0.0f);

    const ParticleParams& p = point.Params();
    EXPECT_EQ(p.rotate, 0);
    EXPECT_EQ(p.mask, 3);
    EXPECT_FLOAT_EQ(p.phase, 1.5f);
    EXPECT_EQ(p.textureOffset, 32);
    ExpectColor(p.beginLow, 1.0f, 0.5f, 0.25f, 1.0f);
    ExpectColor(p.beginHigh, 1.0f, 1.0f, 1.0f, 1.0f);
    ExpectColor(p.middleLow, 0.1f, 0.2f, 0.3f, 0.4f);
    ExpectColor(p.middleHigh, 0.5f, 0.6f, 0.7f, 0.8f);
    ExpectColor(p.endLow, 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectColor(p.endHigh, 1.0f, 0.0f, 0.0f, 0.5f);  // clamped
    EXPECT_FLOAT_EQ(p.sizeX, 16.0f);
    EXPECT_FLOAT_EQ(p.sizeY, 8.0f);
    EXPECT_FLOAT_EQ(p.velocityLow, 10.0f);
    EXPECT_FLOAT_EQ(p.velocityHigh, 20.0f);
    EXPECT_FLOAT_EQ(p.weightLow, 0.5f);
    EXPECT_FLOAT_EQ(p.weightHigh, 1.5f);
    EXPECT_FLOAT_EQ(p.lifetimeLow, 2.0f);
    EXPECT_FLOAT_EQ(p.lifetimeHigh, 3.0f);
    EXPECT_FLOAT_EQ(p.degsecLow, -90.0f);
    EXPECT_FLOAT_EQ(p.degsecHigh, 90.0f);

    const auto& line = static_cast<const CLineEmiter&>(*d.emitters[1]);
    EXPECT_FLOAT_EQ(line.Angle(), 90.0f);
    EXPECT_FLOAT_EQ(line.Length(), 100.0f);
    EXPECT_FLOAT_EQ(line.Spread(), 30.0f);
    EXPECT_FLOAT_EQ(line.Direction().y, 1.0f);
    EXPECT_EQ(line.Params().rotate, 1);  // no PEP: a reset record
    EXPECT_FLOAT_EQ(static_cast<const CCircleEmiter&>(*d.emitters[2]).Radius(), 40.0f);
    EXPECT_FLOAT_EQ(static_cast<const CCircleEmiter&>(*d.emitters[3]).Radius(), 25.0f);

    const auto& poly = static_cast<const CPolyLineEmiter&>(*d.emitters[4]);
    // The name is kept without a directory; the "Levels\" part that the test reader expects is
    // added when the file is read.
    EXPECT_EQ(poly.FileName(), "shape.ase");
    ASSERT_EQ(poly.Points().size(), 2u);
    EXPECT_FLOAT_EQ(poly.Points()[0].x, -20.0f);
    EXPECT_FLOAT_EQ(poly.Points()[0].y, -10.0f);
    // A clone reads the shape file again.
    auto clone = poly.Clone();
    EXPECT_EQ(static_cast<CPolyLineEmiter&>(*clone).Points().size(), 2u);

    ASSERT_EQ(d.affectors.size(), 7u);
    EXPECT_EQ(typeid(*d.affectors[0]), typeid(CGravitator));
    EXPECT_EQ(typeid(*d.affectors[1]), typeid(CWind));
    EXPECT_EQ(typeid(*d.affectors[2]), typeid(CFlasher));
    EXPECT_EQ(typeid(*d.affectors[3]), typeid(CChangerPhase));
    EXPECT_EQ(typeid(*d.affectors[4]), typeid(CAccelerator));
    EXPECT_EQ(typeid(*d.affectors[5]), typeid(CWeightLoser));
    EXPECT_EQ(typeid(*d.affectors[6]), typeid(CScaler));
    EXPECT_EQ(d.affectors[1]->Mask(), 2);

    // The gravitator's direction is not negated; the wind pushes down.
    Particle q = RestingParticle();
    // Mask 3 has bits 1 and 2 set, so the wind with mask 2 acts on it. With dt 1 the velocity is
    // simply the sum of what both affectors add.
    q.mask = 3;
    d.affectors[0]->Apply(q, 1.0f);
    d.affectors[1]->Apply(q, 1.0f);
    EXPECT_FLOAT_EQ(q.vx, 2.0f);
    EXPECT_FLOAT_EQ(q.vy, 3.0f);
    q = RestingParticle();
    d.affectors[6]->Apply(q, 1.0f);
    EXPECT_FLOAT_EQ(q.scale, 1.0f);  // min 100 at birth
}

TEST_F(Descriptions, SectionsAnywhereInAnyOrderLaterParameterWins)
{
    const ParticleDescription d = Load("any_order.prs");
    EXPECT_EQ(d.textureName, "second");
    // An unmatched blend name falls back to additive, the same result as a missing one.
    EXPECT_EQ(d.blendMode, ParticleDescription::kBlendAdditive);  // "blend" is not "BLEND"
    EXPECT_EQ(d.emitters.size(), 1u);
    EXPECT_EQ(d.affectors.size(), 1u);
}

struct StructureCase {
    const char* fixture;
    std::vector<float> rates;
    size_t affectors;
};

// WithParamInterface instead of TestWithParam, because Descriptions already derives from
// ::testing::Test and a second Test base would be ambiguous.
class StructureRules : public Descriptions, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(StructureRules, EmittersAndAffectorsCreated)
{
    const ParticleDescription d = Load(GetParam().fixture);
    // Comparing floats exactly works here because the rates are small whole numbers.
    EXPECT_EQ(Rates(d), GetParam().rates);
    EXPECT_EQ(d.affectors.size(), GetParam().affectors);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StructureRules,
    ::testing::Values(
        // enable "0" and "01" skip; missing and empty create; an unknown type ("point") ends the
        // section at its end tag, so the CIRCLE after it is never read.
        StructureCase{"enable.prs", {3.0f, 4.0f}, 0},
        // The unknown type's children are taken as (typeless) emitters; the first end tag among
        // them ends the section. Unknown affector types make nothing.
        StructureCase{"unknown_type.prs", {1.0f}, 1},
        // An empty Emiters swallows what follows up to the next end tag; an empty WIND reads on
        // to the end of its section.
        StructureCase{"empty_sections.prs", {1.0f}, 1},
        StructureCase{"missing_attributes.prs", {0.0f, 3.0f}, 2},
        StructureCase{"empty.prs", {}, 0},
        StructureCase{"garbage.prs", {}, 0}),
    [](const auto& info) {
        // A dot is not allowed in a gtest name, so "enable.prs" becomes "enable".
        std::string name = info.param.fixture;
        return name.substr(0, name.find('.'));
    });

TEST_F(Descriptions, PepRules)
{
    const ParticleDescription d = Load("pep_rules.prs");
    ASSERT_EQ(d.emitters.size(), 5u);
    const ParticleParams& white = d.emitters[0]->Params();
    // Rotation is on only for the integer value 1: "2" gives 0, and "1.5" gives 1 in the test
    // below, so the fraction is dropped before the comparison. An empty value leaves it at 1, the
    // same as a record without a PEP.
    EXPECT_EQ(white.rotate, 0);  // "2"
    ExpectColor(white.middleLow, 0.5f, 0.5f, 0.5f, 0.5f);
    ExpectColor(white.middleHigh, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(d.emitters[1]->Params().rotate, 1);  // ""
    EXPECT_EQ(d.emitters[2]->Params().rotate, 0);  // second PEP replaces the first
    EXPECT_EQ(d.emitters[2]->Params().mask, 8);
    const ParticleParams& none = d.emitters[3]->Params();
    EXPECT_EQ(none.rotate, 1);
    EXPECT_FLOAT_EQ(none.lifetimeHigh, 0.0f);
    const ParticleParams& onlyMax = d.emitters[4]->Params();
    // With only the upper colour given, the lower one stays at zero instead of copying it. The red
    // of middleHigh, 0.5, is half of the 1.0 in beginHigh.
    ExpectColor(onlyMax.beginLow, 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectColor(onlyMax.beginHigh, 1.0f, 0.0f, 0.0f, 0.0f);
    ExpectColor(onlyMax.middleHigh, 0.5f, 0.0f, 0.0f, 0.0f);
}

TEST_F(Descriptions, RotateOfOnePointFiveIsOne)
{
    ParticleDescription d;
    // The root and the emitter have arbitrary element names here, so it is the type attribute that
    // selects the emitter class.
    ReadParticleDescriptionText("<r><Emiters><e type=\"POINT\"><PEP rotate=\"1.5\"></PEP></e></Emiters></r>", d);
    ASSERT_EQ(d.emitters.size(), 1u);
    EXPECT_EQ(d.emitters[0]->Params().rotate, 1);
}

TEST_F(Descriptions, MissingAttributesReadAsZeroOrEmpty)
{
    const ParticleDescription d = Load("missing_attributes.prs");
    EXPECT_EQ(d.textureName, "");
    EXPECT_EQ(d.blendMode, ParticleDescription::kBlendAdditive);
    ASSERT_EQ(d.emitters.size(), 2u);
    EXPECT_FLOAT_EQ(d.emitters[0]->Timing().duration, 0.0f);
    // Without a usable shape file a polyline emitter is still created, only with no points.
    EXPECT_TRUE(static_cast<const CPolyLineEmiter&>(*d.emitters[1]).Points().empty());
    // A missing mask reads as 0, which shares no bit with a particle, so such an affector does
    // nothing.
    EXPECT_EQ(d.affectors[0]->Mask(), 0);
}

TEST_F(Descriptions, TruncatedFileKeepsWhatWasRead)
{
    const ParticleDescription d = Load("truncated.prs");
    EXPECT_EQ(d.textureName, "dot");
    // The emitter being read when the text ends is kept, along with the parameters read up to
    // there.
    ASSERT_GE(d.emitters.size(), 1u);
    EXPECT_FLOAT_EQ(d.emitters[0]->Timing().particlesPerSecond, 4.0f);
    EXPECT_FLOAT_EQ(d.emitters[0]->Params().sizeX, 8.0f);
}

TEST_F(Descriptions, HugeAndBrokenNumbersBecomeSafeIntegers)
{
    ParticleDescription d;
    ReadParticleDescriptionText("<r><Emiters>"
                                "<e type=\"POINT\" periodic=\"1e40\"><PEP mask=\"-1e40\" texOffset=\"nan\"></PEP></e>"
                                "</Emiters></r>",
                                d);
    ASSERT_EQ(d.emitters.size(), 1u);
    // 1e40 is far above INT_MAX, and converting an out-of-range or NaN floating value to int is
    // undefined in C++. The reader therefore limits it first: too large gives INT_MAX, too small
    // gives INT_MIN and NaN gives 0.
    EXPECT_EQ(d.emitters[0]->Timing().periodic, INT_MAX);
    EXPECT_EQ(d.emitters[0]->Params().mask, INT_MIN);
    EXPECT_EQ(d.emitters[0]->Params().textureOffset, 0);
}

TEST_F(Descriptions, EveryPrefixOfAFileReadsWithoutHarm)
{
    const std::string full = ReadFixture("full.prs");
    // Steps of 7 characters cut the text inside tags, names and values as well as between them,
    // starting with the empty text. The main point is that the reader returns each time; a prefix
    // must also not yield more than the five emitters of the whole file.
    for (size_t n = 0; n <= full.size(); n += 7) {
        ParticleDescription d;
        ReadParticleDescriptionText(full.substr(0, n), d);
        EXPECT_LE(d.emitters.size(), 5u);
    }
}

}  // namespace
