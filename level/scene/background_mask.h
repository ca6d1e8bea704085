#pragma once

#include <string>
#include <vector>

#include "engine/drawed_object.h"
#include "engine/texture_record.h"

// A second copy of the level background (factory type 22), drawn over the balls that run under
// the scenery. Its alpha comes from the background's own brightness, clamp(2 (r + g + b) - 3)
// (a dot product of the picture with the white vertex colour): opaque where the picture is
// bright, clear below a channel sum of 1.5. Its colour is the mask picture's,
// "<name>_mask.gif", a copy of the background in its own palette.
class CBackGroundMask : public CDrawedObject {
public:
    explicit CBackGroundMask(CObjectManager* owner) : CDrawedObject(owner) {}
    ~CBackGroundMask() override;

    using CDrawedObject::Create;
    // The background picture's name; the mask is found beside it.
    bool Create(const std::string& name);
    MessageRecord* Update(FrameInfo* frame) override;
    // Draws nothing without both pictures.
    bool Render() override;

    // The name with its file part's extension replaced by "_mask.gif" (appended when it has
    // none).
    static std::string MaskName(const std::string& name);

    TextureRecord mask;  // one reference held while set

private:
    // Where the picture is bright enough for alpha (with the white vertex colour): only there
    // does the mask show.
    std::vector<PictureRect> m_parts;
    bool m_partsKnown = false;
};
