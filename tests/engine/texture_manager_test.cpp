/*
 * Checks the texture cache and the image decoder beneath it. Pictures are encoded in memory and
 * served by a fake file set that logs each read, while a recording device keeps the texels and
 * counts live textures, so tests can see which names were tried, what was uploaded and when it was
 * freed. The manager tests follow a request from name to file, mask, texture and cached record,
 * and then to release or rebuilding. The ImageCodec tests call the decoder directly.
 */
#include <gtest/gtest.h>

#include "engine/texture_manager.h"
#include "platform/image_codec.h"
#include "platform/recording_render_device.h"
#include "texture_test_pictures.h"

using namespace texture_test;

namespace {

// Uses a manager of its own, so no state passes between tests through the shared one.
class TextureManagerTest : public testing::Test {
protected:
    TextureManagerTest()
        : manager(&device, [this](const std::string& n, std::vector<uint8_t>& b) { return files.Read(n, b); })
    {
    }

    void Add(const std::string& name, std::vector<uint8_t> bytes) { files.files[name] = std::move(bytes); }
    // Texels run row by row from the top, so in a picture three wide index 3 starts the second
    // row.
    static uint32_t Texel(const TextureRecord* r, int i) { return RecordingRenderDevice::TexturePixels(r->texture)[i]; }

    RecordingRenderDevice device;
    FakeFiles files;
    // Declared last, so it is built after the device and files it refers to and destroyed before
    // them.
    CTextureManager manager;
};

TEST_F(TextureManagerTest, SharesOneTextureAndFreesItWithTheLastReference)
{
    Add("Graphics\\Kursor.tga", MakeSolidTga(4, 2, 0xFF102030));
    TextureRecord* first = manager.GetTexture("Graphics\\Kursor.tga");
    // The second request asks for mipmaps, but the name is already cached, so it gets the same
    // record and only the count rises.
    TextureRecord* second = manager.GetTexture("Graphics\\Kursor.tga", 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(first->mipmaps, 0) << "a later request keeps the options of the first load";
    EXPECT_EQ(device.liveTextureCount(), 1);
    EXPECT_EQ(first->imageWidth, 4u);
    EXPECT_EQ(first->textureHeight, 2u);

    // The record may be gone after the last release, so the calls below pass a copy. This also
    // shows that a release works from a record's contents and not from its address.
    const TextureRecord copy = *first;
    manager.ReleaseTexture(copy);
    EXPECT_EQ(device.liveTextureCount(), 1);
    manager.ReleaseTexture(copy);
    EXPECT_EQ(device.liveTextureCount(), 0);
    EXPECT_EQ(manager.Find("Graphics\\Kursor.tga"), nullptr);
    // Releasing again, or releasing nothing, frees nothing twice.
    manager.ReleaseTexture(copy);
    manager.ReleaseTexture(TextureRecord{});
    EXPECT_EQ(device.liveTextureCount(), 0);
}

TEST_F(TextureManagerTest, TriesTheExtensionsAndCachesUnderTheRequestedName)
{
    Add("Graphics\\wallpaper_1.gif", MakeSolidTga(2, 2, 0xFFFFFFFF));
    ASSERT_NE(manager.GetTexture("Graphics\\wallpaper_1"), nullptr);
    // Mask lookups are filtered out, leaving the order of the picture names: the bare name, then
    // .jpg, then .gif, where the search stops. The file holds TGA bytes, so the extension does not
    // choose the decoder.
    std::vector<std::string> pictures;
    for (const std::string& name : files.reads)
        if (name.find("_alpha") == std::string::npos)
            pictures.push_back(name);
    EXPECT_EQ(pictures, (std::vector<std::string>{"Graphics\\wallpaper_1", "Graphics\\wallpaper_1.jpg",
                                                  "Graphics\\wallpaper_1.gif"}));
    EXPECT_NE(manager.Find("Graphics\\wallpaper_1"), nullptr);
    // The full name is a different key: a second texture.
    ASSERT_NE(manager.GetTexture("Graphics\\wallpaper_1.gif"), nullptr);
    // The cache is keyed by the name as requested, not by the file found, so one file now stands
    // behind two textures.
    EXPECT_EQ(manager.CachedCount(), 2u);
    EXPECT_EQ(device.liveTextureCount(), 2);
}

TEST_F(TextureManagerTest, MissingOrBrokenPicturesGiveNullAndAreNotCached)
{
    Add("Graphics\\broken.tga", {1, 2, 3, 4, 5});
    for (const char* name : {"Graphics\\none", "Graphics\\broken.tga", ""}) {
        // Clearing the log for each name lets the check below prove that the request went to the
        // files and was not answered from memory.
        files.reads.clear();
        EXPECT_EQ(manager.GetTexture(name), nullptr) << name;
        EXPECT_EQ(manager.CachedCount(), 0u);
        EXPECT_FALSE(files.reads.empty());
    }
    Add("Graphics\\ok.tga", MakeSolidTga(1, 1, 0xFFFFFFFF));
    // The file is good and only the device refuses. Nothing may be cached for the name, or the
    // request after the device recovers would still give null.
    device.failures().createTexture = true;
    EXPECT_EQ(manager.GetTexture("Graphics\\ok.tga"), nullptr);
    device.failures().createTexture = false;
    EXPECT_NE(manager.GetTexture("Graphics\\ok.tga"), nullptr) << "a failed load is tried again";
}

TEST_F(TextureManagerTest, DroppedStorageIsRemadeFromTheFileAsFirstMadeAndTheRecordStays)
{
    // The mask is 2 x 2 on a 4 x 2 picture and covers its left half: texel 0 becomes 0x10102030,
    // while texel 2 keeps its 0xFF alpha. A rebuild must therefore apply the mask again as well as
    // decode the picture.
    Add("G\\M.tga", MakeTga(4, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFFFFFFF, 0xFF000000,
                                    0xFF808080, 0xFF123456}));
    Add("G\\M_alpha.tga", MakeTga(2, 2, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040}));
    Add("G\\Plain", MakeSolidTga(3, 3, 0xFF00FF00));
    struct Case {
        const char* name;
        int32_t mipmaps;
    };
    for (const Case& c : {Case{"G\\M", 1}, Case{"G\\M", 0}, Case{"G\\Plain", 0}}) {
        // Empties the cache so that each case builds its own texture; otherwise the second G\M
        // request would share the mipmapped one from the first.
        manager.ReleaseAll();
        TextureRecord* record = manager.GetTexture(c.name, c.mipmaps);
        ASSERT_NE(record, nullptr) << c.name;
        const std::vector<uint32_t>& made = RecordingRenderDevice::TexturePixels(record->texture);
        std::vector<uint32_t> again;
        // The rebuilt pixels go into a separate vector, leaving the ones first made to compare
        // against.
        ASSERT_TRUE(RecordingRenderDevice::RemakePixels(record->texture, again)) << c.name;
        EXPECT_EQ(again, made) << c.name << " mipmaps " << c.mipmaps;
    }
    // Every cached texture is offered to the device; the cache hands out the same records.
    TextureRecord* plain = manager.GetTexture("G\\Plain");
    RenderTexture* texture = plain->texture;
    const int drops = device.storageDropCount();
    manager.DropAllStorage();
    // The last ReleaseAll left only G\Plain in the cache, so one drop is expected.
    EXPECT_EQ(device.storageDropCount(), drops + static_cast<int>(manager.CachedCount()));
    EXPECT_EQ(manager.GetTexture("G\\Plain"), plain);
    EXPECT_EQ(plain->texture, texture);
    // One reference each from the loop's last case, the request before the drop and the one after
    // it; dropping storage changes no count.
    EXPECT_EQ(plain->refCount, 3);
}

