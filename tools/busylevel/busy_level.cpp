#include "busy_level.h"

#include "chain/ase_shape_paths.h"
#include "chain/ball_kind.h"
#include "chain/bezier_path.h"
#include "level/gameplay.h"

std::vector<BallDesc> FullChain(float length, float frontGap)
{
    std::vector<BallDesc> balls;
    for (float d = 60.0f; d < length - frontGap; d += 32.0f) {
        BallDesc b;
        b.kind = BallKind{1} << (balls.size() % 4);
        b.carriedBonus = balls.size() % 5 == 0 ? kBonusFire : 0;
        b.distance = d;
        b.segmentHead = balls.empty() ? 1 : 0;
        balls.push_back(b);
    }
    return balls;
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
        if (lengths.size() != 2 || lengths[0] + lengths[1] <= longest)
            continue;
        longest = lengths[0] + lengths[1];
        *key = candidate;
    }
    return longest > 0.0f;
}
