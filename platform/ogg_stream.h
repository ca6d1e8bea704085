#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Where the decoder reads: bytes in memory and a position.
struct OggMemory {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

// An Ogg Vorbis file decoded piece by piece from bytes in memory, which must outlive it.
class COggStream {
public:
    // Null when the bytes are no Ogg Vorbis stream.
    static std::unique_ptr<COggStream> Open(const std::uint8_t* bytes, std::size_t size);
    static bool LooksLikeOgg(const std::vector<std::uint8_t>& bytes);
    ~COggStream();
    COggStream(const COggStream&) = delete;
    COggStream& operator=(const COggStream&) = delete;

    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }
    double Seconds() const { return m_seconds; }
    // Up to frames frames of 16-bit samples (interleaved); a looping stream starts again at its
    // end, another one returns 0 there. A damaged stream ends early.
    int Read(std::int16_t* out, int frames, bool loop);

private:
    COggStream() = default;
    OggMemory m_memory;
    std::unique_ptr<struct OggVorbis_File> m_file;
    int m_channels = 0;
    int m_rate = 0;
    double m_seconds = 0.0;
};

// A stream turned into the audio device's format: 16-bit samples, interleaved, at the device's
// rate and channel count. Fill is all the mixer's thread calls while the piece plays.
class COggFeed {
public:
    // Null when the bytes do not decode or the formats cannot be converted.
    static std::unique_ptr<COggFeed> Open(const std::uint8_t* bytes, std::size_t size, bool loop, int deviceRate,
                                          int deviceChannels);
    ~COggFeed();
    COggFeed(const COggFeed&) = delete;
    COggFeed& operator=(const COggFeed&) = delete;

    // len bytes of device samples; after the end of a piece that does not loop, silence.
    void Fill(std::uint8_t* out, int len);
    // The piece does not loop and has played out.
    bool Ended() const { return m_ended; }

private:
    COggFeed() = default;
    std::unique_ptr<COggStream> m_decoder;
    struct _SDL_AudioStream* m_convert = nullptr;
    bool m_loop = false;
    bool m_ended = false;
};

// The whole stream (tests and tools); empty when the bytes do not decode.
std::vector<std::int16_t> DecodeWholeOgg(const std::vector<std::uint8_t>& bytes, int* channels = nullptr,
                                         int* rate = nullptr);
