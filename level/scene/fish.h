#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chain/bezier_path.h"
#include "engine/drawed_object.h"
#include "engine/object_handle.h"

class CParticleSystem;

// One swarm as a scene file describes it.
struct CFishDesc {
    std::string pathFile;  // ASE shapes, one path per shape line
    std::string picture;   // frames one below the other, facing left
    std::string effect;    // bubbles; "Levels\0" for none
    float countMin = 0, countMax = 0;
    float frequenceMin = 0, frequenceMax = 0;  // kept; nothing reads them
    float speedMin = 0, speedMax = 0;          // pixels per second along the path
    float scaleMin = 0, scaleMax = 0;          // percent
    float sizeX = 0, sizeY = 0;                // one frame
    int32_t type = 0;  // 0: turns, mirrored upright; 1: never turns, mirrored; else turns
    int32_t rand = 0;  // non-zero: every fish starts at a random point of its path
};

// One creature of a swarm.
struct FishRecord {
    float x = 0, y = 0;
    int32_t frame = 0;
    float speed = 0;
    float scale = 0;     // percent
    float distance = 0;  // along the path
    const CBezierPath* path = nullptr;  // owned by the swarm
    ObjectHandle<CParticleSystem> effect;  // its bubbles, owned by the scene
    int32_t segment = 0;
    float pause = 0;  // seconds left standing
    int32_t type = 0;
};

// A swarm of small animated creatures (factory type 29), each swimming along a path of a shape
// file, turned along it, standing still where a knot says so, and starting over on a random
// path at the end of its own. One object draws the whole swarm.
class CFish : public CDrawedObject {
public:
    static constexpr const char* kNoEffect = "Levels\\0";
    static constexpr float kFramesPerSecond = 30.0f;

    explicit CFish(CObjectManager* owner);
    ~CFish() override;

    // 1 when built; 0 when the path file cannot be opened (no fish then).
    virtual int Init(CFishDesc desc);
    MessageRecord* Update(FrameInfo* frame) override;
    bool Render() override;

    // Frames in the picture (0 when none can be shown).
    int FrameCount() const;
    const std::vector<FishRecord>& Fish() const { return m_fish; }
    size_t PathCount() const { return m_paths.size(); }

    CFishDesc description;

private:
    void StartOnNewPath(FishRecord& fish);
    void Step(FishRecord& fish, int frames);

    std::vector<std::unique_ptr<CBezierPath>> m_paths;
    std::vector<FishRecord> m_fish;
};
