/*
 * Builds the dialog that asks for the first player's name, and stores the answer. Show makes the
 * picture with its text lines, field and button as children one layer higher. The typed text
 * leaves through GetText and goes to AcceptEnteredName, which works on the profile manager alone
 * and does not touch the menu.
 */
#include "menus/profiles/enter_name_menu.h"

#include "data/text_codec.h"
#include "engine/font.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/edit.h"
#include "menus/framework/item_menu.h"
#include "menus/framework/menu_button_id.h"
#include "profile/profile_manager.h"

// The text's width is known only after SetText, so the line is made at (x, y) and then moved: a
// 100-pixel text starts at 350 and is centred on 400. Null when no font could be made.
CFont* CEnterNameMenu::MakeLine(float x, float y, float placedY, const char* key)
{
    CFont* font = MakeChildFont(x, y);
    if (!font)
        return nullptr;
    font->SetText(key);
    font->SetPosition(400.0f - font->GetTextWidth() / 2.0f, placedY);
    font->SetHighlight(1);
    return font;
}

bool CEnterNameMenu::Show()
{
    SetPosition(400.0f, 300.0f);
    CDrawedObject::Create(kPicture, 410.0f, 213.0f, 0);
    Open();
    effectName = kEffect;
    pleaseEnter = MakeHandle(MakeLine(315.0f, 241.0f, 237.0f, "PLEASE ENTER"));
    yourName = MakeHandle(MakeLine(330.0f, 256.0f, 260.0f, "YOUR NAME"));
    auto* field = dynamic_cast<CEdit*>(owner->CreateObject(layer + 1, kTypeEdit, 0, &children));
    if (field) {
        field->Create(400.0f, 290.0f, 160.0f, 40.0f);
        field->SetText("PLAYER1");
        field->active = 1;  // typing works at once
    }
    nameField = MakeHandle(field);
    auto* ok = dynamic_cast<CItemMenu*>(owner->CreateObject(layer + 1, kTypeItemMenu, kButtonNameOk, &children));
    if (ok)
        ok->Create("Graphics\\bn_normal.tga", 113.0f, 29.0f, 342.0f, 351.0f, "OK", -1.0f, 6.0f + CItemMenu::kCaptionDrop, 0, 0);
    okButton = MakeHandle(ok);
    ApplyAlpha();
    return true;
}

std::string CEnterNameMenu::GetText() const
{
    const CEdit* field = nameField.Get();
    // A missing field reads as empty text, which AcceptEnteredName ignores.
    return field ? field->GetText() : std::string();
}

NameEntryResult AcceptEnteredName(const std::string& name)
{
    if (name.empty())
        return NameEntryResult::kIgnored;
    CProfileManager* profiles = GetProfileManager();
    const std::u16string wide = ToWideString(name);
    // Both forms of the name are set before the storage is created; if that fails, StartInMemory
    // gets the same name.
    profiles->SetCurrentPlayerName(wide);
    profiles->Player().name = name;
    if (profiles->CreateProfileStorage())
        return NameEntryResult::kSaved;
    profiles->StartInMemory(wide);
    return NameEntryResult::kInMemory;
}
