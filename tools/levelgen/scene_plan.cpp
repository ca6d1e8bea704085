/*
 * Turns theme text into SceneTheme records, plans a scene around the ball tracks, and prints the
 * plan as scene XML. PlanScene works by trial: it draws random rectangles and drops those that
 * come too near a track or an already taken rectangle, with a limit on tries. One Rng, seeded from
 * the background number, passes through all steps, so an added, removed or moved draw changes
 * everything planned after it. The pool goes first, because the props, foliage, glints and swarm
 * depend on where it lies. Pictures stay in memory in the plan; nothing here writes files.
 */
#include "scene_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Reads RRGGBB: "ff8000" gives 1, 0.502, 0. Text that does not start with a hex number gives
// black, not an error.
Rgb Hex(const std::string& text) {
  const unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

// On an unknown name *kind is left as it was, so callers must look at the result first.
bool PropKindOf(const std::string& name, PropKind* kind) {
  static const std::pair<const char*, PropKind> kKinds[] = {{"bush", PropKind::kBush}, {"rock", PropKind::kRock},
                                                             {"crystal", PropKind::kCrystal},
                                                             {"flowers", PropKind::kFlowers},
                                                             {"pillar", PropKind::kPillar}};
  for (const auto& [n, k] : kKinds)
    if (name == n) return (*kind = k), true;
  return false;
}

// Fish are not in the table: PlanScene picks them itself when there is a pool, so a theme cannot
// name them.
bool CreatureOf(const std::string& name, Creature* c) {
  static const std::pair<const char*, Creature> kKinds[] = {
      {"bird", Creature::kBird}, {"butterfly", Creature::kButterfly}, {"beetle", Creature::kBeetle}};
  for (const auto& [n, k] : kKinds)
    if (name == n) return (*c = k), true;
  return false;
}

class Rng {
 public:
  // A xorshift state of zero would stay zero for ever; the added constant keeps seed 0 away from
  // that.
  explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  float Unit() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // 24 bits fit a float exactly. Both 0 and 1 can come out.
    return (s_ & 0xffffff) / 16777215.0f;
  }
  float In(float a, float b) { return a + (b - a) * Unit(); }
  // Both ends are included. The small subtraction keeps a draw of exactly 1 in range: Int(3, 6)
  // then gives 3 + int(3.9999) = 6, not 7.
  int Int(int a, int b) { return a + static_cast<int>(Unit() * (b - a + 1 - 1e-4f)); }

 private:
  std::uint32_t s_;
};

struct Rect {
  float x, y, w, h;
  // True when the rectangles are closer than gap on both axes. The tests are strict, so rectangles
  // exactly gap apart, or touching with gap 0, do not overlap.
  bool Overlaps(const Rect& o, float gap) const {
    return x < o.x + o.w + gap && o.x < x + w + gap && y < o.y + o.h + gap && o.y < y + h + gap;
  }
};

// The tracks as points a few pixels apart.
class Tracks {
 public:
  // The paths are sampled here and not kept. Points are 2 pixels apart, so a measured distance is
  // hardly over the true one: at 20 pixels, a point 1 pixel aside reads 20.02.
  explicit Tracks(const std::vector<const CBezierPath*>& paths) {
    for (const CBezierPath* p : paths)
      for (float d = 0; d <= p->length; d += 2) points_.push_back(p->PointAt(d));
  }
  // From the rectangle to the nearest centre line (0 when one runs through it).
  float Clearance(const Rect& r) const {
    // With no tracks this large value is returned, so every clearance test passes.
    float best = 1e9f;
    for (const CVector2& p : points_) {
      // Zero while the point is within the rectangle's span, else the distance to the nearer side:
      // for a span of 100..150 and a point at 170, 20.
      const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)});
      const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
      best = std::min(best, std::hypot(dx, dy));
    }
    return best;
  }
  float ClearanceAt(float x, float y) const { return Clearance({x, y, 0, 0}); }

 private:
  std::vector<CVector2> points_;
};

// Distances are measured from a track's centre line, so both limits start with half the groove's
// width.
constexpr float kUnderBalls = kGrooveHalfWidth + kPropClearance + 1;  // layer 0 props
constexpr float kOverBalls = kGrooveHalfWidth + 3;                // layers 1 and up

// Foliage and glints lie over the balls, so besides keeping off the tracks they must end above the
// launcher's row.
bool OverheadFits(const Tracks& tracks, const Rect& r) {
  return r.y + r.h < kLauncherRowTop && tracks.Clearance(r) >= kOverBalls;
}

