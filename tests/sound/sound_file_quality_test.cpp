#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ogg_stream.h"
#include "sound/sound_list.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kFullScale = 32767;

// The 16-bit mono samples of a WAV file's "data" chunk, or of an Ogg Vorbis file (the music);
// empty when there are none.
std::vector<int> Samples(const std::string& bytes) {
  std::vector<int> out;
  const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
  if (COggStream::LooksLikeOgg(raw)) {
    int channels = 0;
    const std::vector<std::int16_t> pcm = DecodeWholeOgg(raw, &channels);
    if (channels == 1) out.assign(pcm.begin(), pcm.end());
    return out;
  }
  for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + pos + 4, 4);
    if (bytes.compare(pos, 4, "data") == 0) {
      const std::size_t end = std::min(bytes.size(), pos + 8 + size);
      for (std::size_t i = pos + 8; i + 1 < end; i += 2) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + i, 2);
        out.push_back(v);
      }
      break;
    }
    pos += 8 + size + (size & 1);
  }
  return out;
}

// The largest step between neighbouring samples among the first and the last n.
int LargestStepNearTheEnds(const std::vector<int>& s, std::size_t n) {
  int step = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    step = std::max(step, std::abs(s[i + 1] - s[i]));
    step = std::max(step, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
  }
  return step;
}

// Every synthesised sound: never clipped, no DC offset; an effect starts and ends in silence,
// and a piece of music runs on from its last sample into its first without a jump (it loops).
TEST(SoundFileQuality, NoClippingNoOffsetNoClicks) {
  const auto entries =
      ParseSoundList(ormel_test::ReadFile(std::string(ORMEL_SOURCE_DIR) +
                                          "/content/data/Gonfig/sounds.lst"));
  ASSERT_FALSE(entries.empty());
  for (const SoundListEntry& e : entries) {
    SCOPED_TRACE(e.file);
    const std::string bytes = ormel_test::ReadFile(std::string(ORMEL_GEN_DIR) + "/Sounds/" + e.file);
    // Music stays compressed and streams; effects are short and decoded whole.
    EXPECT_EQ(COggStream::LooksLikeOgg({bytes.begin(), bytes.end()}), e.music);
    const std::vector<int> s = Samples(bytes);
    ASSERT_GT(s.size(), 256u);
    int peak = 0;
    double sum = 0.0;
    for (int v : s) {
      peak = std::max(peak, std::abs(v));
      sum += v;
    }
    EXPECT_LT(peak, kFullScale * 0.99);
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), kFullScale * 0.01);
    const int edge = kFullScale / 100;
    if (e.music) {
      const int seam = std::abs(s.back() - s.front());
      EXPECT_LE(seam, LargestStepNearTheEnds(s, 64) * 3 / 2 + edge);
    } else {
      EXPECT_LE(std::abs(s.front()), edge);
      EXPECT_LE(std::abs(s.back()), edge);
    }
  }
}

}  // namespace
