// The story state every mode can show: the intro goes on to the help, the victory to the final
// picture.
#include "app/base_mode.h"
#include "engine/object_factory.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "menus/story/story_menu.h"

// Makes a new story when none is alive, or when the state was just entered and the held one is
// closed. Events are handled in the same call, so a new story gets them too.
void CBaseMode::StepStoryMenu(const EventList& events, int layer, int variant)
{
    const CStoryMenu* open = m_storyMenu.GetLiving();
    if (!open || (m_stateEntered && !open->IsOpen())) {
        if (auto* story = CreateHeld<CStoryMenu>(m_storyMenu, layer, kTypeStoryMenu))
            story->Show(variant);
    }
    HandleStoryMenu(events);
}

void CBaseMode::HandleStoryMenu(const EventList& events)
{
    CStoryMenu* story = m_storyMenu.Get();
    if (!story)
        return;
    for (const MessageRecord* record : events) {
        story->OnItemEvent(record);
        story->ResetScrollSpeed(record);
        if (!record->hasEvent || record->senderId != kButtonStorySkip || record->eventCode != CItemMenu::kClick)
            continue;
        // The victory flag has to be read before the story is closed and its handle dropped.
        m_state = story->IsVictory() ? kStateAfterVictoryStory : kStateHelp;
        story->Close();
        m_storyMenu.Reset();
        m_savedState = kStateStory;
        // The story is gone now, so the remaining events must not reach it.
        return;
    }
}