std::string Prefix(int background) {
  char p[16];
  std::snprintf(p, sizeof p, "s%02d_", background);
  return p;
}

void Knot(std::string& out, int index, float x, float y, float pause) {
  char line[128];
  // Moves the origin to (400, 300) and turns y upwards. The rest time travels in the middle
  // coordinate, times ten: point (100, 50) with a pause of 1.5 is written as -300, 15, 250.
  std::snprintf(line, sizeof line, "\t\t*SHAPE_VERTEX_KNOT %d\t%.4f\t%.4f\t%.4f\n", index, x - 400.0f, pause * 10.0f,
                300.0f - y);
  out += line;
}

// Closed loops of knots (the last one back at the first), one shape line each; a knot with a
// pause makes the creature rest where it starts that segment.
std::string ShapeText(const std::vector<std::vector<std::pair<CVector2, float>>>& lines) {
  std::string out = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"Swarm paths: knot Y = seconds of rest x 10\"\n";
  out += "*SHAPEOBJECT {\n\t*NODE_NAME \"Swarm\"\n";
  for (const auto& line : lines) {
    out += "\t*SHAPE_LINE 0 {\n";
    // Knot numbers start again at 0 in each shape line.
    int i = 0;
    for (const auto& [p, pause] : line) Knot(out, i++, p.x, p.y, pause);
    out += "\t}\n";
  }
  return out + "}\n";
}

// Loops through random points of an area, resting at some of them.
std::vector<std::vector<std::pair<CVector2, float>>> Loops(Rng& rng, const Rect& area, int count, float restChance,
                                                          const std::vector<CVector2>& rests) {
  std::vector<std::vector<std::pair<CVector2, float>>> lines;
  for (int l = 0; l < count; ++l) {
    std::vector<std::pair<CVector2, float>> line;
    const int knots = rng.Int(4, 6);
    for (int k = 0; k < knots; ++k) {
      CVector2 p(rng.In(area.x, area.x + area.w), rng.In(area.y, area.y + area.h));
      float pause = 0;
      // The first knot never rests, as the closing knot repeats its position with no pause.
      if (k > 0 && rng.Unit() < restChance) {
        pause = rng.In(1.0f, 2.5f);
        // The random point is replaced by a resting place if there are any; otherwise the creature
        // rests where the point fell.
        if (!rests.empty()) p = rests[static_cast<std::size_t>(rng.Int(0, static_cast<int>(rests.size()) - 1))];
      }
      line.push_back({p, pause});
    }
    // Repeating the first point closes the loop.
    line.push_back({line.front().first, 0});
    lines.push_back(std::move(line));
  }
  return lines;
}

