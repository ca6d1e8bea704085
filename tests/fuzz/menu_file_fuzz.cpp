// A menu built from any UTF-16 menu file must open, answer the mouse, fade out and go without
// crashing.
#include "app/frame_info.h"
#include "data/section_file.h"
#include "data/wstr_stream.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "menus/framework/menu_from_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CObjectManager scene("");
    auto* menu = dynamic_cast<CMenuFromFile*>(scene.CreateObject(20, kTypeMenuFromFile));
    CSectionFile file = CSectionFile::FromText(DecodeUtf16Le(std::vector<uint8_t>(data, data + size)));
    menu->LoadFromReader(file, 0, 0);
    ObjectHandle<CMenuFromFile> handle = MakeHandle(menu);

    FrameInfo frame;
    // Sweep the pointer over the screen with the button held every other frame.
    for (int i = 0; i < 8; ++i) {
        frame.frameCounter++;
        frame.gameTime += 0.0125f;
        frame.mouseX = (i * 97) % 800;
        frame.mouseY = (i * 61) % 600;
        frame.leftButtonDown = i % 2;
        for (MessageRecord* record : *scene.Update(&frame, 0)) {
            menu->OnItemEvent(record);
            menu->GetClickedName(record);
        }
    }
    menu->Close();
    for (int i = 0; i < 4 && handle.Get(); ++i)
        scene.Update(&frame, 0);
    return 0;
}
