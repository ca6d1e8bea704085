/*
 * Builds a swarm from a description, then moves and draws its fish one by one. Init reads the
 * paths first, because each fish keeps a plain pointer to one of them and the list must outlive
 * it. An update advances a fish by distance, turns that distance into a position and takes its
 * particle system there. Drawing reuses one picture, with another source row and world matrix for
 * each fish.
 */
#include "level/scene/fish.h"

#include <cmath>

#include "chain/ase_shape_paths.h"
#include "data/text_file.h"
#include "engine/object_factory.h"
#include "engine/object_manager.h"
#include "engine/random.h"
#include "particles/particle_system.h"

namespace {

float RandomUnit()
{
    return static_cast<float>(GameRand()) / static_cast<float>(kGameRandMax);
}

// (1 - r) low + r high, written so that equal ends give exactly that value (a count range of
// (3, 3) must give 3, not 2.9999998).
float RandomIn(float low, float high)
{
    return low + RandomUnit() * (high - low);
}

}  // namespace

CFish::CFish(CObjectManager* ownerManager) : CDrawedObject(ownerManager) {}

CFish::~CFish() = default;

int CFish::FrameCount() const
{
    // Written as a negation so that NaN is refused along with zero. A leftover strip is dropped:
    // height 200 with frames of 64 gives 3.
    if (!texture || !(description.sizeY > 0.0f))
        return 0;
    return static_cast<int>(static_cast<float>(textureRecord.imageHeight) / description.sizeY);
}

int CFish::Init(CFishDesc desc)
{
    description = std::move(desc);
    const bool created = CDrawedObject::Create(description.picture, description.sizeX, description.sizeY, 0);
    CTextFile file(description.pathFile);
    if (!file.IsOpened())
        return 0;
    // A shape line without segments gives no path.
    for (std::vector<CPathSegment>& line : ReadAseFilePaths(file)) {
        auto path = std::make_unique<CBezierPath>();
        path->Build(std::move(line));
        if (path->IsBuilt())
            m_paths.push_back(std::move(path));
    }

    const float wanted = RandomIn(description.countMin, description.countMax);
    // At most one fish per path; also keeps a wild range from overflowing the count.
    size_t count = 0;
    // With 5 paths, 3.7 gives 3 fish and 9 gives 5. Without paths the count stays 0, so the modulo
    // below never divides by zero.
    if (wanted >= static_cast<float>(m_paths.size()))
        count = m_paths.size();
    else if (wanted >= 1.0f)
        count = static_cast<size_t>(wanted);
    for (size_t i = 0; i < count; ++i) {
        FishRecord fish;
        fish.path = m_paths[static_cast<size_t>(GameRand()) % m_paths.size()].get();
        if (description.rand)
            fish.distance = fish.path->length * RandomUnit();
        fish.speed = RandomIn(description.speedMin, description.speedMax);
        fish.scale = RandomIn(description.scaleMin, description.scaleMax);
        fish.type = description.type;
        if (description.effect != kNoEffect && owner) {
            auto* bubbles = static_cast<CParticleSystem*>(owner->CreateObject(layer, kTypeParticleSystem));
            if (bubbles) {
                bubbles->LoadFromFile(0.0f, 0.0f, description.effect);
                bubbles->Restart(1);
                fish.effect = MakeHandle(bubbles);
            }
        }
        // Taken from the start point, so a fish placed midway does not stop for knots already
        // behind it.
        fish.segment = static_cast<int32_t>(fish.path->ParameterAt(fish.distance));
        m_fish.push_back(std::move(fish));
    }
    sourceX = 0.0f;
    sourceY = 0.0f;
    state = 0;
    return created ? 1 : 0;
}

// The bubbles stay attached and move along to the new path. The path list cannot be empty here,
// since a fish is only made when there is a path.
void CFish::StartOnNewPath(FishRecord& fish)
{
    fish.path = m_paths[static_cast<size_t>(GameRand()) % m_paths.size()].get();
    fish.distance = 0.0f;
    fish.speed = RandomIn(description.speedMin, description.speedMax);
    fish.type = description.type;
    fish.scale = RandomIn(description.scaleMin, description.scaleMax);
    fish.frame = 0;
    fish.segment = 0;
    fish.pause = 0.0f;
}

void CFish::Step(FishRecord& fish, int frames)
{
    const CBezierPath& path = *fish.path;
    if (fish.pause < 0.1f) {
        // A knot marks a stop for the segment it starts; the start segment never stops a fish.
        const int32_t segment = static_cast<int32_t>(path.ParameterAt(fish.distance));
        if (segment > fish.segment) {
            fish.segment = segment;
            // A stop is stored as a negative value: -30 gives a pause of 3 seconds. A positive one
            // gives a pause below 0.1, so the fish swims on.
            fish.pause = -path.SegmentValueAt(fish.distance) / 10.0f;
        }
        fish.distance += fish.speed * delta;
    } else {
        fish.pause -= delta;
    }
    // One clock serves the swarm, so its fish show the same frame: at 1.5 seconds with 8 frames,
    // 45 % 8 is 5.
    fish.frame = frames > 0 ? static_cast<int32_t>(localClock * kFramesPerSecond) % frames : 0;
    const CVector2 at = path.PointAt(fish.distance);
    fish.x = at.x;
    fish.y = at.y;
    if (CParticleSystem* bubbles = fish.effect.Get()) {
        bubbles->SetOrigin(fish.x, fish.y);
        bubbles->SyncEmitterPositions();
    }
    if (fish.distance > path.length)
        StartOnNewPath(fish);
}

MessageRecord* CFish::Update(FrameInfo* frameRecord)
{
    MessageRecord* record = CDrawedObject::Update(frameRecord);
    if (state < 0)
        return record;
    const int frames = FrameCount();
    for (FishRecord& fish : m_fish)
        Step(fish, frames);
    return record;
}

bool CFish::Render()
{
    if (FrameCount() <= 0)
        return true;
    // Each fish's matrix starts from this one, which is put back at the end so that later drawing
    // is not displaced.
    const Matrix4 swarm = device->GetTransform(TransformKind::World);
    device->SetTexture(1, nullptr);
    for (const FishRecord& fish : m_fish) {
        sourceY = static_cast<float>(fish.frame) * description.sizeY;
        const CVector2 tangent = fish.path->TangentAt(fish.distance);
        // The picture faces left, so tangent (-1, 0) gives angle 0 and (1, 0) half a turn, which
        // alone would leave the fish upside down. Type 0 mirrors y against that; type 1 stays
        // unturned and mirrors x.
        const float angle = fish.type == 1 ? 0.0f : std::atan2(tangent.y, -tangent.x);
        const float size = fish.scale / 100.0f;
        const bool rightward = tangent.x > 0.0f;
        const float sx = fish.type == 1 && rightward ? -size : size;
        const float sy = fish.type == 0 && rightward ? -size : size;
        device->SetTransform(TransformKind::World, swarm * Matrix4::Scaling(sx, sy, size) *
                                                       Matrix4::RotationZ(angle) *
                                                       Matrix4::Translation(fish.x, -fish.y, 0.0f));
        SetAlpha(1.0f);
        CDrawedObject::Render();
    }
    device->SetTransform(TransformKind::World, swarm);
    return true;
}
