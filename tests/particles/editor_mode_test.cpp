// The preview mode on the recording device: what each entry shows, names received in between,
// and a shown system that goes away by itself.
#include <gtest/gtest.h>

#include "particles/editor_particle_mode.h"
#include "tests/particles/particle_scene.h"

namespace {

const char* kEndless =
    "<fx><Parameter texture=\"dot\"/><Emiters><e type=\"POINT\" particlePerSecond=\"20\" duaration=\"10\">"
    "<PEP><size x=\"8\" y=\"8\"/><lifetime min=\"5\" max=\"5\"/></PEP></e></Emiters></fx>";

class EditorMode : public ParticleScene {
protected:
    void SetUp() override
    {
        ParticleScene::SetUp();
        files["edit.prs"] = kEndless;
        files["Particles\\other.prs"] = kEndless;
        files["Particles\\nothing.prs"] = "<fx></fx>";
    }
    void TearDown() override
    {
        mode.Leave();
        ParticleScene::TearDown();
    }
    int Update()
    {
        frame.gameTime += 0.03125f;
        int next = 0;
        mode.Update(&next, &frame);
        return next;
    }
    std::string Shown() const { return mode.ShownSystem() ? mode.ShownSystem()->Name() : "(none)"; }

    CEditorParticleMode mode{&scene, &Device()};
};

TEST_F(EditorMode, EveryEntryShowsEditPrsWhateverNameCameBefore)
{
    mode.Enter();
    EXPECT_EQ(Shown(), "edit.prs");
    mode.SetFileName("Particles\\other.prs");
    EXPECT_EQ(Update(), -1);
    EXPECT_EQ(Shown(), "Particles\\other.prs");
    mode.Leave();
    mode.Enter();
    EXPECT_EQ(mode.FileName(), "edit.prs");
    EXPECT_EQ(Shown(), "edit.prs");
}

TEST_F(EditorMode, ASystemThatRemovesItselfLeavesNoShownSystem)
{
    mode.Enter();
    mode.SetFileName("Particles\\nothing.prs");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Update(), -1);
    EXPECT_EQ(mode.ShownSystem(), nullptr);
    // The next name is shown again.
    mode.SetFileName("Particles\\other.prs");
    Update();
    EXPECT_EQ(Shown(), "Particles\\other.prs");
}

// A name that cannot be read (sent with a typing error) leaves the shown effect alone.
TEST_F(EditorMode, ANameThatCannotBeReadKeepsTheShownEffect)
{
    mode.Enter();
    mode.SetFileName("Particles\\other.prs");
    Update();
    const CParticleSystem* shown = mode.ShownSystem();
    ASSERT_NE(shown, nullptr);
    mode.SetFileName("Particles\\mistyped.prs");
    for (int i = 0; i < 4; ++i)
        Update();
    EXPECT_EQ(mode.ShownSystem(), shown);
    EXPECT_EQ(mode.FileName(), "Particles\\other.prs");
}

}  // namespace
