/*
 * Checks how smooth values glide towards a target, go idle and stay registered for stepping,
 * driven entirely by made-up times. The clock and the registry belong to CBaseSmoothValue and are
 * shared by its values, so one UpdateAll call steps whatever is registered. The fixture resets the
 * clock before each test. A test then calls PrimeDelta once to fix the frame length and Step once
 * per frame, except where it feeds UpdateAll its own times.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/smooth_value.h"

namespace {

class SmoothValueTest : public ::testing::Test {
protected:
    void SetUp() override { CBaseSmoothValue::ResetClock(); }

    // Two calls that step nothing (delta 0), after which every Step moves by delta.
    void PrimeDelta(float delta)
    {
        m_time = 0.0f;
        CBaseSmoothValue::UpdateAll(m_time);
        m_time = delta;
        CBaseSmoothValue::UpdateAll(m_time);
        m_delta = delta;
    }
    // One frame stepping with the primed delta.
    void Step()
    {
        m_time += m_delta;
        CBaseSmoothValue::UpdateAll(m_time);
    }

    float m_time = 0.0f;
    float m_delta = 0.0f;
};

// values and modes must be equally long: the test loops over values and reads modes at the same
// index.
struct GlideCase {
    float speed;
    std::vector<float> values;  // after each frame
    std::vector<uint32_t> modes;
};

class SmoothGlideTest : public SmoothValueTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(SmoothGlideTest, RisesBySpeedPerFiftiethAndClampsAtTheTarget)
{
    const GlideCase& c = GetParam();
    CSmoothValue value;
    value.speed = c.speed;
    value.SetTarget(1.0f);
    PrimeDelta(0.02f);
    for (size_t i = 0; i < c.values.size(); ++i) {
        Step();
        EXPECT_NEAR(value.value, c.values[i], 1e-5f) << "frame " << i;
        EXPECT_EQ(value.mode, c.modes[i]) << "frame " << i;
    }
}

// With a delta of 0.02 a frame moves the value by speed * 0.02 * 50, which is the speed itself. At
// 0.3 it passes 0.3, 0.6 and 0.9, then stops at 1.0 instead of 1.2. Mode 2 lasts through the
// arriving frame and turns 0 one frame later; at speed 0 the target is never reached, so it stays
// 2.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SmoothGlideTest,
    ::testing::Values(GlideCase{0.5f, {0.5f, 1.0f, 1.0f}, {2, 2, 0}},
                      GlideCase{0.3f, {0.3f, 0.6f, 0.9f, 1.0f, 1.0f}, {2, 2, 2, 2, 0}},
                      GlideCase{0.0f, {0.0f, 0.0f}, {2, 2}}));

TEST_F(SmoothValueTest, FallsToALowerTargetAndAnEqualTargetOnlyGoesIdle)
{
    CSmoothValue value;
    value.Reset(1.0f);
    value.speed = 0.5f;
    PrimeDelta(0.02f);
    EXPECT_EQ(value.SetTarget(0.25f), 1.0f);
    EXPECT_EQ(value.mode, 1u);
    Step();
    EXPECT_FLOAT_EQ(value.value, 0.5f);
    // A full step would go from 0.5 to 0, so this one is cut short at the target 0.25.
    Step();
    EXPECT_FLOAT_EQ(value.value, 0.25f);
    Step();
    EXPECT_EQ(value.mode, 0u);

    // The value already stands at 0.25: SetTarget still sets mode 1, and the next step returns it
    // to 0 without moving.
    value.SetTarget(0.25f);
    EXPECT_EQ(value.mode, 1u);
    Step();
    EXPECT_EQ(value.mode, 0u);
    EXPECT_FLOAT_EQ(value.value, 0.25f);
}

TEST_F(SmoothValueTest, AResetStopsAGlideWhereItIs)
{
    CSmoothValue value;
    value.speed = 1.0f;
    PrimeDelta(0.02f);
    value.SetTarget(10.0f);
    Step();
    value.Reset(5.0f);
    Step();
    Step();
    EXPECT_EQ(value.value, 5.0f);
    EXPECT_EQ(value.target, 5.0f);
    EXPECT_EQ(value.mode, 0u);
}

TEST_F(SmoothValueTest, TheDeltaIsTheStepOfThePreviousCallAndLongStallsCountZero)
{
    CSmoothValue value;
    value.speed = 0.02f;  // moves by the delta itself
    value.SetTarget(100.0f);
    // Call 1 measures 0.5, which call 2 uses. Call 2 measures 10.5, which counts as 0, so call 3
    // stands still. Call 3 measures 0.5 again, and call 4 moves to 1.0.
    const float times[] = {0.0f, 0.5f, 11.0f, 11.5f, 12.0f};
    const float expected[] = {0.0f, 0.0f, 0.5f, 0.5f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        CBaseSmoothValue::UpdateAll(times[i]);
        EXPECT_NEAR(value.value, expected[i], 1e-5f) << "call " << i;
    }
}

TEST_F(SmoothValueTest, CopiesAndMovesAreRegisteredAtTheirOwnAddress)
{
    CSmoothValue original;
    original.speed = 1.0f;
    original.SetTarget(100.0f);
    {
        CSmoothValue copy(original);
        EXPECT_TRUE(CBaseSmoothValue::IsRegistered(&copy));
        copy.SetTarget(-100.0f);
        PrimeDelta(0.02f);
        Step();
        EXPECT_GT(original.value, 0.0f);
        EXPECT_LT(copy.value, 0.0f);
    }
    const float before = original.value;
    Step();
    EXPECT_GT(original.value, before) << "destroying the copy left the original registered";

    // A growing vector moves its elements: every one must be stepped at its new place, once.
    std::vector<CSmoothValue> values;
    // The front address before each growth; these are only compared and looked up later, as a
    // reallocation leaves them dangling.
    std::vector<const CBaseSmoothValue*> oldAddresses;
    for (int i = 0; i < 20; ++i) {
        if (!values.empty())
            oldAddresses.push_back(&values.front());
        values.emplace_back();
        values.back().speed = 1.0f;
        values.back().SetTarget(1000.0f);
    }
    CSmoothValue moved(std::move(values[3]));
    Step();
    for (const CSmoothValue& v : values) {
        EXPECT_TRUE(CBaseSmoothValue::IsRegistered(&v));
        // One step at speed 1 adds 1.0; an element registered twice would be at 2.0.
        EXPECT_FLOAT_EQ(v.value, 1.0f);
    }
    EXPECT_FLOAT_EQ(moved.value, 1.0f);
    for (const CBaseSmoothValue* address : oldAddresses) {
        bool stillElement = false;
        for (const CSmoothValue& v : values)
            stillElement |= address == &v;
        EXPECT_TRUE(stillElement || !CBaseSmoothValue::IsRegistered(address));
    }

    // Assignment copies the numbers, not the registration.
    CSmoothValue target;
    target = original;
    EXPECT_TRUE(CBaseSmoothValue::IsRegistered(&target));
    EXPECT_EQ(target.value, original.value);
}

TEST_F(SmoothValueTest, AFreshValueStaysIdleAtZero)
{
    CSmoothValue value;
    PrimeDelta(0.02f);
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(value.value, 0.0f);
    EXPECT_EQ(value.mode, 0u);
}

}  // namespace
