/*
 * Exercises the arithmetic of the particle affectors on single particles, without emitters or
 * drawing. In the table-driven part a row builds an affector, adjusts a resting particle, runs
 * Apply a set number of times and checks the fields; the row then runs again on a clone. Two
 * separate tests cover what the table cannot express: a loss that needs a new age before each
 * call, and the mask that decides whether a particle is touched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "particles/affectors.h"
#include "tests/particles/particle_test_util.h"

namespace {

struct AffectorCase {
    const char* name;
    // A factory rather than an affector, because gtest copies the rows and a unique_ptr cannot be
    // copied.
    std::function<std::unique_ptr<CBaseAffector>()> make;
    // May be empty (nullptr in the table); calling an empty std::function throws, hence the test
    // before the call.
    std::function<void(Particle&)> prepare;
    float dt;
    int updates;
    std::function<void(const Particle&)> check;
};

class AffectorKinds : public ::testing::TestWithParam<AffectorCase> {};

TEST_P(AffectorKinds, ChangeTheParticleAsTheRuleSays)
{
    const AffectorCase& c = GetParam();
    auto affector = c.make();
    Particle p = RestingParticle();
    if (c.prepare)
        c.prepare(p);
    // Apply returns true when the masks match, even if no field changes, as for a weightless
    // particle.
    for (int i = 0; i < c.updates; ++i)
        EXPECT_TRUE(affector->Apply(p, c.dt));
    c.check(p);

    // The clone acts the same.
    auto clone = affector->Clone();
    // A fresh particle, as p already carries the result. The clone is made after the original has
    // run, so running state copied from it would show here.
    Particle q = RestingParticle();
    if (c.prepare)
        c.prepare(q);
    for (int i = 0; i < c.updates; ++i)
        clone->Apply(q, c.dt);
    c.check(q);
}

// The phase rows add 2 * 0.5 = 1 per update from 0: four updates end on 4, which is kept, while a
// fifth gives 5 and wraps to 5 - 4 = 1. Scaler sizes are percentages: with 100 and 300 and a zero
// lifetime there is no age fraction to compute, so the end size gives 3.0.
INSTANTIATE_TEST_SUITE_P(
    Rules, AffectorKinds,
    ::testing::Values(
        AffectorCase{"gravitator_pulls_by_weight", [] { return std::make_unique<CGravitator>(1, 0.0f, 1.0f, 10.0f); },
                     [](Particle& p) { p.weight = 2.0f; }, 0.5f, 2,
                     [](const Particle& p) {
                         EXPECT_FLOAT_EQ(p.vy, 20.0f);
                         EXPECT_FLOAT_EQ(p.vx, 0.0f);
                     }},
        AffectorCase{"weightless_particle_does_not_fall",
                     [] { return std::make_unique<CGravitator>(1, 0.0f, 1.0f, 10.0f); },
                     [](Particle& p) { p.weight = 0.0f; }, 0.5f, 3, [](const Particle& p) { EXPECT_FLOAT_EQ(p.vy, 0.0f); }},
        AffectorCase{"wind_ignores_weight", [] { return std::make_unique<CWind>(1, 1.0f, -2.0f, 3.0f); },
                     [](Particle& p) { p.weight = 5.0f; }, 0.5f, 2,
                     [](const Particle& p) {
                         // 1 * 3 * 0.5 = 1.5 per update, 3 after two; a factor of weight 5 would
                         // make it 15.
                         EXPECT_FLOAT_EQ(p.vx, 3.0f);
                         EXPECT_FLOAT_EQ(p.vy, -6.0f);
                     }},
        AffectorCase{"changer_phase_wraps_once_past_count",
                     [] { return std::make_unique<CChangerPhase>(1, 4.0f, 2.0f); }, nullptr, 0.5f, 5,
                     [](const Particle& p) { EXPECT_FLOAT_EQ(p.phase, 1.0f); }},
        AffectorCase{"changer_phase_equal_to_count_stays",
                     [] { return std::make_unique<CChangerPhase>(1, 4.0f, 2.0f); }, nullptr, 0.5f, 4,
                     [](const Particle& p) { EXPECT_FLOAT_EQ(p.phase, 4.0f); }},
        AffectorCase{"accelerator_speeds_along_the_path", [] { return std::make_unique<CAccelerator>(1, 4.0f); },
                     [](Particle& p) {
                         p.vx = 3.0f;
                         p.vy = 4.0f;
                     },
                     0.5f, 1,
                     [](const Particle& p) {
                         // The speed is 5, so the path direction is (0.6, 0.8), and 4 * 0.5 = 2 is
                         // added along it.
                         EXPECT_FLOAT_EQ(p.vx, 3.0f + 0.6f * 2.0f);
                         EXPECT_FLOAT_EQ(p.vy, 4.0f + 0.8f * 2.0f);
                         EXPECT_EQ(p.directionFlag, 0);
                     }},
        AffectorCase{"accelerator_at_rest_toggles_each_update",
                     [] { return std::make_unique<CAccelerator>(1, 4.0f); }, nullptr, 0.5f, 3,
                     [](const Particle& p) {
                         // Zero speed has no direction to accelerate along, so only the flag
                         // changes: 1, 0, 1 over three updates.
                         EXPECT_EQ(p.directionFlag, 1);
                         EXPECT_FLOAT_EQ(p.vx, 0.0f);
                     }},
        AffectorCase{"braking_past_zero_reverses_and_toggles",
                     [] { return std::make_unique<CAccelerator>(1, -30.0f); }, [](Particle& p) { p.vx = 5.0f; }, 0.5f, 1,
                     [](const Particle& p) {
                         // 5 - 30 * 0.5 = -10: the speed passes through zero, so the flag flips
                         // once.
                         EXPECT_FLOAT_EQ(p.vx, -10.0f);
                         EXPECT_EQ(p.directionFlag, 1);
                     }},
        AffectorCase{"scaler_shrinks_over_the_life", [] { return std::make_unique<CScaler>(1, 100.0f, 0.0f); },
                     [](Particle& p) { p.age = 7.5f; }, 0.1f, 1, [](const Particle& p) { EXPECT_FLOAT_EQ(p.scale, 0.25f); }},
        AffectorCase{"scaler_without_lifetime_takes_the_end_size",
                     [] { return std::make_unique<CScaler>(1, 100.0f, 300.0f); },
                     [](Particle& p) { p.lifetime = 0.0f; }, 0.1f, 1, [](const Particle& p) { EXPECT_FLOAT_EQ(p.scale, 3.0f); }},
        AffectorCase{"flasher_starts_half_way", [] { return std::make_unique<CFlasher>(1, 1.0f, 2.0f); },
                     [](Particle& p) {
                         // With a period of 2 the flasher rows expect 0.5 at age 0, 0 at age 1 and
                         // 1 at age 3. That fits 0.5 - 0.5 * sin(pi * age / 2), so a full swing
                         // takes 4, twice the period.
                         p.firstFrom.a = 1.0f;
                         p.firstTo.a = 0.0f;
                     },
                     0.1f, 1, [](const Particle& p) { EXPECT_NEAR(p.color.a, 0.5f, 1e-6f); }},
        AffectorCase{"flasher_at_half_period_shows_middle", [] { return std::make_unique<CFlasher>(1, 1.0f, 2.0f); },
                     [](Particle& p) {
                         p.firstFrom.a = 1.0f;
                         p.firstTo.a = 0.0f;
                         p.age = 1.0f;
                         p.color.r = 0.25f;
                     },
                     0.1f, 1,
                     [](const Particle& p) {
                         EXPECT_NEAR(p.color.a, 0.0f, 1e-6f);
                         EXPECT_FLOAT_EQ(p.color.r, 0.25f);
                     }},
        AffectorCase{"flasher_at_three_halves_shows_birth", [] { return std::make_unique<CFlasher>(1, 1.0f, 2.0f); },
                     [](Particle& p) {
                         p.firstFrom.a = 1.0f;
                         p.firstTo.a = 0.0f;
                         p.age = 3.0f;
                     },
                     0.1f, 1, [](const Particle& p) { EXPECT_NEAR(p.color.a, 1.0f, 1e-6f); }},
        AffectorCase{"flasher_without_period_leaves_alpha", [] { return std::make_unique<CFlasher>(1, 1.0f, 0.0f); },
                     [](Particle& p) {
                         p.color.a = 0.3f;
                         p.age = 1.0f;
                     },
                     0.1f, 1, [](const Particle& p) { EXPECT_FLOAT_EQ(p.color.a, 0.3f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeightLoser, LosesMoreTheOlderTheParticle)
{
    CWeightLoser loser(1, 100.0f);
    Particle p = RestingParticle();
    p.lifetime = 1.0f;
    // Each call takes off 100 percent of age / lifetime: 1 - 0.1 - 0.2 - 0.3 = 0.4. Scaling the
    // loss by dt would leave 0.94.
    for (float f : {0.1f, 0.2f, 0.3f}) {
        p.age = f;
        loser.Apply(p, 0.1f);
    }
    EXPECT_NEAR(p.weight, 0.4f, 1e-6f);
}

TEST(AffectorMask, NoSharedBitLeavesTheParticleAlone)
{
    // Masks 2, 0 and 4 share no bit with the particle's 1, and 0 can match no particle. The
    // settings would show if let through: the scaler would set the scale to 0 and the accelerator
    // would flip the flag of a particle at rest.
    const std::unique_ptr<CBaseAffector> affectors[] = {
        std::make_unique<CGravitator>(2, 0.0f, 1.0f, 10.0f), std::make_unique<CWind>(0, 1.0f, 0.0f, 1.0f),
        std::make_unique<CScaler>(4, 0.0f, 0.0f), std::make_unique<CAccelerator>(2, 1.0f),
        std::make_unique<CFlasher>(2, 1.0f, 1.0f), std::make_unique<CChangerPhase>(2, 1.0f, 1.0f),
        std::make_unique<CWeightLoser>(2, 50.0f)};
    for (const auto& a : affectors) {
        Particle p = RestingParticle();
        p.mask = 1;
        p.age = 1.0f;
        EXPECT_FALSE(a->Apply(p, 1.0f));
        EXPECT_FLOAT_EQ(p.vy, 0.0f);
        EXPECT_FLOAT_EQ(p.scale, 1.0f);
        EXPECT_EQ(p.directionFlag, 0);
        EXPECT_FLOAT_EQ(p.weight, 1.0f);
        EXPECT_FLOAT_EQ(p.phase, 0.0f);
    }
}

}  // namespace
