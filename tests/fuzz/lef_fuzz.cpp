// Scene files (".lef") from arbitrary bytes: reading them and running the scene they make must
// never crash, whatever sections, items, numbers and names the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/base_mode.h"
#include "app/frame_info.h"
#include "data/xml/xml_reader.h"
#include "engine/object_manager.h"
#include "engine/smooth_value.h"
#include "engine/texture_manager.h"
#include "particles/particle_data_file.h"
#include "particles/particle_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CObjectManager scene{std::string_view("")};
    static const bool once = [] {
        // Named files are not part of the input: no picture, effect or path file exists.
        SetParticleFileReader([](const std::string&, std::string&) { return false; });
        GetTextureManager()->SetFileReader([](const std::string&, std::vector<uint8_t>&) { return false; });
        GetParticleManager()->SetOwner(&scene);
        return true;
    }();
    (void)once;

    CBaseMode mode(&scene, nullptr);
    CMemoryXmlSource source(std::string(reinterpret_cast<const char*>(data), size));
    mode.LoadLefFrom(source);
    FrameInfo frame;
    for (int step = 0; step < 4; ++step) {
        frame.gameTime = 1.0f + 0.25f * static_cast<float>(step);
        CBaseSmoothValue::UpdateAll(frame.gameTime);
        scene.Update(&frame, 0);
    }
    mode.DisableAllItems();
    scene.DeleteAllObjects();
    scene.Update(&frame, 0);
    scene.DeleteAllObjects();
    return 0;
}