TEST(TextureMaskName, CutsOnlyTheFilePartsExtension)
{
    // A dot counts as an extension only after the last slash of either kind, so A.B\pic keeps its
    // folder name whole. Of several dots in the file part only the last is cut, turning d.e.gif
    // into d.e_alpha.
    const std::pair<const char*, const char*> cases[] = {
        {"Graphics\\Kursor.tga", "Graphics\\Kursor_alpha"},
        {"Graphics\\wallpaper_1", "Graphics\\wallpaper_1_alpha"},
        {"A.B\\pic", "A.B\\pic_alpha"},
        {"A.B\\pic.jpg", "A.B\\pic_alpha"},
        {"a/b.c/d.e.gif", "a/b.c/d.e_alpha"},
        {"pic", "pic_alpha"},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(CTextureManager::MaskBaseName(name), base) << name;
}

TEST_F(TextureManagerTest, AlphaComesFromTheCompanionsBlueChannel)
{
    // X.jpg (opaque red) with a smaller X_alpha.tga beside it; the mask's blue is the alpha.
    Add("G.v1\\X.jpg", MakeSolidTga(3, 2, 0xFFFF0000));
    Add("G.v1\\X_alpha.tga", MakeTga(2, 1, {0xFF000040, 0xFF0000C0}));
    const TextureRecord* r = manager.GetTexture("G.v1\\X");
    ASSERT_NE(r, nullptr);
    // The blue byte 0x40 of the mask replaces the alpha 0xFF, and the red stays as it was.
    EXPECT_EQ(Texel(r, 0), 0x40FF0000u);
    EXPECT_EQ(Texel(r, 1), 0xC0FF0000u);
    EXPECT_EQ(Texel(r, 2), 0xFFFF0000u) << "texels outside the mask keep their alpha";
    EXPECT_EQ(Texel(r, 3), 0xFFFF0000u);

    // The mask loaded by itself looks for a mask of its own; as a mask it never does.
    const auto tried = [&](const std::string& name) {
        return std::count(files.reads.begin(), files.reads.end(), name);
    };
    // The .jpg name is the first one tried for a mask, so counting its reads tells whether a
    // search for a mask's mask took place.
    EXPECT_EQ(tried("G.v1\\X_alpha_alpha.jpg"), 0);
    ASSERT_NE(manager.GetTexture("G.v1\\X_alpha.tga"), nullptr);
    EXPECT_EQ(tried("G.v1\\X_alpha_alpha.jpg"), 1);
}

TEST_F(TextureManagerTest, ReadsAPicturesPixelsAsItsTextureHasThemWithoutMakingOne)
{
    Add("G\\P.tga", MakeSolidTga(3, 2, 0xFF00FF00));
    // The mask covers a single texel, so only the first pixel turns to 0x8000FF00 and the other
    // five stay opaque.
    Add("G\\P_alpha.tga", MakeTga(1, 1, {0xFF000080}));
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(manager.ReadPicture("G\\P", w, h, argb));
    // Reading the pixels must leave no trace: no cache entry and no texture on the device.
    EXPECT_EQ(manager.CachedCount(), 0u);
    EXPECT_EQ(device.liveTextureCount(), 0);
    const TextureRecord* r = manager.GetTexture("G\\P");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Compared with a real texture of the same name, so both paths must apply the mask in the same
    // way.
    EXPECT_EQ(argb, RecordingRenderDevice::TexturePixels(r->texture));
    EXPECT_EQ(argb[0], 0x8000FF00u);
    EXPECT_FALSE(manager.ReadPicture("G\\Missing", w, h, argb));
}

// The content's usual pair: a JPEG picture and a JPEG mask whose blue channel is the alpha.
TEST_F(TextureManagerTest, AJpegTakesItsAlphaFromAJpegCompanion)
{
    Add("Graphics\\Z.jpg", MakeJpeg(8, 8, std::vector<uint32_t>(64, 0xFF2060E0)));
    std::vector<uint32_t> mask(64, 0xFF000000);
    // Indices 32..63 are rows 4 to 7, so texel 0 should come out nearly clear and texel 63 nearly
    // opaque.
    for (int i = 32; i < 64; ++i)
        mask[i] = 0xFFFFFFFF;  // the lower half shows
    Add("Graphics\\Z_alpha.jpg", MakeJpeg(8, 8, mask));
    const TextureRecord* r = manager.GetTexture("Graphics\\Z.jpg");
    ASSERT_NE(r, nullptr);
    const uint32_t top = Texel(r, 0), bottom = Texel(r, 63);
    // JPEG is lossy and the mask's edge lies inside one 8 x 8 block, so the alphas are held to
    // wide limits and the colours to within 8.
    EXPECT_LT(top >> 24, 0x10u);
    EXPECT_GT(bottom >> 24, 0xF0u);
    EXPECT_NEAR(static_cast<int>((bottom >> 16) & 0xFF), 0x20, 8);
    EXPECT_NEAR(static_cast<int>(bottom & 0xFF), 0xE0, 8);
}

TEST_F(TextureManagerTest, CompanionsAreTriedAsJpgThenGifThenTga)
{
    Add("Y.tga", MakeSolidTga(1, 1, 0xFF00FF00));
    Add("Y_alpha.gif", MakeTga(1, 1, {0xFF000020}));
    Add("Y_alpha.tga", MakeTga(1, 1, {0xFF000090}));
    const TextureRecord* r = manager.GetTexture("Y.tga");
    ASSERT_NE(r, nullptr);
    // Both masks exist with different blue values; 0x20 shows that the .gif won over the .tga with
    // 0x90.
    EXPECT_EQ(Texel(r, 0), 0x2000FF00u);
    std::vector<std::string> masks;
    for (const std::string& name : files.reads)
        if (name.find("_alpha") != std::string::npos)
            masks.push_back(name);
    // The search stops at the first mask found, so Y_alpha.tga is never read.
    EXPECT_EQ(masks, (std::vector<std::string>{"Y_alpha.jpg", "Y_alpha.gif"}));
}

TEST_F(TextureManagerTest, MipmapsGiveThreeLevels)
{
    Add("m.tga", MakeSolidTga(8, 4, 0x80402010));
    const TextureRecord* r = manager.GetTexture("m.tga", 1, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->texture->levels, 3);
    const auto& pixels = RecordingRenderDevice::TexturePixels(r->texture);
    // The levels are 8 x 4, 4 x 2 and 2 x 1, stored one after another: 32 + 8 + 2 texels.
    ASSERT_EQ(pixels.size(), 32u + 8u + 2u);
    // The last texel belongs to the smallest level. Averaging equal texels changes nothing, so it
    // must keep the colour and the alpha of 0x80.
    EXPECT_EQ(pixels.back(), 0x80402010u);
}

TEST(ImageCodec, DecodesTgaAndGifWithTheirTransparency)
{
    DecodedImage image;
    // 24-bit TGA: opaque.
    const std::vector<uint8_t> tga = MakeTga(2, 1, {0x00112233, 0x00445566}, false);
    ASSERT_TRUE(DecodeImage(tga.data(), tga.size(), image));
    EXPECT_EQ(image.argb, (std::vector<uint32_t>{0xFF112233, 0xFF445566}));
    // 32-bit TGA keeps its alpha; the hint changes nothing.
    const std::vector<uint8_t> tga32 = MakeTga(1, 2, {0x80112233, 0x00445566});
    ASSERT_TRUE(DecodeImage(tga32.data(), tga32.size(), image, "tga"));
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.argb, (std::vector<uint32_t>{0x80112233, 0x00445566}));
    // GIF: the transparent index comes out with alpha 0.
    const std::vector<uint8_t> gif = MakeGif(3, 1, {0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 2}, 1);
    ASSERT_TRUE(DecodeImage(gif.data(), gif.size(), image));
    ASSERT_EQ(image.argb.size(), 3u);
    EXPECT_EQ(image.argb[0], 0xFFFF0000u);
    // Only the alpha of the transparent texel is checked, as its colour is not drawn.
    EXPECT_EQ(image.argb[1] >> 24, 0u);
    EXPECT_EQ(image.argb[2], 0xFF0000FFu);
    // Garbage and nothing.
    const uint8_t junk[] = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(DecodeImage(junk, sizeof junk, image));
    // A null pointer with size 0 must be turned down without being read.
    EXPECT_FALSE(DecodeImage(nullptr, 0, image));
}

