/*
 * Loads pictures by name into device textures and shares them through a reference-counted cache.
 * On a miss GetTexture tries the name as given, then with each known extension; each try reads and
 * decodes the file, merges a mask picture into its alpha, adds mip levels if wanted and hands the
 * texels to the device with a callback that repeats the load. ReadPicture and ReadPictureBytes
 * search names the same way but bypass the cache. Each successful GetTexture needs one
 * ReleaseTexture, while ReleaseAll ignores the counts.
 */
#include "engine/texture_manager.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/picture_file.h"
#include "platform/image_codec.h"
#include "platform/render_device.h"

namespace {

// Tried in this order: when both a .jpg and a .tga exist, a name without extension gets the .jpg.
constexpr const char* kExtensions[] = {".jpg", ".gif", ".tga"};
// Counts the full-size level, so two smaller ones are added.
constexpr int kMipLevels = 3;

// The extension of the name's file part ("tga" of "A.B\pic.tga"), empty when it has none.
std::string_view FileExtension(const std::string& name)
{
    const size_t slash = name.find_last_of("\\/");
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    // A name ending in a dot gives an empty view with non-null data, unlike a name without
    // extension; MaskBaseName tells them apart by that. The view points into name and must not
    // outlive it.
    return std::string_view(name).substr(dot + 1);
}

uint32_t Average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) +
                             ((d >> shift) & 0xFF);
        // Adding 2 rounds to nearest: 1, 2, 2, 2 sum to 7 and give 2, where plain division would
        // give 1.
        result |= ((sum + 2) / 4) << shift;
    }
    return result;
}

// Appends levels - 1 box-filtered levels to the picture (which holds level 0).
void AppendMipLevels(std::vector<uint32_t>& argb, int width, int height, int levels)
{
    size_t start = 0;
    for (int level = 1; level < levels; ++level) {
        // Halves round down but never reach 0: 5 x 1 becomes 2 x 1, then 1 x 1.
        const int w = std::max(1, width / 2);
        const int h = std::max(1, height / 2);
        const size_t next = argb.size();
        argb.resize(next + static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            // The clamp matters for a side of 1, where both source rows are row 0 and the texel is
            // averaged with itself.
            const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < w; ++x) {
                const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                // Taken after the resize, which may have moved the buffer; for the same reason
                // levels are remembered as offsets.
                const uint32_t* src = &argb[start];
                argb[next + static_cast<size_t>(y) * w + x] =
                    Average4(src[y0 * width + x0], src[y0 * width + x1], src[y1 * width + x0], src[y1 * width + x1]);
            }
        }
        start = next;
        width = w;
        height = h;
    }
}

}  // namespace

CTextureManager::CTextureManager(IRenderDevice* device, FileReader reader) : m_device(device)
{
    SetFileReader(std::move(reader));
}

CTextureManager::~CTextureManager()
{
    ReleaseAll();
}

void CTextureManager::SetFileReader(FileReader reader)
{
    // An empty reader selects the default one, so passing none restores normal file access.
    m_reader = reader ? std::move(reader) : FileReader(&ReadPictureFile);
}

std::string CTextureManager::MaskBaseName(const std::string& name)
{
    // Only a dot in the file part starts an extension ("A.B\pic" has none).
    const std::string_view extension = FileExtension(name);
    // "pic.tga" is cut to 7 - 3 - 1 = 3 characters and gives "pic_alpha". The null test keeps a
    // name without extension whole.
    const size_t cut = extension.data() ? name.size() - extension.size() - 1 : name.size();
    return name.substr(0, cut) + "_alpha";
}

TextureRecord* CTextureManager::GetTexture(const std::string& name, int32_t mipmaps, int32_t filtered)
{
    Log("Get Texture:%s", name.c_str());
    // The key is the name exactly as asked for, so "pic" and "pic.tga" are separate entries even
    // if they load the same file.
    auto cached = m_cache.find(name);
    if (cached != m_cache.end()) {
        // A hit keeps the mipmaps and filtered settings of the first request; those passed now
        // have no effect.
        ++cached->second.refCount;
        return &cached->second;
    }
    TextureRecord record;
    record.mipmaps = mipmaps;
    record.filtered = filtered;
    bool loaded = LoadTexture(name, record);
    for (const char* extension : kExtensions) {
        if (loaded)
            break;
        loaded = LoadTexture(name + extension, record);
    }
    if (!loaded)
        return nullptr;  // not cached: a later request tries again
    record.refCount = 1;
    Log("Texture loaded:%s", name.c_str());
    return &m_cache.emplace(name, record).first->second;
}

bool CTextureManager::ReadPicture(const std::string& name, int& width, int& height, std::vector<uint32_t>& argb)
{
    // Gives the full-size level only, mask included, and needs no device.
    if (LoadPixels(name, false, width, height, argb))
        return true;
    for (const char* extension : kExtensions)
        if (LoadPixels(name + extension, false, width, height, argb))
            return true;
    return false;
}

bool CTextureManager::ReadPictureBytes(const std::string& name, std::vector<uint8_t>& bytes,
                                       std::string& extension) const
{
    if (ReadFile(name, bytes)) {
        extension = FileExtension(name);
        return true;
    }
    for (const char* candidate : kExtensions) {
        if (ReadFile(name + candidate, bytes)) {
            // Skips the dot, to match what FileExtension returns. When no file is found, extension
            // keeps its old content.
            extension = candidate + 1;
            return true;
        }
    }
    return false;
}