// Birds cross the whole picture, from beyond one side to beyond the other.
std::vector<std::vector<std::pair<CVector2, float>>> Crossings(Rng& rng, int count) {
  std::vector<std::vector<std::pair<CVector2, float>>> lines;
  for (int l = 0; l < count; ++l) {
    const bool rightward = rng.Unit() < 0.5f;
    std::vector<std::pair<CVector2, float>> line;
    for (int k = 0; k <= 4; ++k) {
      // Five knots from -60 to 860, both beyond the 800-pixel picture; a leftward bird gets the
      // same row mirrored, 860 to -60.
      const float x = -60 + k * 230.0f;
      line.push_back({CVector2(rightward ? x : 800 - x, rng.In(40, 440)), 0});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int PropSize(PropKind k) {
  switch (k) {
    case PropKind::kBush: return 56;
    case PropKind::kRock: return 44;
    case PropKind::kCrystal: return 52;
    case PropKind::kFlowers: return 48;
    case PropKind::kPillar: return 60;
  }
  return 48;
}

// Takes the file name and picture by value and moves them in, so a temporary is not copied; fields
// not set here keep their defaults.
PlacedPicture Placed(std::string file, Picture picture, float x, float y, int layer) {
  PlacedPicture p;
  p.file = std::move(file);
  p.picture = std::move(picture);
  p.x = x;
  p.y = y;
  p.layer = layer;
  return p;
}

// Tries 1500 random pools and keeps the best-scoring one that clears the tracks. If none does,
// *basin is left alone and nothing is added to the plan.
void PlaceBasin(ScenePlan& plan, Rng& rng, const Tracks& tracks, const SceneTheme& theme, const StageTheme& colours,
                const std::string& prefix, std::vector<Rect>& taken, Rect* basin) {
  Rect best{0, 0, 0, 0};
  float bestScore = -1;
  for (int i = 0; i < 1500; ++i) {
    // A pool may reach past the screen's edge.
    const float w = std::round(rng.In(100, 190)), h = std::round(rng.In(70, 110));
    // At most 50 pixels may hang over the left or right edge and 40 over the top; the bottom stays
    // at least 8 above the launcher's row.
    const Rect r{std::round(rng.In(-50, 850 - w)), std::round(rng.In(-40, kLauncherRowTop - 8 - h)), w, h};
    const float c = tracks.Clearance(r);
    if (c < kUnderBalls) continue;
    // Rather whole on screen and large than as far from the tracks as can be (which pushes a
    // pool into a corner, half cut off).
    const float seenW = std::min(r.x + r.w, 800.0f) - std::max(r.x, 0.0f);
    const float seenH = std::min(r.y + r.h, kLauncherRowTop) - std::max(r.y, 0.0f);
    const float seen = std::max(0.0f, seenW) * std::max(0.0f, seenH) / (r.w * r.h);
    // Visibility weighs most: a pool half off screen loses 50 points. Distance adds at most 50,
    // reached at 100 pixels, and area between 17.5 (100 by 70) and about 52 (190 by 110).
    const float score = 100 * seen + 0.5f * std::min(c, 100.0f) + r.w * r.h / 400;
    if (score > bestScore) bestScore = score, best = r;
  }
  // Scores of real candidates cannot be negative, so -1 still standing means that none fitted.
  if (bestScore < 0) return;
  *basin = best;
  // Reserved so that props and foliage keep off the pool.
  taken.push_back(best);
  const int w = static_cast<int>(best.w), h = static_cast<int>(best.h);
  PlacedPicture floor = Placed(prefix + "basin.tga", DrawBasinFloor(colours, w, h, rng.Int(0, 1 << 20)), best.x, best.y, 0);
  floor.water = prefix + "water.tga";
  // Drawn at the pool's own size, so one tile covers it.
  floor.waterPicture = DrawWaterTile(theme.water, w, h, rng.Int(0, 1 << 20));
  floor.opacity = 0.45f;
  floor.castsShadow = false;
  plan.pictures.push_back(std::move(floor));
  // The stone frame hides the water's straight edges; it lies over the balls' layer.
  plan.pictures.push_back(Placed(prefix + "rim.tga", DrawBasinRim(colours, w, h, rng.Int(0, 1 << 20)), best.x, best.y, 2));
}

}  // namespace

// On failure sets *error and returns an empty map, even if earlier stages were read well. On
// success *error is not touched, so the caller should clear it beforehand.
std::map<int, SceneTheme> ReadSceneThemes(const std::string& path, std::string* error) {
  std::map<int, SceneTheme> themes;
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return {};
  }
  std::string line;
  SceneTheme* current = nullptr;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string key;
    // Blank lines and lines whose first word begins with # are skipped, but still counted for the
    // messages.
    if (!(words >> key) || key[0] == '#') continue;
    std::string value;
    if (key == "stage") {
      int stage = 0;
      words >> stage;
      // The pointer stays good while more stages are added, since map elements do not move. Naming
      // a stage again continues its theme: props and ambient entries are appended, single values
      // replaced.
      current = &themes[stage];
      continue;
    }
    if (!current) {
      *error = path + ":" + std::to_string(number) + ": " + key + " before any stage";
      return {};
    }
    if (key == "props") {
      while (words >> value) {
        // Each word is kind:colour, such as rock:808080, and a line may hold several.
        const std::size_t colon = value.find(':');
        PropKind kind;
        if (colon == std::string::npos || !PropKindOf(value.substr(0, colon), &kind)) {
          *error = path + ":" + std::to_string(number) + ": unknown prop " + value;
          return {};
        }
        current->props.push_back({kind, Hex(value.substr(colon + 1))});
      }
    } else if (key == "foliage" && words >> value) {
      // A foliage, water or glint key without a value fails its test and ends in the unknown line
      // error below.
      current->foliage = Hex(value);
    } else if (key == "water" && words >> value) {
      current->water = Hex(value);
    } else if (key == "glint" && words >> value) {
      current->glint = Hex(value);
    } else if (key == "creature") {
      std::string colour;
      if (!(words >> value >> colour) || !CreatureOf(value, &current->creature)) {
        *error = path + ":" + std::to_string(number) + ": bad creature line";
        return {};
      }
      current->creatureColour = Hex(colour);
    } else if (key == "ambient") {
      while (words >> value) current->ambient.push_back(value);
    } else {
      *error = path + ":" + std::to_string(number) + ": unknown line " + key;
      return {};
    }
  }
  return themes;
}

