#pragma once

#include <string>
#include <vector>

#include "engine/drawed_object.h"

// A darkening layer (factory type 20): the screen becomes screen x (1 - picture colour), so
// white turns the scene black and black leaves it as it is. The picture's alpha plays no part.
class CCommonShadow : public CDrawedObject {
public:
    explicit CCommonShadow(CObjectManager* owner) : CDrawedObject(owner) {}

    using CDrawedObject::Create;
    // The level background's set-up: 820 x 620 at the screen centre.
    bool Create(const std::string& name);
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;

private:
    // Where the picture is not black: only there can the layer darken anything.
    std::vector<PictureRect> m_parts;
    bool m_partsKnown = false;
};