// Every layout the content's pictures come in, each checked texel by texel (JPEG within its loss).
TEST(ImageCodec, DecodesEveryFormatTheContentUses)
{
    // 4 x 2: a run of three equal texels, then distinct ones; the rows differ, so a flipped
    // picture shows.
    const std::vector<uint32_t> texels = {0xFF102030, 0xFF102030, 0xFF102030, 0x80405060,
                                          0x00708090, 0xFFA0B0C0, 0xFFA0B0C0, 0x40D0E0F0};
    // A file without alpha cannot carry the 0x80, 0x00 and 0x40 above, so its expected texels are
    // the same colours made opaque.
    std::vector<uint32_t> opaque = texels;
    for (uint32_t& t : opaque)
        t |= 0xFF000000;
    // An even colour loses very little in JPEG, which allows a tolerance as small as 6.
    const std::vector<uint32_t> flat(64, 0xFF3070B0);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int width;
        std::vector<uint32_t> expected;
        int tolerance;  // per channel
        const char* hint;
    };
    // The TgaLayout flags are, in order, run-length coding, bottom-up rows and an alpha channel.
    // The cases with an empty hint require the decoder to recognise the format from the bytes
    // alone.
    const Case cases[] = {
        {"run-length TGA with alpha", MakeTga(4, 2, texels, TgaLayout{true, false, true}), 4, texels, 0, "tga"},
        {"run-length TGA without alpha", MakeTga(4, 2, texels, TgaLayout{true, false, false}), 4, opaque, 0, "tga"},
        {"bottom-up TGA", MakeTga(4, 2, texels, TgaLayout{false, true, true}), 4, texels, 0, "tga"},
        {"bottom-up run-length TGA", MakeTga(4, 2, texels, TgaLayout{true, true, true}), 4, texels, 0, ""},
        {"PNG with alpha", MakePng(4, 2, texels), 4, texels, 0, ""},
        {"JPEG", MakeJpeg(8, 8, flat), 8, flat, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An encoder that produced nothing is caught here and not mistaken for a decoder failure.
        ASSERT_FALSE(c.file.empty());
        DecodedImage image;
        ASSERT_TRUE(DecodeImage(c.file.data(), c.file.size(), image, c.hint));
        EXPECT_EQ(image.width, c.width);
        // With the width checked, the texel count settles the height too: eight texels at width 4
        // are two rows.
        ASSERT_EQ(image.argb.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // The channels are compared one at a time, because a tolerance on the packed value
            // would fail on a red difference of 1, which counts as 65536 there.
            for (int shift = 0; shift < 32; shift += 8) {
                const int got = static_cast<int>((image.argb[i] >> shift) & 0xFF);
                const int want = static_cast<int>((c.expected[i] >> shift) & 0xFF);
                EXPECT_NEAR(got, want, c.tolerance) << "texel " << i << ", bits " << shift;
            }
        }
    }
}

}  // namespace