// Plans in a fixed order: pool, props, foliage, glints, swarm, effects. Steps that run out of
// tries leave fewer items and report no error, so crowded tracks give a barer scene.
ScenePlan PlanScene(const std::vector<const CBezierPath*>& paths, const SceneTheme& theme, const StageTheme& colours,
                    int background, bool boss) {
  ScenePlan plan;
  // Depends on the background number alone, so the same number, tracks and themes repeat the same
  // scene.
  Rng rng(static_cast<std::uint32_t>(background) * 7717u + 13u);
  const Tracks tracks(paths);
  const std::string prefix = Prefix(background);
  std::vector<Rect> taken;

  // Width 0 stands for no pool; the glint and swarm steps below test it.
  Rect basin{0, 0, 0, 0};
  // About a third of the levels: those of the others where a pool fits.
  if (!boss && background % 3 != 0) PlaceBasin(plan, rng, tracks, theme, colours, prefix, taken, &basin);

  // Props beside the tracks, under the balls (and under the launcher, so they may stand in its
  // row, above the panel). Where the tracks leave little room, later tries take smaller props.
  const int wanted = rng.Int(3, 6);
  std::vector<std::pair<CVector2, PropKind>> props;
  constexpr int kPropTries = 4000;
  // The empty check also protects the pick below, which would otherwise index an empty list.
  for (int tries = 0; tries < kPropTries && static_cast<int>(props.size()) < wanted && !theme.props.empty(); ++tries) {
    const auto& [kind, colour] = theme.props[static_cast<std::size_t>(rng.Int(0, static_cast<int>(theme.props.size()) - 1))];
    // From try 2000 on, props shrink to three quarters: a bush goes from 56 to 42 pixels, a rock
    // from 44 to 33.
    const int pixels = tries < kPropTries / 2 ? PropSize(kind) : PropSize(kind) * 3 / 4;
    const float size = static_cast<float>(pixels);
    const Rect r{std::round(rng.In(4, 796 - size)), std::round(rng.In(4, kPanelTop - 4 - size)), size, size};
    if (std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.Overlaps(r, 8); })) continue;
    if (tracks.Clearance(r) < kUnderBalls) continue;
    taken.push_back(r);
    // Numbered by props placed, not by tries, so file names run from 1 without gaps.
    const int n = static_cast<int>(props.size()) + 1;
    plan.pictures.push_back(Placed(prefix + "prop" + std::to_string(n) + ".tga",
                                   DrawProp(kind, colour, pixels, rng.Int(0, 1 << 20)), r.x, r.y, 0));
    // The centre is kept for later: glints sit on it, and butterflies rest at those of bushes and
    // flowers.
    props.push_back({CVector2(r.x + size / 2, r.y + size / 2), kind});
  }

  // Foliage hanging in at the edges where no track comes near, over the balls.
  std::vector<Rect> leaves;
  // Stops at two pieces or after 600 tries, whichever comes first.
  for (int n = 0, tries = 0; n < 2 && tries < 600; ++tries) {
    // Same numbering as DrawFoliage: 0 top, 1 left, 2 right.
    const int side = rng.Int(0, 2);
    const float w = side == 0 ? std::round(rng.In(90, 180)) : std::round(rng.In(40, 90));
    const float h = side == 0 ? std::round(rng.In(30, 70)) : std::round(rng.In(90, 200));
    // The picture sits flush with its edge, so the leaves' roots meet the screen border; only the
    // position along that edge is random.
    const Rect r{side == 0 ? std::round(rng.In(0, 800 - w)) : (side == 1 ? 0 : 800 - w),
                 side == 0 ? 0 : std::round(rng.In(0, kLauncherRowTop - 2 - h)), w, h};
    if (!OverheadFits(tracks, r)) continue;
    if (std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.Overlaps(r, 0); })) continue;
    taken.push_back(r);
    leaves.push_back(r);
    ++n;
    plan.pictures.push_back(Placed(prefix + "fol" + std::to_string(n) + ".tga",
                                   DrawFoliage(theme.foliage, static_cast<int>(w), static_cast<int>(h), side, rng.Int(0, 1 << 20)),
                                   r.x, r.y, 1));
  }

  // Glints on crystals, rocks and water.
  plan.glintPicture = prefix + "glint.tga";
  // One picture shared by all glints of the scene.
  plan.glint = DrawGlint(static_cast<int>(kGlintSize), theme.glint);
  // Ordered by preference: the loop below takes the first spots that fit, so shiny props win over
  // water, water over other props, and random points come last.
  std::vector<CVector2> spots;
  for (const auto& [at, kind] : props)
    if (kind == PropKind::kCrystal || kind == PropKind::kRock || kind == PropKind::kPillar) spots.push_back(at);
  // The margins keep glints off the stone frame; the smallest pool, 100 by 70, still leaves 40 by
  // 20.
  if (basin.w > 0)
    for (int i = 0; i < 3; ++i) spots.push_back(CVector2(rng.In(basin.x + 30, basin.x + basin.w - 30), rng.In(basin.y + 25, basin.y + basin.h - 25)));
  // Shiny props come up a second time here; their repeats fail the same test again or lie too near
  // the glint already set.
  for (const auto& [at, kind] : props) spots.push_back(at);
  // Dew on the leaves, then anywhere the field is free, so that every scene has one.
  for (const Rect& r : leaves)
    spots.push_back(CVector2(r.x + r.w * rng.In(0.3f, 0.7f), r.y + r.h * rng.In(0.3f, 0.7f)));
  for (int i = 0; i < 400; ++i)
    spots.push_back(CVector2(rng.In(20, 780), rng.In(20, kLauncherRowTop - 20)));
  const int glints = rng.Int(1, 3);
  for (const CVector2& at : spots) {
    if (static_cast<int>(plan.glints.size()) >= glints) break;
    // Spots are centres, while a glint is stored by its upper left corner.
    const Rect r{std::round(at.x - kGlintSize / 2), std::round(at.y - kGlintSize / 2), kGlintSize, kGlintSize};
    if (!OverheadFits(tracks, r)) continue;
    // Glints closer than one glint size would run into each other.
    if (std::any_of(plan.glints.begin(), plan.glints.end(), [&](const PlacedGlint& g) {
          return std::hypot(g.x - r.x, g.y - r.y) < kGlintSize;
        }))
      continue;
    plan.glints.push_back({r.x, r.y, 1, rng.In(0.6f, 1.4f), rng.In(1.5f, 3.5f)});
  }

  // One swarm: fish in the basin, else the stage's creature.
  PlacedSwarm& s = plan.swarm;
  char number[8];
  std::snprintf(number, sizeof number, "%02d", background);
  s.shapeFile = std::string("fish_") + number + ".ase";
  s.picture = prefix + "swarm.tga";
  // A pool always gets fish, whatever creature the theme names.
  const Creature kind = basin.w > 0 ? Creature::kFish : theme.creature;
  s.frames = FramesOf(kind);
  s.strip = DrawCreatureStrip(kind, basin.w > 0 ? Rgb{0.95f, 0.55f, 0.2f} : theme.creatureColour);
  // Also the number of paths generated below, one for each creature.
  s.count = kind == Creature::kBird ? 2 : rng.Int(3, 4);
  std::vector<CVector2> rests;
  for (const auto& [at, k] : props)
    if (k == PropKind::kFlowers || k == PropKind::kBush) rests.push_back(at);
  switch (kind) {
    case Creature::kFish:
      // The inset keeps the knots away from the frame: the smallest pool leaves 64 by 38 pixels to
      // swim in.
      s.shapeText = ShapeText(Loops(rng, {basin.x + 18, basin.y + 16, basin.w - 36, basin.h - 32}, s.count, 0.3f, {}));
      s.speedMin = 14, s.speedMax = 26, s.scaleMin = 80, s.scaleMax = 110;
      s.bubbles = "bubbles.prs";
      break;
    case Creature::kBird:
      s.shapeText = ShapeText(Crossings(rng, s.count));
      s.speedMin = 60, s.speedMax = 90, s.scaleMin = 80, s.scaleMax = 100;
      s.rand = 0;
      break;
    case Creature::kButterfly:
      // Half of the later knots on average are rests, at flowers or bushes if the scene has some.
      s.shapeText = ShapeText(Loops(rng, {40, 40, 720, 420}, s.count, 0.5f, rests));
      s.speedMin = 25, s.speedMax = 40, s.scaleMin = 80, s.scaleMax = 110;
      break;
    case Creature::kBeetle:
      s.shapeText = ShapeText(Loops(rng, {30, 30, 740, 440}, s.count, 0.4f, {}));
      s.speedMin = 10, s.speedMax = 18, s.scaleMin = 90, s.scaleMax = 110;
      break;
  }

  // Ambient effects over the scene.
  const int effects = std::min<int>(static_cast<int>(theme.ambient.size()), rng.Int(1, 2));
  // Effects are taken in the theme's order; the first is centred at (400, 240), the second gets a
  // random place.
  for (int i = 0; i < effects; ++i)
    plan.effects.push_back({theme.ambient[static_cast<std::size_t>(i)], i == 0 ? 400.0f : rng.In(150, 650),
                            i == 0 ? 240.0f : rng.In(100, 380), 0});
  // Boss scenes smoulder: embers take the second place (one or two effects still).
  if (boss && std::none_of(plan.effects.begin(), plan.effects.end(), [](const PlacedEffect& e) { return e.file == "amb_embers.prs"; })) {
    // Embers replace the second effect: two others become the first plus embers, one becomes two,
    // none becomes embers alone.
    if (plan.effects.size() >= 2) plan.effects.pop_back();
    plan.effects.push_back({"amb_embers.prs", 400, 260, 0});
  }
  return plan;
}