bool CTextureManager::ReadFile(const std::string& name, std::vector<uint8_t>& bytes) const
{
    bytes.clear();
    // An empty file counts as missing, so callers go on to the next candidate name.
    return m_reader && m_reader(name, bytes) && !bytes.empty();
}

bool CTextureManager::LoadPixels(const std::string& name, bool asMask, int& width, int& height,
                                 std::vector<uint32_t>& argb)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(name, bytes))
        return false;
    DecodedImage image;
    if (!DecodeImage(bytes.data(), bytes.size(), image, FileExtension(name))) {
        Log("Load texture: %sfail", name.c_str());
        return false;
    }
    // The outputs are written only once decoding has succeeded, so a failed candidate leaves them
    // as they were.
    width = image.width;
    height = image.height;
    argb = std::move(image.argb);
    // A mask never looks for a mask of its own.
    if (!asMask) {
        std::vector<uint32_t> mask;
        int maskWidth = 0, maskHeight = 0;
        if (LoadMask(name, mask, maskWidth, maskHeight)) {
            // Only texels inside both pictures take the mask's blue channel as alpha.
            const int w = std::min(width, maskWidth), h = std::min(height, maskHeight);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t& texel = argb[static_cast<size_t>(y) * width + x];
                    const uint32_t blue = mask[static_cast<size_t>(y) * maskWidth + x] & 0xFF;
                    // Colour stays and alpha is replaced: 0xFF102030 with a mask blue of 0x80
                    // becomes 0x80102030. Texels outside the mask keep their decoded alpha.
                    texel = (texel & 0x00FFFFFFu) | (blue << 24);
                }
        }
    }
    return true;
}

bool CTextureManager::LoadMask(const std::string& name, std::vector<uint32_t>& mask, int& width, int& height)
{
    // The mask's format need not match the picture's: "pic.jpg" may use "pic_alpha.tga".
    const std::string base = MaskBaseName(name);
    for (const char* extension : kExtensions)
        if (LoadPixels(base + extension, true, width, height, mask))
            return true;
    return false;
}

bool CTextureManager::LoadLevels(const std::string& name, int levels, int& width, int& height,
                                 std::vector<uint32_t>& argb)
{
    if (!LoadPixels(name, false, width, height, argb))
        return false;
    // The levels follow each other in argb, so 4 x 4 with 3 levels holds 16 + 4 + 1 = 21 texels;
    // width and height still describe the first.
    if (levels > 1)
        AppendMipLevels(argb, width, height, levels);
    return true;
}

bool CTextureManager::LoadTexture(const std::string& name, TextureRecord& record)
{
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    const int levels = record.mipmaps ? kMipLevels : 1;
    if (!m_device || !LoadLevels(name, levels, width, height, argb))
        return false;
    // The file is decoded again, the same way, whenever the device has dropped the storage.
    auto remake = [this, name, levels](std::vector<uint32_t>& again) {
        // The size read here is not passed on. The callback holds its own copy of name but a plain
        // pointer to this manager, which must be alive whenever the device calls it.
        int w = 0, h = 0;
        return LoadLevels(name, levels, w, h, again);
    };
    RenderTexture* texture = m_device->CreateRemakableTexture(width, height, levels, argb.data(), remake);
    Log("Load texture: %s%s", name.c_str(), texture ? "ok" : "fail");
    if (!texture)
        return false;
    // Textures are made at the picture's own size: coordinates divide by the image size.
    record.texture = texture;
    record.imageWidth = record.textureWidth = static_cast<uint32_t>(width);
    record.imageHeight = record.textureHeight = static_cast<uint32_t>(height);
    return true;
}

void CTextureManager::ReleaseTexture(TextureRecord record)
{
    if (!record.texture)
        return;
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->second.texture != record.texture)
            continue;
        // Two requests need two releases: the first leaves the count at 1 and the texture in
        // place, the second frees it.
        if (--it->second.refCount <= 0) {
            if (m_device)
                m_device->ReleaseTexture(it->second.texture);
            m_cache.erase(it);
        }
        return;
    }
    // Not ours (or already gone with ReleaseAll): releasing it again would free it twice.
    Log("Release of an unknown texture ignored");
}

void CTextureManager::ReleaseAll()
{
    // Outstanding references do not hold this back; pointers handed out by GetTexture are invalid
    // afterwards.
    for (auto& [name, record] : m_cache)
        if (m_device && record.texture)
            m_device->ReleaseTexture(record.texture);
    m_cache.clear();
}

void CTextureManager::DropAllStorage()
{
    if (!m_device)
        return;
    // Records and counts stay, so callers keep their pointers; the remake callback is what brings
    // the texels back.
    for (auto& [name, record] : m_cache)
        m_device->DropTextureStorage(record.texture);
}

const TextureRecord* CTextureManager::Find(const std::string& name) const
{
    // Only looks: it loads nothing and takes no reference, so the result must not be paired with a
    // ReleaseTexture.
    auto it = m_cache.find(name);
    return it == m_cache.end() ? nullptr : &it->second;
}

CTextureManager* GetTextureManager()
{
    // Made on first use and never deleted, so it is still there for static destructors at exit.
    static CTextureManager* manager = new CTextureManager();
    return manager;
}
