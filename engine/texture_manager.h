#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/texture_record.h"

class IRenderDevice;

// Pictures of the data file as shared, reference-counted textures. The device may drop a
// texture's storage while it is not drawn: it is decoded from its file again when needed. A
// name without an extension is tried as given, then with ".jpg", ".gif" and ".tga"; a grey
// companion picture "<base>_alpha" (.jpg, .gif or .tga) gives the picture its alpha (from its
// blue channel). A picture that does not load gives null: callers draw untextured.
class CTextureManager {
public:
    // Reads a whole file of the data file by name; false when there is none.
    using FileReader = std::function<bool(const std::string& name, std::vector<uint8_t>& bytes)>;

    // Without a reader the manager reads through the data file (data/).
    explicit CTextureManager(IRenderDevice* device = nullptr, FileReader reader = {});
    ~CTextureManager();
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    void SetDevice(IRenderDevice* device) { m_device = device; }
    IRenderDevice* GetDevice() const { return m_device; }
    void SetFileReader(FileReader reader);

    // The cached record (count + 1; the options of a later call are ignored), or a new load;
    // null when nothing loads (nothing is cached then).
    TextureRecord* GetTexture(const std::string& name, int32_t mipmaps = 0, int32_t filtered = 0);
    // Gives back one reference to the record's texture; the last one frees it.
    void ReleaseTexture(TextureRecord record);
    // Frees every texture (for tests and before the device goes away).
    void ReleaseAll();
    // Lets the device drop the storage of every texture now; records and textures stay, and each
    // is made again from its file when next drawn. A mode switch leaves the old mode's pictures.
    void DropAllStorage();

    const TextureRecord* Find(const std::string& name) const;
    // The pixels a texture of this name is made from (found and given its alpha as GetTexture
    // does), without making one; false when nothing loads.
    bool ReadPicture(const std::string& name, int& width, int& height, std::vector<uint32_t>& argb);
    // The file a texture of that name would load from (the name, then with each extension):
    // its bytes and its extension. False when there is none.
    bool ReadPictureBytes(const std::string& name, std::vector<uint8_t>& bytes, std::string& extension) const;
    size_t CachedCount() const { return m_cache.size(); }

    // "<base>_alpha", base = the name without the extension of its file part.
    static std::string MaskBaseName(const std::string& name);

private:
    bool LoadTexture(const std::string& name, TextureRecord& record);
    // The picture of that file with its alpha and `levels` mip levels.
    bool LoadLevels(const std::string& name, int levels, int& width, int& height, std::vector<uint32_t>& argb);
    bool LoadPixels(const std::string& name, bool asMask, int& width, int& height,
                    std::vector<uint32_t>& argb);
    bool LoadMask(const std::string& name, std::vector<uint32_t>& mask, int& width, int& height);
    bool ReadFile(const std::string& name, std::vector<uint8_t>& bytes) const;

    IRenderDevice* m_device = nullptr;
    FileReader m_reader;
    std::map<std::string, TextureRecord> m_cache;
};

// The game's texture manager, made on first use; the application gives it its device.
CTextureManager* GetTextureManager();
