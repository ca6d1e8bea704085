// A small GIF89a writer: one frame, a palette of up to 255 colours plus a transparent key.
#include "gif_encoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace {

struct Colour {
    int r, g, b;
};

// Popularity palette over 4-bit-per-channel buckets, each bucket's mean as its colour.
std::vector<Colour> BuildPalette(const std::vector<uint8_t>& rgba, size_t maxColours) {
    // The top four bits per channel make the key: (200, 100, 50) gives 12, 6, 3, or 3171.
    // Transparent pixels stay out so that their unseen colour takes no palette place.
    std::map<int, std::array<long, 4>> buckets;  // key -> sum r, g, b, count
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] < 128) continue;
        int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
        auto& b = buckets[key];
        b[0] += rgba[i];
        b[1] += rgba[i + 1];
        b[2] += rgba[i + 2];
        b[3] += 1;
    }
    std::vector<std::array<long, 4>> sorted;
    for (auto& [key, b] : buckets) sorted.push_back(b);
    // Fullest first: past maxColours the rarest buckets drop out and their pixels take the nearest
    // colour kept.
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a[3] > b[3]; });
    std::vector<Colour> palette;
    for (size_t i = 0; i < sorted.size() && palette.size() < maxColours; ++i) {
        auto& b = sorted[i];
        palette.push_back({int(b[0] / b[3]), int(b[1] / b[3]), int(b[2] / b[3])});
    }
    return palette;
}

// Weighted squared distance: two steps off cost 16 in green but 8 in blue. On a tie the earlier
// colour stays; an empty palette gives 0.
int Nearest(const std::vector<Colour>& palette, int r, int g, int b) {
    int best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
        long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = int(i);
        }
    }
    return best;
}

class BitWriter {
public:
    // Packs codes lowest bit first: Put(256, 9) stores a zero byte and keeps one set bit, and
    // Put(5, 9) then stores 11. A code must fit its width, or its high bits would mix with the
    // next code.
    void Put(int code, int width) {
        acc_ |= uint32_t(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes.push_back(uint8_t(acc_ & 255));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    void Flush() {
        if (bits_ > 0) bytes.push_back(uint8_t(acc_ & 255));
        acc_ = 0;
        bits_ = 0;
    }
    std::vector<uint8_t> bytes;

private:
    uint32_t acc_ = 0;
    int bits_ = 0;
};

// Variable-width LZW as GIF wants it, 8-bit minimum code size.
std::vector<uint8_t> Lzw(const std::vector<uint8_t>& indices) {
    const int clear = 256, end = 257;
    BitWriter out;
    // Maps a string's code and the next index to the longer string's code. The indices 7 7 7 7 go
    // out as 256, 7, 258, 7, 257, with 258 for the pair.
    std::map<std::pair<int, int>, int> table;
    int next = 258, width = 9;
    out.Put(clear, width);
    int prefix = -1;
    for (uint8_t k : indices) {
        if (prefix < 0) {
            prefix = k;
            continue;
        }
        auto it = table.find({prefix, k});
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        out.Put(prefix, width);
        if (next < 4096) {
            table[{prefix, k}] = next++;
            // A decoder's table is one entry behind this one, so the width grows once code 512 is
            // assigned, not 511.
            if (next > (1 << width) && width < 12) ++width;
        } else {
            // With all 4096 codes taken, the clear code goes out at the old width before both
            // sides return to 9 bits.
            out.Put(clear, width);
            table.clear();
            next = 258;
            width = 9;
        }
        prefix = k;
    }
    if (prefix >= 0) out.Put(prefix, width);
    out.Put(end, width);
    out.Flush();
    return out.bytes;
}

void Put16(std::vector<uint8_t>& v, int x) {
    v.push_back(uint8_t(x & 255));
    v.push_back(uint8_t(x >> 8));
}

}  // namespace

bool WriteGif(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) {
    std::vector<Colour> palette = BuildPalette(rgba, 255);
    // Nearest gets only the entries before the key, so an opaque pixel never turns transparent or
    // takes the black padding.
    const int key = int(palette.size());
    palette.push_back({255, 0, 255});
    while (palette.size() < 256) palette.push_back({0, 0, 0});

    std::vector<uint8_t> indices(size_t(width) * height);
    std::map<int, int> cache;
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        if (p[3] < 128) {
            indices[i] = uint8_t(key);
            continue;
        }
        int packed = p[0] << 16 | p[1] << 8 | p[2];
        auto it = cache.find(packed);
        if (it == cache.end())
            it = cache.emplace(packed, Nearest({palette.begin(), palette.begin() + key}, p[0], p[1], p[2])).first;
        indices[i] = uint8_t(it->second);
    }

    std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(file, width);
    Put16(file, height);
    file.push_back(0xF7);  // global table, 8 bits per primary, 256 entries
    file.push_back(uint8_t(key));
    file.push_back(0);
    for (const Colour& col : palette) {
        file.push_back(uint8_t(col.r));
        file.push_back(uint8_t(col.g));
        file.push_back(uint8_t(col.b));
    }
    // Graphic control: transparent index.
    file.insert(file.end(), {0x21, 0xF9, 4, 0x01, 0, 0, uint8_t(key), 0});
    file.push_back(0x2C);
    Put16(file, 0);
    Put16(file, 0);
    Put16(file, width);
    Put16(file, height);
    file.push_back(0);
    file.push_back(8);
    std::vector<uint8_t> data = Lzw(indices);
    // A block's length is one byte, hence 255 at most: 600 bytes go out as 255, 255 and 90. The
    // zero after the loop ends the chain.
    for (size_t pos = 0; pos < data.size(); pos += 255) {
        size_t n = std::min<size_t>(255, data.size() - pos);
        file.push_back(uint8_t(n));
        file.insert(file.end(), data.begin() + long(pos), data.begin() + long(pos + n));
    }
    file.push_back(0);
    file.push_back(0x3B);

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing comes first, so the file is closed even after a short write, and an error while
    // flushing also gives false.
    return std::fclose(f) == 0 && ok;
}
