// The story screen: its marks file, the picture that follows the text, the victory variant, the
// end of the text and SKIP through the story state every mode shares.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/base_mode.h"
#include "data/packed_file.h"
#include "engine/object_factory.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/story/story_marks.h"
#include "menus/story/story_menu.h"
#include "menu_scene.h"
#include "tests/support/data_image.h"
#include "tests/support/test_pictures.h"

namespace {

// The file holds a count and then that many lengths; the marks are their running sums from 0, so
// 400, 600 and 500 give 0, 400, 1000, 1500.
TEST(StoryMarksTest, CountAndLengthsGiveTheMarks)
{
    struct Case {
        const char* text;
        std::vector<int32_t> marks;
    };
    // Numbers beyond the count are ignored. A missing, negative or malformed length ends the
    // reading and keeps the marks before it, and 12x is refused whole rather than read as 12. A
    // sum that would pass the 32-bit limit ends it as well: 2147483647 stands, adding 1 to it does
    // not. A count that is unreadable, negative or zero leaves the single mark 0.
    const Case cases[] = {
        {"3 400 600 500", {0, 400, 1000, 1500}},
        {"3\n400\n600\n500\n77", {0, 400, 1000, 1500}},
        {"", {0}},
        {"x 1 2", {0}},
        {"-3 1 2", {0}},
        {"0 5", {0}},
        {"3 400", {0, 400}},
        {"3 400 abc 500", {0, 400}},
        {"3 400 -1 500", {0, 400}},
        {"3 400 12x 500", {0, 400}},
        {"2 2147483647 1", {0, 2147483647}},
        {"2 99999999999 1", {0}},
        {"2 24124 9223372036854775807", {0, 24124}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(ReadStoryMarks(in).marks, c.marks) << c.text;
    }
    // Asks for 150 pictures with 150 valid lengths; the reader stops at 99, so the last mark is 99
    // times 10.
    std::string many = "150";
    for (int i = 0; i < 150; ++i)
        many += " 10";
    std::istringstream in(many);
    const StoryMarks story = ReadStoryMarks(in);
    EXPECT_EQ(story.PictureCount(), 99);
    EXPECT_EQ(story.marks.back(), 990);
}

// A test calls UseStory first, because the story takes its marks and its text picture from what
// that puts in place, and then Open.
class StoryMenuTest : public MenuScene {
protected:
    // Supplies the marks as the packed data file and a plain picture of the given height for
    // either text. That height decides how far the text can scroll.
    void UseStory(const std::string& marks, int textHeight)
    {
        std::string error;
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(ormel_test::UseDataImage({{"Gonfig/story.txt", marks}}, &error)) << error;
        // The height is captured by value because the reader stays installed after this function
        // has returned.
        GetTextureManager()->SetFileReader([textHeight](const std::string& name, std::vector<uint8_t>& bytes) {
            // Other pictures are refused, so only the two texts get a made-up size.
            if (name != CStoryMenu::kIntroText && name != CStoryMenu::kVictoryText)
                return false;
            bytes = ormel_test::SolidTga(362, textHeight);
            return true;
        });
    }
    // The data file opened by UseStory is shared by the whole program and would otherwise stay
    // open for the next test.
    ~StoryMenuTest() override { ClosePackedDataFile(); }

    CStoryMenu* Open(int variant)
    {
        auto* story = dynamic_cast<CStoryMenu*>(scene.CreateObject(26, kTypeStoryMenu));
        story->Show(variant);
        // Gives the scene time to take in the new objects and the story time to fade in.
        Steps(30);
        return story;
    }
    // The pictures that show after a frame at this scroll position, the text standing still.
    static std::vector<int> Shown(CStoryMenu* story)
    {
        std::vector<int> shown;
        for (size_t k = 0; k < story->pictures.size(); ++k) {
            const uint32_t alpha = story->pictures[k]->color >> 24;
            if (alpha > 0) {
                // A visible picture carries the story's own fade, scaled by 0.99 and cut: at a
                // full fade 252.45 becomes 252.
                EXPECT_EQ(alpha, static_cast<uint32_t>(story->fade.value * 0.99f * 255.0f)) << k;
                shown.push_back(static_cast<int>(k));
            }
        }
        return shown;
    }
    std::vector<int> ShownAt(CStoryMenu* story, float scroll)
    {
        story->scrollPosition = scroll;
        // Without speed the frame draws at exactly the given position; the check after the step
        // confirms that it did not move.
        story->scrollSpeed = 0.0f;
        Step();
        EXPECT_EQ(story->scrollPosition, scroll);
        return Shown(story);
    }
};

// Picture k belongs to the stretch after mark k up to and including mark k + 1, so three lengths
// give four marks and three pictures.
TEST_F(StoryMenuTest, ThePictureFollowsThePartBeingRead)
{
    UseStory("3 400 600 500", 4000);
    CStoryMenu* story = Open(0);
    EXPECT_EQ(story->marks, (std::vector<int32_t>{0, 400, 1000, 1500}));
    ASSERT_EQ(story->pictures.size(), 3u);
    EXPECT_EQ(story->pictures[0]->textureName, "Graphics\\Story_pict_01.jpg");
    EXPECT_EQ(story->pictures[2]->textureName, "Graphics\\Story_pict_03.jpg");
    EXPECT_EQ(story->text->textureName, CStoryMenu::kIntroText);
    struct Case {
        float scroll;
        std::vector<int> shown;
    };
    // At 400.0 the first picture still shows and at 400.1 the second. Position 0 lies before the
    // first stretch and shows none; past the last mark, 1500, the last picture stays.
    const Case cases[] = {{0.0f, {}}, {0.1f, {0}}, {400.0f, {0}}, {400.1f, {1}}, {1000.0f, {1}},
                          {1000.1f, {2}}, {2500.0f, {2}}, {1500.5f, {2}}};
    for (const Case& c : cases)
        EXPECT_EQ(ShownAt(story, c.scroll), c.shown) << c.scroll;
    EXPECT_EQ(story->text->sourceY, 1500.5f) << "the window shows the text from the scroll position on";
    // 1500.5 is 15005 tenths of a pixel, which lands on frame 5; frames are 89 apart in the
    // picture, so the source starts at 445.
    EXPECT_EQ(story->wheel->sourceY, 5.0f * 89.0f) << "one wheel frame a tenth of a pixel";
}

// Only the first picture is replaced for the victory; the second keeps its usual name. The
// positions include 0, where the other variant shows nothing, and 400.1, where it shows its second
// picture.
TEST_F(StoryMenuTest, TheVictoryShowsItsOwnPictureWhateverTheScroll)
{
    UseStory("3 400 600 500", 4000);
    CStoryMenu* story = Open(1);
    EXPECT_TRUE(story->IsVictory());
    EXPECT_EQ(story->text->textureName, CStoryMenu::kVictoryText);
    EXPECT_EQ(story->pictures[0]->textureName, "Graphics\\Story_pict_02_02.jpg");
    EXPECT_EQ(story->pictures[1]->textureName, "Graphics\\Story_pict_02.jpg");
    for (float scroll : {0.0f, 0.1f, 400.1f, 1000.1f, 3000.0f})
        EXPECT_EQ(ShownAt(story, scroll), std::vector<int>{0}) << scroll;
}

// A text 500 high has 126 pixels to travel, since 374 of it are in view from the beginning.
TEST_F(StoryMenuTest, TheTextScrollsToItsEndAndWaits)
{
    UseStory("1 100", 500);
    CStoryMenu* story = Open(0);
    EXPECT_GT(story->scrollPosition, 0.0f);
    // 5 pixels a game second: 126 pixels to go in about 25 s, 2016 frames.
    Steps(2100);
    EXPECT_EQ(story->scrollSpeed, 0.0f);
    EXPECT_GE(story->scrollPosition, 126.0f);
    // A frame moves the text by about 0.06 pixels, so it may overshoot the end by less than 0.1
    // before it stops.
    EXPECT_LT(story->scrollPosition, 126.1f);
    const float end = story->scrollPosition;
    // Events set the speed again; the end stops the text before it moves.
    for (int i = 0; i < 5; ++i) {
        story->ResetScrollSpeed(nullptr);
        Step();
    }
    EXPECT_EQ(story->scrollPosition, end);
    EXPECT_EQ(story->scrollSpeed, 0.0f);
}

// 374 is the height in view, so a text of that height or less has nowhere to go and never gets a
// speed.
TEST_F(StoryMenuTest, AShortOrMissingTextStandsStill)
{
    for (int height : {374, 100}) {
        UseStory("2 10 10", height);
        CStoryMenu* story = Open(0);
        EXPECT_EQ(story->scrollPosition, 0.0f) << height;
        EXPECT_EQ(story->scrollSpeed, 0.0f);
        story->Close();
        // Lets the closed story leave before the next one is opened with another text.
        Steps(30);
    }
    // The marks and the text are independent: with an unreadable count there are no pictures, yet
    // the long text still scrolls.
    UseStory("bad", 500);
    CStoryMenu* story = Open(0);
    EXPECT_TRUE(story->pictures.empty()) << "a bad file gives no pictures";
    EXPECT_EQ(story->marks, std::vector<int32_t>{0});
    EXPECT_GT(story->scrollPosition, 0.0f);
}

// A mode that runs only the story state.
class StoryMode : public CBaseMode {
public:
    using CBaseMode::CBaseMode;
    void Frame(const EventList& events, int variant)
    {
        // Compared before the last state is overwritten, so the flag is true only on the first
        // frame in a state.
        m_stateEntered = m_state != m_lastState;
        m_lastState = m_state;
        if (m_state == kStateStory)
            StepStoryMenu(events, 26, variant);
    }
};

TEST_F(StoryMenuTest, SkipLeadsToTheHelpOrToTheFinalPicture)
{
    UseStory("2 10 10", 1000);
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        StoryMode mode(&scene, &device);
        mode.SetState(kStateStory);
        std::vector<MessageRecord*> events;
        for (int i = 0; i < 30; ++i) {
            // The mode gets the events of the frame before, so a message posted in one step takes
            // effect on the next call.
            mode.Frame(events, variant);
            events = Step();
        }
        CStoryMenu* story = mode.StoryMenu();
        ASSERT_TRUE(story);
        EXPECT_EQ(story->layer, 26);
        EXPECT_EQ(story->variant, variant);
        CItemMenu* skip = story->skipButton.Get();
        ASSERT_TRUE(skip);
        EXPECT_EQ(skip->argument, kButtonStorySkip);
        // Its click, as the button posts it.
        const int x = static_cast<int>(skip->posX), y = static_cast<int>(skip->posY);
        // Two frames resting on the button, three with the mouse held and one released; the
        // release completes the click.
        const bool presses[] = {false, false, true, true, true, false};
        for (bool down : presses) {
            Mouse(x, y, down);
            frame.leftClick = down ? 0 : 1;
            mode.Frame(events, variant);
            events = Step();
        }
        // Hands over the events of the last step, which the loop had no further turn to deliver.
        mode.Frame(events, variant);
        EXPECT_EQ(mode.State(), variant ? kStateAfterVictoryStory : kStateHelp);
        EXPECT_EQ(mode.SavedState(), kStateStory);
        EXPECT_FALSE(mode.StoryMenu());
        // The mode has already let go of the story, but the object is still in the scene fading
        // out, so its pointer may be read until the steps below.
        EXPECT_FALSE(story->IsOpen());
        Steps(30);
        // The next variant starts from this empty scene.
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

}  // namespace
