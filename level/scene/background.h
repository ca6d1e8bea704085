#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/drawed_object.h"

// Sets a drawable up as a picture of the given size at the screen centre (state 0, source cell
// at the origin). An empty name gives an untextured quad in the object's colour. Shared by the
// full-screen pictures, the level background and its shadow.
bool CreateScreenPicture(CDrawedObject& object, const std::string& name, float width, float height);

// The parts of such a picture that its draw can change, as PictureLiveParts finds them; false
// (parts left empty) when the picture does not load or does not fill the object's cell exactly:
// such a picture is drawn whole.
bool FindScreenPictureParts(const CDrawedObject& object, const std::string& name,
                            const std::function<bool(uint32_t argb)>& live, std::vector<PictureRect>& parts);

// A full-screen picture, 800 x 600 at the screen centre (factory type 3). With an empty name it
// is the untextured quad of fade overlays and menu dimmers.
class CBackGround : public CDrawedObject {
public:
    explicit CBackGround(CObjectManager* owner) : CDrawedObject(owner) {}

    using CDrawedObject::Create;
    bool Create(const std::string& name);
    // No clock and no animation: the record only.
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;
};

// Wrap addressing in stage 0, then the plain quad: how every placed picture is drawn.
bool RenderWrapped(CDrawedObject& object);
