// Music is stored as Ogg Vorbis: a tenth of the WAV's size, and the game decodes it as it plays.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "synth.h"

namespace {

// A page is a header followed by its body. The body is written only if the header went out whole.
bool WritePage(FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
             static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const Buffer& b, float quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  vorbis_info info;
  vorbis_info_init(&info);
  // One channel at variable bit rate. When the encoder refuses the settings, the block below is
  // skipped, with its setup and its cleanup.
  bool ok = vorbis_encode_init_vbr(&info, 1, kRate, quality) == 0;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  if (ok) {
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    // A fixed serial number: the same sources give the same file.
    ogg_stream_init(&stream, 0x4f726d6c);
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing pushes the three header packets out now, because Vorbis audio has to begin on a
    // fresh page.
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(f, page);

    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; ok; at += kChunk) {
      // Testing at first keeps the unsigned subtraction from wrapping. For 10000 samples n runs
      // 4096, 4096, 1808 and then 0.
      const std::size_t n = at < b.s.size() ? std::min(kChunk, b.s.size() - at) : 0;
      if (n > 0) {
        float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) in[0][i] = std::clamp(b.s[at + i], -1.0f, 1.0f);
      }
      // Zero samples mark the end of the stream.
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      bool ended = false;
      // One chunk may complete several blocks or none. Each block becomes packets, and packets
      // gather in the stream until a page is full. The last page is marked as the end of the
      // stream.
      while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
          ogg_stream_packetin(&stream, &packet);
          while (ok && ogg_stream_pageout(&stream, &page) != 0) {
            ok = WritePage(f, page);
            ended = ended || ogg_page_eos(&page) != 0;
          }
        }
      }
      if (n == 0 || ended) break;
    }
    // Cleared in reverse order of setup; info comes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // Closing comes first so that it happens after a failure too, and an error while flushing counts
  // as one.
  return std::fclose(f) == 0 && ok;
}
