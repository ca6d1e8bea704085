#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/ogg_stream.h"
#include "tests/support/test_env.h"

namespace {

// A quarter second of a 441 Hz sine, 22050 Hz mono: 50 samples a period, never long at zero.
std::vector<std::uint8_t> Tone()
{
    const std::string s =
        ormel_test::ReadFile(std::string(ORMEL_SOURCE_DIR) + "/tests/sound/fixtures/tone_441hz_quarter_second.ogg");
    return {s.begin(), s.end()};
}

// Frames of 16-bit stereo from a feed, in the mixer's 1024-frame pieces.
std::vector<std::int16_t> Drain(COggFeed& feed, int frames)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += 1024) {
        const int n = std::min(1024, frames - at);
        feed.Fill(reinterpret_cast<std::uint8_t*>(out.data() + at * 2), n * 4);
    }
    return out;
}

// Where the sound stops for good: the frame after the last one that is not silent.
int AudibleFrames(const std::vector<std::int16_t>& stereo)
{
    for (std::size_t i = stereo.size(); i >= 2; i -= 2)
        if (std::abs(stereo[i - 2]) > 64 || std::abs(stereo[i - 1]) > 64)
            return static_cast<int>(i / 2);
    return 0;
}

// The longest run of silent frames.
int LongestSilence(const std::vector<std::int16_t>& stereo)
{
    int longest = 0, run = 0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        run = stereo[i] == 0 && stereo[i + 1] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(StreamedMusic, APieceLoopsWithoutAGapOrEndsIntoSilence)
{
    const std::vector<std::uint8_t> tone = Tone();
    auto looping = COggFeed::Open(tone.data(), tone.size(), true, 22050, 2);
    ASSERT_TRUE(looping);
    const std::vector<std::int16_t> three = Drain(*looping, 3 * 5513);
    EXPECT_EQ(AudibleFrames(three), 3 * 5513);
    EXPECT_LT(LongestSilence(three), 4) << "no gap where the piece starts again";
    EXPECT_FALSE(looping->Ended());

    auto once = COggFeed::Open(tone.data(), tone.size(), false, 22050, 2);
    ASSERT_TRUE(once);
    const std::vector<std::int16_t> out = Drain(*once, 2 * 5513);
    EXPECT_NEAR(AudibleFrames(out), 5513, 60);
    EXPECT_TRUE(once->Ended());
}

TEST(StreamedMusic, ConvertedToTheDevicesRate)
{
    const std::vector<std::uint8_t> tone = Tone();
    auto feed = COggFeed::Open(tone.data(), tone.size(), false, 44100, 2);
    ASSERT_TRUE(feed);
    EXPECT_NEAR(AudibleFrames(Drain(*feed, 4 * 5513)), 2 * 5513, 120);
}

TEST(StreamedMusic, BytesThatAreNoOggVorbisDoNotOpen)
{
    std::vector<std::uint8_t> bytes = Tone();
    bytes.resize(200);  // the start of the headers only
    EXPECT_FALSE(COggFeed::Open(bytes.data(), bytes.size(), true, 22050, 2));
    const std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
    EXPECT_FALSE(COggStream::LooksLikeOgg(wav));
    EXPECT_FALSE(COggFeed::Open(wav.data(), wav.size(), false, 22050, 2));
}

// The mixer on SDL's disk driver, which writes what it plays into a file: a streamed piece
// plays and loops, a paused one falls silent and goes on where it was, and its volume reaches
// it. Only the shape of what was played is checked, never how long anything took.
TEST(StreamedMusic, OnTheMixerItPlaysPausesResumesAndTakesItsVolume)
{
    const std::string file = ormel_test::MakeTempDir("disk-audio") + "/mix.raw";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string keep = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    auto audio = OpenMixerAudio();
    setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    if (!audio)
        GTEST_SKIP() << "no disk audio driver";
    const int piece = audio->LoadSample(Tone());
    ASSERT_NE(piece, 0);
    EXPECT_NEAR(audio->SampleLength(piece), 0.25f, 0.01f);
    const int id = audio->Play(piece, true, 1.0f);
    ASSERT_NE(id, 0);
    usleep(600000);  // more than two rounds of the piece
    audio->Pause(id);
    EXPECT_TRUE(audio->IsActive(id));
    usleep(300000);
    audio->Resume(id);
    audio->SetVolume(id, 0.25f);
    usleep(300000);
    EXPECT_TRUE(audio->IsActive(id)) << "a looping piece plays on";
    audio->Stop(id);
    EXPECT_FALSE(audio->IsActive(id));
    audio.reset();

    const std::string raw = ormel_test::ReadFile(file);
    std::vector<std::int16_t> mix(raw.size() / 2);
    std::copy_n(raw.data(), mix.size() * 2, reinterpret_cast<char*>(mix.data()));
    // Loud, then a pause (a long silence), then about a quarter as loud.
    int firstLoud = -1, peakBefore = 0, peakAfter = 0, silence = 0, longest = 0, afterPause = -1;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        const int v = std::max(std::abs(mix[i]), std::abs(mix[i + 1]));
        if (v > 64 && firstLoud < 0)
            firstLoud = static_cast<int>(i);
        silence = firstLoud >= 0 && v == 0 ? silence + 1 : 0;
        if (silence > longest)
            longest = silence;
        if (firstLoud < 0)
            continue;
        if (longest < 2205)
            peakBefore = std::max(peakBefore, v);
        else if (v > 64) {
            if (afterPause < 0)
                afterPause = static_cast<int>(i);
            peakAfter = std::max(peakAfter, v);
        }
    }
    ASSERT_GE(firstLoud, 0) << "the piece was heard";
    EXPECT_GE(longest, 2205) << "a tenth of a second of silence while paused";
    ASSERT_GE(afterPause, 0) << "it was heard again after the pause";
    EXPECT_NEAR(static_cast<double>(peakAfter) / peakBefore, 0.25, 0.08);
}

}  // namespace
