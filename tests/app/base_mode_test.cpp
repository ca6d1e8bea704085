#include "tests/app/app_fixture.h"

namespace {

// Game-time steps as the mode sees them: jumps of more than a second or backwards count 0.
struct DeltaCase {
    float from;
    float to;
    float delta;
};

class ModeDeltaTest : public AppFixture, public ::testing::WithParamInterface<DeltaCase> {};

TEST_P(ModeDeltaTest, FrameDeltaIgnoresJumps)
{
    FrameInfo frame = app->GetFrameInfo();
    int next = 0;
    frame.gameTime = GetParam().from;
    probe->CBaseMode::Update(&next, &frame);
    frame.gameTime = GetParam().to;
    probe->CBaseMode::Update(&next, &frame);
    EXPECT_FLOAT_EQ(probe->FrameDelta(), GetParam().delta);
    EXPECT_EQ(next, -1) << "no request stands";
}

INSTANTIATE_TEST_SUITE_P(Steps, ModeDeltaTest,
                         ::testing::Values(DeltaCase{2.0f, 2.25f, 0.25f}, DeltaCase{2.0f, 3.0f, 1.0f},
                                           DeltaCase{2.0f, 3.5f, 0.0f}, DeltaCase{2.0f, 1.5f, 0.0f}));

TEST_F(AppFixture, AStateChangeIsEnteredInExactlyOneUpdate)
{
    Turns(2);
    ASSERT_FALSE(probe->StateEntered());
    probe->SetState(7);
    Turns(1);
    EXPECT_TRUE(probe->StateEntered());
    Turns(1);
    EXPECT_FALSE(probe->StateEntered());

    // Left and entered again in the state it was left in: nothing new to build.
    probe->request = kModeSplash;
    Turns(2);
    EXPECT_EQ(probe->enters, 2);
    EXPECT_FALSE(probe->StateEntered());
}

// The exit dialog keeps what it interrupts in a record of its own: the saved state belongs to
// the dialog underneath, and a second close changes nothing.
TEST_F(AppFixture, ClosingTheWindowRemembersTheStateForTheExitDialog)
{
    probe->SetState(7);
    probe->SetPauseFlag(1);
    probe->RequestExit();
    EXPECT_EQ(probe->State(), kStateExitDialog);
    EXPECT_EQ(probe->SavedState(), 0) << "not overwritten";
    const CBaseMode::ExitReturn& back = probe->ExitReturnRecord();
    EXPECT_TRUE(back.held);
    EXPECT_EQ(back.state, 7);
    EXPECT_EQ(back.pause, 1);
    probe->RequestExit();  // during the dialog itself
    EXPECT_EQ(probe->ExitReturnRecord().state, 7);
}

}  // namespace