// Formats the plan and changes nothing in it. File names must match those under which the plan's
// pictures and shape text are saved.
std::string LefText(const ScenePlan& plan, const std::string& title) {
  std::string out = "<?xml version=\"1.0\"?>\n<!-- Scene of " + title + ", written by levelgen. -->\n<scene>\n";
  // Shared by all the elements below; snprintf cuts an element off at 511 characters, so file
  // names have to stay short.
  char line[512];
  out += "  <Back>\n";
  for (const PlacedPicture& p : plan.pictures) {
    // A picture without water writes "0" in place of a file name.
    const std::string water = p.water.empty() ? "0" : p.water;
    std::snprintf(line, sizeof line,
                  "    <item backFileName=\"%s\" waterFileName=\"%s\" opacity=\"%.2f\" layer=\"%d\">"
                  "<size x=\"%d\" y=\"%d\"/><coord x=\"%g\" y=\"%g\"/></item>\n",
                  p.file.c_str(), water.c_str(), p.opacity, p.layer, p.picture.w, p.picture.h, p.x, p.y);
    out += line;
  }
  out += "  </Back>\n";
  const PlacedSwarm& s = plan.swarm;
  out += "  <fish>\n";
  // The swarm's count goes out as both min and max, so the number planned is the number asked for.
  std::snprintf(line, sizeof line,
                "    <swarm aseFileName=\"%s\" textureFileName=\"%s\" psFileName=\"%s\" type=\"%d\" rand=\"%d\" layer=\"0\">\n"
                "      <count min=\"%d\" max=\"%d\"/><speed min=\"%g\" max=\"%g\"/><scale min=\"%g\" max=\"%g\"/>\n"
                "      <frequence min=\"1\" max=\"1\"/><size x=\"%d\" y=\"%d\"/>\n    </swarm>\n",
                s.shapeFile.c_str(), s.picture.c_str(), s.bubbles.c_str(), s.frames.type, s.rand, s.count, s.count,
                s.speedMin, s.speedMax, s.scaleMin, s.scaleMax, s.frames.w, s.frames.h);
  out += line;
  out += "  </fish>\n  <Flash>\n";
  for (const PlacedGlint& g : plan.glints) {
    // The reader puts the corner 10 pixels up and left of coord.
    std::snprintf(line, sizeof line,
                  "    <glint flashFileName=\"%s\" onTime=\"%.2f\" offTime=\"%.2f\" layer=\"%d\">"
                  "<coord x=\"%g\" y=\"%g\"/><size x=\"%g\" y=\"%g\"/></glint>\n",
                  plan.glintPicture.c_str(), g.onTime, g.offTime, g.layer, g.x + 10, g.y + 10, kGlintSize, kGlintSize);
    out += line;
  }
  out += "  </Flash>\n  <ParticleSystems>\n";
  for (const PlacedEffect& e : plan.effects) {
    std::snprintf(line, sizeof line, "    <effect fileName=\"%s\" layer=\"%d\"><coord x=\"%g\" y=\"%g\"/></effect>\n",
                  e.file.c_str(), e.layer, e.x, e.y);
    out += line;
  }
  out += "  </ParticleSystems>\n</scene>\n";
  return out;
}
