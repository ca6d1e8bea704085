/*
 * Decodes Ogg Vorbis data held in memory, with vorbisfile reading it through callbacks that move a
 * cursor in an OggMemory. COggStream delivers interleaved 16-bit frames; COggFeed pushes them
 * through an SDL audio stream to reach the device's format, and DecodeWholeOgg gathers them into
 * one vector. Both classes are made by their Open, which returns null unless the object is ready
 * to read.
 */
#include "platform/ogg_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

// Follows fread: the result counts items, not bytes, and 0 tells the decoder that the data has
// ended. The subtraction cannot wrap, because neither this function nor SeekBytes moves the cursor
// past size.
size_t ReadBytes(void* out, size_t size, size_t count, void* source)
{
    auto* m = static_cast<OggMemory*>(source);
    const std::size_t want = size * count;
    const std::size_t n = std::min(want, m->size - m->at);
    std::memcpy(out, m->bytes + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

// Follows fseek, with SEEK_SET as the case that leaves base at 0. With 1000 bytes, SEEK_END and
// -100 lead to 900; position 1000 itself is allowed, and a target outside the data leaves the
// cursor where it was.
int SeekBytes(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<OggMemory*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(m->at);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(m->size);
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size))
        return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}

long TellBytes(void* source)
{
    return static_cast<long>(static_cast<OggMemory*>(source)->at);
}

}  // namespace

bool COggStream::LooksLikeOgg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::unique_ptr<COggStream> COggStream::Open(const std::uint8_t* bytes, std::size_t size)
{
    std::unique_ptr<COggStream> stream(new COggStream);
    stream->m_memory = {bytes, size, 0};
    stream->m_file = std::make_unique<OggVorbis_File>();
    // There is no close callback because the bytes belong to the caller. The decoder keeps the
    // address of m_memory, which stays put since the stream lives on the heap.
    const ov_callbacks callbacks = {&ReadBytes, &SeekBytes, nullptr, &TellBytes};
    if (ov_open_callbacks(&stream->m_memory, stream->m_file.get(), nullptr, 0, callbacks) != 0) {
        // Nothing was opened, so the file is dropped here to keep the destructor from calling
        // ov_clear on it.
        stream->m_file.reset();
        return nullptr;
    }
    const vorbis_info* info = ov_info(stream->m_file.get(), -1);
    const double seconds = ov_time_total(stream->m_file.get(), -1);
    // More than two channels would overrun the buffer in COggFeed::Fill. The negated comparison
    // also refuses a NaN length, and returning here lets the destructor clear the opened file.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || !(seconds > 0.0))
        return nullptr;
    stream->m_channels = info->channels;
    stream->m_rate = static_cast<int>(info->rate);
    stream->m_seconds = seconds;
    return stream;
}

COggStream::~COggStream()
{
    if (m_file)
        ov_clear(m_file.get());
}

int COggStream::Read(std::int16_t* out, int frames, bool loop)
{
    int done = 0;
    bool rewound = false;
    while (done < frames) {
        int section = 0;
        const int bytes = (frames - done) * m_channels * 2;
        // The constants ask for little-endian, two-byte, signed samples. ov_read often gives less
        // than was asked for, hence the loop around it.
        const long got = ov_read(m_file.get(), reinterpret_cast<char*>(out + done * m_channels), bytes, 0, 2, 1, &section);
        if (got > 0) {
            done += static_cast<int>(got / (2 * m_channels));
            // Decoded data clears the flag, so a short piece can start over many times within one
            // call.
            rewound = false;
            continue;
        }
        // The end (or a damaged page): a loop starts again once; a second end in a row means
        // nothing decodes any more.
        if (!loop || rewound || ov_pcm_seek(m_file.get(), 0) != 0)
            break;
        rewound = true;
    }
    return done;
}

std::vector<std::int16_t> DecodeWholeOgg(const std::vector<std::uint8_t>& bytes, int* channels, int* rate)
{
    std::vector<std::int16_t> out;
    auto stream = COggStream::Open(bytes.data(), bytes.size());
    if (!stream)
        return out;
    if (channels)
        *channels = stream->Channels();
    if (rate)
        *rate = stream->Rate();
    std::int16_t buffer[4096];
    const int frames = static_cast<int>(sizeof(buffer) / sizeof(buffer[0])) / stream->Channels();
    for (int n; (n = stream->Read(buffer, frames, false)) > 0;)
        out.insert(out.end(), buffer, buffer + n * stream->Channels());
    return out;
}

std::unique_ptr<COggFeed> COggFeed::Open(const std::uint8_t* bytes, std::size_t size, bool loop, int deviceRate,
                                         int deviceChannels)
{
    std::unique_ptr<COggFeed> feed(new COggFeed);
    feed->m_decoder = COggStream::Open(bytes, size);
    if (!feed->m_decoder)
        return nullptr;
    feed->m_convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(feed->m_decoder->Channels()),
                                         feed->m_decoder->Rate(), AUDIO_S16SYS, static_cast<Uint8>(deviceChannels),
                                         deviceRate);
    if (!feed->m_convert)
        return nullptr;
    feed->m_loop = loop;
    return feed;
}

COggFeed::~COggFeed()
{
    if (m_convert)
        SDL_FreeAudioStream(m_convert);
}

void COggFeed::Fill(std::uint8_t* out, int len)
{
    constexpr int kFrames = 1024;
    std::int16_t pcm[kFrames * 2];
    while (SDL_AudioStreamAvailable(m_convert) < len && !m_ended) {
        const int frames = m_decoder->Read(pcm, kFrames, m_loop);
        if (frames > 0) {
            SDL_AudioStreamPut(m_convert, pcm, frames * m_decoder->Channels() * 2);
        } else {
            // The converter may hold back samples while it waits for more input; flushing releases
            // them for the read below.
            SDL_AudioStreamFlush(m_convert);
            m_ended = true;
        }
    }
    // SDL returns -1 on an error; taking that as 0 makes the whole buffer silent.
    const int got = std::max(0, SDL_AudioStreamGet(m_convert, out, len));
    if (got < len)
        std::memset(out + got, 0, static_cast<std::size_t>(len - got));
}
