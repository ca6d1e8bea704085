/*
 * Builds chains of evenly spaced balls for the paths of a level and picks the level to fill with
 * them. Path lengths come from the shapes in a level record, so geometry must be loaded before
 * they are measured. The search loads each candidate in turn and so leaves that geometry loaded
 * behind it.
 */
#include "busy_level.h"

#include "chain/ase_shape_paths.h"
#include "chain/ball_kind.h"
#include "chain/bezier_path.h"
#include "level/gameplay.h"

std::vector<BallDesc> StandingChain(int count, float first, const std::function<void(int, BallDesc&)>& dress)
{
    std::vector<BallDesc> balls(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        BallDesc& b = balls[static_cast<size_t>(i)];
        b.distance = first + 32.0f * static_cast<float>(i);
        b.segmentHead = i == 0 ? 1 : 0;
        dress(i, b);
    }
    return balls;
}

std::vector<BallDesc> FullChain(float length, float frontGap)
{
    int count = 0;
    // With length 500 and frontGap 300 the limit is 200: balls stand at 60, 92, 124, 156 and 188,
    // so count is 5. A path too short for the first ball gives an empty chain.
    while (60.0f + 32.0f * static_cast<float>(count) < length - frontGap)
        ++count;
    return StandingChain(count, 60.0f, [](int i, BallDesc& b) {
        b.kind = BallKind{1} << (i % 4);
        b.carriedBonus = i % 5 == 0 ? kBonusFire : 0;
    });
}

std::vector<float> PathLengths(const CLevelParams& record)
{
    std::vector<std::vector<CPathSegment>> paths;
    for (const CTextNode& shape : record.shapes)
        ReadAseShapePaths(shape, paths);
    std::vector<float> lengths;
    for (const auto& segments : paths) {
        CBezierPath path;
        path.Build(segments);
        lengths.push_back(path.Length());
    }
    return lengths;
}

bool LongestTwoPathLevel(CLevelKey* key)
{
    CGamePlay* gameplay = CGamePlay::Instance();
    float longest = 0.0f;
    for (const CLevelKey& candidate : gameplay->levelList) {
        if (candidate.goalKind != 0)
            continue;
        gameplay->LoadLevelGeometry(candidate);
        const std::vector<float> lengths = PathLengths(gameplay->GetLevelParams(candidate));
        // A tie keeps the earlier level, and key stays untouched until a candidate passes.
        if (lengths.size() != 2 || lengths[0] + lengths[1] <= longest)
            continue;
        longest = lengths[0] + lengths[1];
        *key = candidate;
    }
    return longest > 0.0f;
}
