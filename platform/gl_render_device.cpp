/*
 * Emulates a fixed-function render device on OpenGL 3.3 or OpenGL ES 3.0. The setters only record
 * state and mark it dirty; a draw turns it into a program, uniforms, samplers and textures through
 * ApplyState. Draws from memory are transformed on the CPU and gathered in m_batch, while indexed
 * draws flush that batch first and leave the matrices to the shader. Code that needs the earlier
 * draws done calls FlushBatch, which also carries out a waiting clear. Present copies the finished
 * picture into the window, unless the scene was drawn straight into it.
 */
#include "platform/gl_render_device.h"

// Set before SDL_opengl.h is included, or decltype(&::glName) in GlApi would find no declarations
// for the newer functions.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/render_state_block.h"

namespace {

// Every GL entry point goes through a pointer from SDL_GL_GetProcAddress: nothing links
// against a GL library. The prototypes above only give the pointer types.
#define ORMEL_GL_FUNCTIONS(X)                                                                      \
    X(GetString) X(GetIntegerv) X(GetError) X(Enable) X(Disable) X(Viewport) X(ClearColor)        \
    X(Clear) X(BlendFunc) X(BlendEquation) X(GenTextures) X(DeleteTextures) X(BindTexture)       \
    X(ActiveTexture) X(TexImage2D) X(TexParameteri) X(GenerateMipmap) X(PixelStorei)              \
    X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData) X(MapBufferRange) X(UnmapBuffer)  \
    X(GenVertexArrays) X(DeleteVertexArrays) X(BindVertexArray) X(VertexAttribPointer)           \
    X(EnableVertexAttribArray) X(DrawArrays) X(DrawRangeElements) X(CreateShader)               \
    X(ShaderSource) X(CompileShader) X(GetShaderiv) X(GetShaderInfoLog) X(CreateProgram)         \
    X(AttachShader) X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog) X(UseProgram)            \
    X(DeleteShader) X(DeleteProgram) X(GetUniformLocation) X(BindAttribLocation) X(Uniform1i)    \
    X(Uniform2i) X(Uniform4i) X(Uniform1f) X(Uniform4f) X(UniformMatrix4fv) X(GenSamplers)      \
    X(DeleteSamplers) X(BindSampler) X(SamplerParameteri) X(SamplerParameterfv)                   \
    X(GenFramebuffers) X(DeleteFramebuffers) X(BindFramebuffer) X(GenRenderbuffers)              \
    X(DeleteRenderbuffers) X(BindRenderbuffer) X(RenderbufferStorage)                            \
    X(FramebufferRenderbuffer) X(CheckFramebufferStatus) X(BlitFramebuffer) X(ReadPixels)

// The list macro is expanded once into members and once into lookups, so a name added to
// ORMEL_GL_FUNCTIONS is declared and loaded together: GenTextures becomes a member of that name
// and a lookup of glGenTextures.
struct GlApi {
#define ORMEL_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
    ORMEL_GL_FUNCTIONS(ORMEL_GL_MEMBER)
#undef ORMEL_GL_MEMBER

    bool Load(std::string* missing)
    {
#define ORMEL_GL_LOAD(name)                                                                        \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                    \
    if (!name) {                                                                                   \
        *missing = "gl" #name;                                                                     \
        return false;                                                                              \
    }
        // Stops at the first name without an address, which leaves the members later in the list
        // null.
        ORMEL_GL_FUNCTIONS(ORMEL_GL_LOAD)
#undef ORMEL_GL_LOAD
        return true;
    }
};

constexpr GLenum kClampToBorder = 0x812D;
constexpr GLenum kDepthClamp = 0x864F;
// Counts of BatchVertex, not bytes: the ring takes four full batches (4 * 16384 = 65536) before
// FlushBatch has to give it new storage.
constexpr int kRingVertices = 1 << 16;
constexpr int kBatchVertices = 1 << 14;
// Fixed slots, bound by name before each link, so that one vertex array serves every program.
constexpr GLuint kAttribPosition = 0;
constexpr GLuint kAttribColour = 1;
constexpr GLuint kAttribTexCoord = 2;
constexpr GLuint kAttribTexCoord1 = 3;

// Draws from memory are transformed here and collected while the rest of the state stays the
// same, so a run of sprites with their own world and texture matrices is one GL draw.
struct BatchVertex {
    // Already multiplied by world, view and projection, with w kept for GL to divide by.
    float clip[4];
    uint32_t colour;
    // A RenderVertex has one pair of coordinates; each stage's own matrix makes its pair from it,
    // hence two here.
    float uv0[2];
    float uv1[2];
};

// The fixed-function stages as a shader. Per stage the colour and alpha operations and their
// arguments are an ivec4 (colour op, alpha op, colour args, alpha args; arg1 + 16 * arg2)
// compiled in as constants, with the alpha-test function: one program per combination in use,
// made on first use, so the shader compiler drops every branch a draw does not take (a software
// rasteriser cannot do that for uniforms).
const char* const kVertexShader = R"(
in vec4 a_pos;
in vec4 a_colour;
in vec2 a_uv;
in vec2 a_uv1;
uniform int u_pretransformed;
uniform mat4 u_mvp;
uniform mat4 u_texMatrix0;
uniform mat4 u_texMatrix1;
uniform ivec2 u_texTransform;
out vec4 v_diffuse;
out vec2 v_uv0;
out vec2 v_uv1;
void main()
{
    // Matrices arrive as the game writes them (row vectors): uploading them untransposed
    // makes M * v here the game's v * M.
    // The colour word is 0xAARRGGBB: in memory b, g, r, a.
    v_diffuse = a_colour.zyxw;
    if (u_pretransformed != 0) {
        gl_Position = a_pos;
        v_uv0 = a_uv;
        v_uv1 = a_uv1;
        return;
    }
    gl_Position = u_mvp * a_pos;
    // Two coordinates go through a texture matrix as (u, v, 1, 0).
    vec4 uv = vec4(a_uv, 1.0, 0.0);
    v_uv0 = u_texTransform.x != 0 ? (u_texMatrix0 * uv).xy : a_uv;
    v_uv1 = u_texTransform.y != 0 ? (u_texMatrix1 * uv).xy : a_uv;
}
)";

// STAGE0, STAGE1, BORDER and ALPHA_FUNC are defined by the text that ProgramFor puts in front. The
// numbers tested here must match the values of the state enums, which ProgramKey passes on with no
// more than a mask. AlphaPasses rounds to whole 8-bit steps first: with a reference of 128, an
// alpha of 0.5 gives floor(127.5 + 0.5) = 128 and passes function 6.
const char* const kFragmentShader = R"(
in vec4 v_diffuse;
in vec2 v_uv0;
in vec2 v_uv1;
uniform sampler2D u_sampler0;
uniform sampler2D u_sampler1;
const ivec4 u_stage0 = STAGE0;
const ivec4 u_stage1 = STAGE1;
// Border addressing done here (OpenGL ES 3.0 has no border colour): per stage, u and v.
const ivec4 u_border = BORDER;
const int u_alphaFunc = ALPHA_FUNC;
uniform vec4 u_tfactor;
uniform float u_alphaRef;
out vec4 o_colour;

const int kDisable = 0;
const int kSelectArg1 = 1;
const int kSelectArg2 = 2;
const int kModulate = 3;
const int kModulate2X = 4;
const int kAdd = 5;
const int kDotProduct3 = 6;
const int kBlendTextureAlpha = 7;

vec4 Arg(int which, vec4 current, vec4 tex)
{
    if (which == 0) return v_diffuse;
    if (which == 1) return current;
    if (which == 2) return tex;
    return u_tfactor;
}

vec4 Combine(int op, vec4 a1, vec4 a2, float texAlpha)
{
    if (op == kSelectArg1) return a1;
    if (op == kSelectArg2) return a2;
    if (op == kModulate) return a1 * a2;
    if (op == kModulate2X) return clamp(a1 * a2 * 2.0, 0.0, 1.0);
    if (op == kAdd) return clamp(a1 + a2, 0.0, 1.0);
    if (op == kDotProduct3)
        return vec4(clamp(dot(a1.rgb * 2.0 - 1.0, a2.rgb * 2.0 - 1.0), 0.0, 1.0));
    if (op == kBlendTextureAlpha) return mix(a2, a1, texAlpha);
    return a1;
}

vec4 Stage(ivec4 s, vec4 current, vec4 tex)
{
    vec4 c = Combine(s.x, Arg(s.z & 15, current, tex), Arg(s.z >> 4, current, tex), tex.a);
    // A dot product fills alpha as well.
    if (s.x == kDotProduct3) return c;
    float a = current.a;
    if (s.y != kDisable)
        a = Combine(s.y, Arg(s.w & 15, current, tex), Arg(s.w >> 4, current, tex), tex.a).a;
    return vec4(c.rgb, a);
}

bool AlphaPasses(float alpha)
{
    float a = floor(alpha * 255.0 + 0.5);
    if (u_alphaFunc == 0) return false;
    if (u_alphaFunc == 1) return a < u_alphaRef;
    if (u_alphaFunc == 2) return a == u_alphaRef;
    if (u_alphaFunc == 3) return a <= u_alphaRef;
    if (u_alphaFunc == 4) return a > u_alphaRef;
    if (u_alphaFunc == 5) return a != u_alphaRef;
    if (u_alphaFunc == 6) return a >= u_alphaRef;
    return true;
}

// Transparent black outside 0..1 along a border-addressed axis.
vec4 Sample(sampler2D s, vec2 uv, ivec2 border)
{
    bool outside = (border.x != 0 && (uv.x < 0.0 || uv.x > 1.0)) || (border.y != 0 && (uv.y < 0.0 || uv.y > 1.0));
    return outside ? vec4(0.0) : texture(s, uv);
}

void main()
{
    vec4 current = v_diffuse;
    if (u_stage0.x != kDisable) {
        current = Stage(u_stage0, current, Sample(u_sampler0, v_uv0, u_border.xy));
        if (u_stage1.x != kDisable)
            current = Stage(u_stage1, current, Sample(u_sampler1, v_uv1, u_border.zw));
    }
    if (!AlphaPasses(current.a))
        discard;
    o_colour = current;
}
)";

// A remakable texture not drawn for this many presents gives up its storage. One never drawn
// since it was made gives it up sooner: a scene's objects are made in one frame and first drawn
// in the next.
constexpr uint64_t kIdlePresents = 180;
// A texture made when the count is 10 is kept at 11, as 11 - 10 is not above 1, and dropped at 12
// if still undrawn.
constexpr uint64_t kUndrawnPresents = 1;

// The object outlives its GL storage: name can go to 0 and come back with a new number while
// callers hold the same pointer.
struct GlTexture : RenderTexture {
    GLuint name = 0;      // 0: no storage now
    bool opaque = false;  // every texel of the top level has alpha 255
    int givenLevels = 1;  // levels the pixels hold (the rest are built)
    IRenderDevice::TextureRemake remake;  // empty: the storage stays
    uint64_t lastUse = 0;                 // the present count when it was made or last drawn
    bool drawn = false;                   // since the storage was made
    // Set by EnsureStorage and never lowered, so a failed remake is not tried again.
    bool remakeFailed = false;
};

// Computed from a size and level count that stay fixed after creation, so DropStorage takes off
// exactly what UploadTexture added.
size_t StorageBytes(const GlTexture& texture)
{
    return MipChainWords(texture.width, texture.height, texture.levels) * 4;
}

// Dynamic buffers are written in memory; GL gets the part a draw reads, when it is drawn. A
// buffer that is written every frame but seldom drawn (an idle effect's) costs GL nothing.
struct GlVertexBuffer : RenderVertexBuffer {
    GLuint name = 0;
    // Holds the attribute layout, recorded once at creation; a draw has only to bind it.
    GLuint vao = 0;
    std::vector<RenderVertex> shadow;
    int uploaded = 0;  // leading vertices GL has as they are now
};

struct GlIndexBuffer : RenderIndexBuffer {
    GLuint name = 0;
    std::vector<uint16_t> shadow;
    int uploaded = 0;
};

// The first `count` items of the shadow in the buffer bound to `target`, unless GL has them.
template <typename Item>
void UploadLeading(const GlApi& gl, GLenum target, const std::vector<Item>& shadow, int count, int& uploaded)
{
    // With 100 items uploaded, a draw that reads 60 sends nothing, and one that reads 150 sends
    // all 150 from the start, because BufferData replaces the whole storage.
    if (uploaded >= count)
        return;
    // New storage each time: draws still reading the old one keep it, nothing waits.
    gl.BufferData(target, static_cast<GLsizeiptr>(static_cast<size_t>(count) * sizeof(Item)), shadow.data(),
                  GL_DYNAMIC_DRAW);
    uploaded = count;
}

GLenum BlendFactorGl(uint32_t factor)
{
    switch (static_cast<BlendFactor>(factor)) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    // The picture has no alpha channel: destination alpha reads 1, whatever the window has.
    case BlendFactor::DestAlpha: return GL_ONE;
    // One minus a destination alpha of 1.
    case BlendFactor::InvDestAlpha: return GL_ZERO;
    case BlendFactor::DestColor: return GL_DST_COLOR;
    case BlendFactor::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

// Without border addressing (OpenGL ES 3.0) the shader blanks what lies outside the edge.
GLint AddressGl(uint32_t address, bool border)
{
    switch (static_cast<TextureAddress>(address)) {
    case TextureAddress::Wrap: return GL_REPEAT;
    case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureAddress::Border: return border ? static_cast<GLint>(kClampToBorder) : GL_CLAMP_TO_EDGE;
    case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

// GL folds the filter within a level and the choice between levels into one value, where the state
// keeps them apart. Linear with mip None gives GL_LINEAR; Linear with mip Point gives
// GL_LINEAR_MIPMAP_NEAREST.
GLint MinFilterGl(uint32_t minFilter, uint32_t mipFilter)
{
    const bool linear = static_cast<TextureFilter>(minFilter) == TextureFilter::Linear;
    switch (static_cast<TextureFilter>(mipFilter)) {
    case TextureFilter::Point: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::Linear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    case TextureFilter::None: break;
    }
    return linear ? GL_LINEAR : GL_NEAREST;
}

// The order out is r, g, b, a: 0x80FF0000 gives 1, 0, 0 and 128 / 255, about 0.502.
void ArgbToFloats(uint32_t argb, float out[4])
{
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

// ARGB words to the bytes r, g, b, a that GL_RGBA uploads read.
void ArgbToRgbaBytes(const uint32_t* argb, size_t count, std::vector<uint8_t>& out)
{
    out.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        // Shifts in place of a memory copy make the result the same on any byte order: 0x80112233
        // becomes the bytes 11, 22, 33, 80.
        const uint32_t c = argb[i];
        out[i * 4 + 0] = static_cast<uint8_t>(c >> 16);
        out[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
        out[i * 4 + 2] = static_cast<uint8_t>(c);
        out[i * 4 + 3] = static_cast<uint8_t>(c >> 24);
    }
}

// The uniform slots of the program.
// One program of the fixed-function emulation, with the uniform values it last received.
struct Program {
    GLuint name = 0;
    // GL reports -1 for a uniform that the compiler removed and ignores a value sent to -1, so
    // SendUniforms need not check.
    GLint pretransformed = -1, mvp = -1, texMatrix0 = -1, texMatrix1 = -1, texTransform = -1;
    GLint tfactor = -1, alphaRef = -1;
    // True until the first SendUniforms, which then sends what the draw needs without comparing it
    // with the records below.
    bool fresh = true;
    int sentPretransformed = 0;
    Matrix4 sentMvp{}, sentTex0{}, sentTex1{};
    // Zero, as GL sets uniforms at link: a program first used by a pretransformed draw is no
    // longer fresh afterwards, although these two were not sent.
    int sentTexTransform[2] = {};
    uint32_t sentTFactor = 0;
    uint32_t sentAlphaRef = 0;
};

// The status goes from Ok to Lost by SimulateLoss, on to NotReset by SimulateRestore, and back to
// Ok by Reset alone; NotifyModeChange goes from Ok straight to NotReset. Outside Ok, clears and
// presents do nothing, and draws with valid arguments do nothing but still return true. The GL
// objects stay alive through all of it.
class GlDevice final : public GlRenderDevice {
public:
    GlDevice(IGlSurface& surface, bool gles) : m_surface(surface), m_gles(gles) {}
    ~GlDevice() override;

    // Must succeed before any other method is called: until then the GL function pointers may be
    // null.
    bool Initialise(std::string* error);

    void SimulateLoss() override
    {
        // The gathered draws are dropped and not flushed: FlushBatch does not look at the status
        // and would still draw them.
        m_batch.clear();
        m_status = DeviceStatus::Lost;
    }
    void SimulateRestore() override
    {
        if (m_status == DeviceStatus::Lost)
            m_status = DeviceStatus::NotReset;
    }
    void NotifyModeChange() override
    {
        // A lost device stays lost here, since only SimulateRestore may move it on to NotReset.
        if (m_status == DeviceStatus::Ok)
            m_status = DeviceStatus::NotReset;
        m_batch.clear();
    }
    std::string Describe() const override { return m_description; }

    DeviceStatus TestCooperativeLevel() override { return m_status; }
    bool Reset() override;
    bool BeginScene() override;
    void EndScene() override
    {
        FlushBatch();
        m_inScene = false;
    }
    void Clear(uint32_t argb) override;
    void Present() override;
    bool ReadPixels(std::vector<uint32_t>& argb) override;
    RenderTexture* CreateTexture(int width, int height, int levels, const uint32_t* argb) override;
    RenderTexture* CreateRemakableTexture(int width, int height, int levels, const uint32_t* argb,
                                          TextureRemake remake) override;
    void DropTextureStorage(RenderTexture* texture) override;
    void ReleaseTexture(RenderTexture* texture) override;
    size_t TextureStorageBytes() const override { return m_textureBytes; }
    void SetRenderState(RenderState state, uint32_t value) override;
    uint32_t GetRenderState(RenderState state) const override;
    void SetTextureStageState(int stage, StageState state, uint32_t value) override;
    uint32_t GetTextureStageState(int stage, StageState state) const override;
    void SetTexture(int stage, RenderTexture* texture) override;
    void SetTransform(TransformKind kind, const Matrix4& matrix) override;
    Matrix4 GetTransform(TransformKind kind) const override { return m_state.Transform(kind); }
    void SetTextureTransform(int stage, const Matrix4& matrix) override;
    Matrix4 GetTextureTransform(int stage) const override;
    bool DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const RenderVertex* vertices) override;
    RenderVertexBuffer* CreateVertexBuffer(int vertexCount) override;
    RenderVertex* LockVertexBuffer(RenderVertexBuffer* buffer) override;
    void UnlockVertexBuffer(RenderVertexBuffer* buffer) override;
    void ReleaseVertexBuffer(RenderVertexBuffer* buffer) override;
    RenderIndexBuffer* CreateIndexBuffer(int indexCount) override;
    uint16_t* LockIndexBuffer(RenderIndexBuffer* buffer) override;
    void UnlockIndexBuffer(RenderIndexBuffer* buffer) override;
    void ReleaseIndexBuffer(RenderIndexBuffer* buffer) override;
    bool DrawIndexed(RenderVertexBuffer* vertices, RenderIndexBuffer* indices, int minVertex, int vertexCount,
                     int startIndex, int primitiveCount) override;

private:
    // One bit for each group of state that changed since the last ApplyState. The three matrix
    // bits do not end a batch, because its vertices already carry their matrices; each of the
    // others does, at the next draw from memory.
    enum Dirty : uint32_t {
        kDirtyMvp = 1u << 0,
        kDirtyTexMatrix0 = 1u << 1,
        kDirtyTexMatrix1 = 1u << 2,
        kDirtyStages = 1u << 3,  // and the alpha-test function: they choose the program
        // ApplyState does not read this bit, as SendUniforms compares the factor itself. It makes
        // DrawPrimitiveUP flush the gathered draws while GL still has the old factor.
        kDirtyTFactor = 1u << 4,
        kDirtyAlphaTest = 1u << 5,
        kDirtyBlend = 1u << 6,
        kDirtySampler0 = 1u << 7,
        kDirtySampler1 = 1u << 8,
        kDirtyTextures = 1u << 9,
        // The ten bits above together; a new one must be added here as well.
        kDirtyAll = 0x3FF,
    };

    uint64_t ProgramKey() const;
    Program* ProgramFor(uint64_t key, std::string* error);
    void SendUniforms(Program& program);
    GLuint CompileShader(GLenum kind, const char* defines, const char* body, std::string* error);
    void SetUpAttributes();
    void SetUpBatchAttributes();
    bool ApplyState(bool pretransformed);
    BatchVertex Transformed(const RenderVertex& v) const;
    void FlushBatch();
    // Row vectors go through the leftmost matrix first, so the order is world, view, projection.
    // Must run after each change to one of the three.
    void UpdateMvp() { m_mvp = m_state.world * m_state.view * m_state.projection; }
    void ApplyBlend();
    void ApplySampler(int stage);
    GLuint SamplerFor(const StageStateBlock& stage);
    void UploadMatrix(GLint location, const Matrix4& m) { m_gl.UniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]); }
    bool Drawing() const { return m_status == DeviceStatus::Ok; }
    // Draws straight into the window when it is exactly 800 x 600; otherwise into the
    // off-screen picture that Present letterboxes. Chosen at the start of each scene.
    void ChooseTarget();
    // With ORMEL_TIMING set, the first present of a picture with something drawn in it prints
    // the monotonic clock on stderr (scripts/measure reads it for the start-up time).
    void NoteFirstPicture();
    // Blending that cannot change a pixel is skipped: the over operator (or One, Zero) with a
    // fragment alpha of exactly 1 from opaque texels and opaque vertex colours.
    bool BlendChangesNothing(const RenderVertex* vertices, int count) const;
    // A draw that puts every texel of the stage on exactly one pixel centre: linear
    // filtering then reads one texel alone, and nearest sampling gives the same picture cheaper.
    bool SamplesTexelsOneToOne(int stage, const BatchVertex* vertices, int count) const;
    // A clear waits for the first draw: one that covers the whole picture opaquely makes it
    // unneeded (it must draw without blending: the caller knows). Anything else (a draw, a
    // read, a present) carries it out first.
    void ApplyPendingClear();
    bool CoversThePictureOpaquely(const BatchVertex* vertices, int count) const;
    bool StageZeroAlphaIsOne(bool opaqueVertices) const;
    // Texture storage: made from the given levels, dropped, made again from the remake.
    bool UploadTexture(GlTexture& texture, const uint32_t* argb);
    void UploadLevel(int level, int width, int height, const uint32_t* argb);
    void DropStorage(GlTexture& texture);
    bool EnsureStorage(RenderTexture* texture);
    void NoteDrawnTextures();
    void DropIdleTextures();

    // Held by reference, so the surface must outlive the device.
    IGlSurface& m_surface;
    bool m_gles;
    GlApi m_gl;
    std::string m_description;
    DeviceStatus m_status = DeviceStatus::Ok;
    // Keeps BeginScene from nesting; the draw methods do not ask for it.
    bool m_inScene = false;

    RenderStateBlock m_state = RenderStateBlock::Defaults();
    // What the caller set, as opposed to m_boundTexture, which is what GL has. They differ when a
    // stage is empty or its texture has no storage, and the white texture stands in.
    RenderTexture* m_bound[kStageCount] = {};
    uint32_t m_dirty = kDirtyAll;

    GLuint m_vertexShader = 0;
    std::unordered_map<uint64_t, std::unique_ptr<Program>> m_programs;
    // The program GL has in use, owned by m_programs, from which nothing is erased while the
    // device lives. Null until the first ApplyState.
    Program* m_program = nullptr;
    // The kind of draw ApplyState last prepared. After an indexed draw it makes DrawPrimitiveUP
    // apply the state again even when no setter was called.
    bool m_pretransformedDraw = false;
    GLuint m_ringBuffer = 0;
    GLuint m_ringVao = 0;
    // The first free vertex of the ring. Queued draws may still read what lies before it, so that
    // part is not written again until the storage is replaced.
    int m_ringPosition = 0;
    std::vector<BatchVertex> m_batch;
    Matrix4 m_mvp = Matrix4::Identity();
    GLuint m_pictureFbo = 0;
    bool m_direct = false;
    bool m_drewSincePresent = false;
    bool m_pictureNoted = false;
    // Decided for each draw from memory; while it is set, ApplyBlend leaves blending off whatever
    // the render state says.
    bool m_skipBlend = false;
    bool m_nearest[kStageCount] = {};  // the stage samples nearest in place of linear for this draw
    bool m_clearPending = false;
    uint32_t m_pendingClear = 0;
    GLuint m_pictureColour = 0;
    GLuint m_white = 0;
    // One sampler object for each combination of addressing, filters and border colour, made on
    // first use and kept until the device goes.
    std::unordered_map<uint64_t, GLuint> m_samplers;
    GLuint m_boundSampler[kStageCount] = {};
    GLuint m_boundTexture[kStageCount] = {};
    // What GL has now, to skip calls that change nothing.
    bool m_blendOn = false;
    // These two start with the factors that Initialise gives GL. They must agree with it, or
    // ApplyBlend would skip a call that is needed.
    GLenum m_blendSrc = GL_ONE;
    GLenum m_blendDst = GL_ZERO;
    // Reset refuses while either count is above zero, so callers release their buffers before it.
    int m_liveVertexBuffers = 0;
    int m_liveIndexBuffers = 0;
    std::vector<uint8_t> m_readScratch;
    // Each texture with a remake stays here until ReleaseTexture, also while it has no storage.
    std::vector<GlTexture*> m_remakable;
    uint64_t m_presents = 0;
    size_t m_textureBytes = 0;
};

// Deletes the device's own GL objects, and copes with an Initialise that stopped halfway: handles
// never made are still 0 and are skipped. Textures and buffers from the Create methods are the
// caller's to release first.
GlDevice::~GlDevice()
{
    for (auto& [key, sampler] : m_samplers)
        m_gl.DeleteSamplers(1, &sampler);
    for (auto& [key, program] : m_programs)
        m_gl.DeleteProgram(program->name);
    if (m_vertexShader)
        m_gl.DeleteShader(m_vertexShader);
    if (m_ringBuffer)
        m_gl.DeleteBuffers(1, &m_ringBuffer);
    if (m_ringVao)
        m_gl.DeleteVertexArrays(1, &m_ringVao);
    if (m_pictureFbo)
        m_gl.DeleteFramebuffers(1, &m_pictureFbo);
    if (m_pictureColour)
        m_gl.DeleteRenderbuffers(1, &m_pictureColour);
    if (m_white)
        m_gl.DeleteTextures(1, &m_white);
}

// GL joins the three strings in order, so the version line stands first, as GLSL demands, and the
// defines are known before the body uses them. Returns 0 with the driver's log in error when
// compiling fails; otherwise the caller owns the shader.
GLuint GlDevice::CompileShader(GLenum kind, const char* defines, const char* body, std::string* error)
{
    const char* header = m_gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const char* sources[3] = {header, defines, body};
    GLuint shader = m_gl.CreateShader(kind);
    m_gl.ShaderSource(shader, 3, sources, nullptr);
    m_gl.CompileShader(shader);
    GLint ok = 0;
    m_gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        m_gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        *error = std::string("shader does not compile: ") + log;
        m_gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Packs whatever the fragment shader takes as constants: 14 bits for each stage (two operations of
// 3 bits, four arguments of 2), the alpha function at bits 28 to 30, and on OpenGL ES four border
// flags from bit 31. ProgramFor takes the same layout apart, so the two must change together.
uint64_t GlDevice::ProgramKey() const
{
    uint64_t key = 0;
    for (int stage = 0; stage < kStageCount; ++stage) {
        const StageStateBlock& st = m_state.stages[stage];
        // Leaving the bits of a switched-off stage at zero lets all its other settings share one
        // program.
        if (st.ColorOp() == TextureOp::Disable)
            break;  // later stages are off too
        // Operations 3 and 3 with arguments 2, 0, 2, 0 give 3 + 24 + 128 + 2048 = 2203.
        const uint64_t word = uint64_t(st.Get(StageState::ColorOp) & 7) | uint64_t(st.Get(StageState::AlphaOp) & 7) << 3 |
                              uint64_t(st.Get(StageState::ColorArg1) & 3) << 6 |
                              uint64_t(st.Get(StageState::ColorArg2) & 3) << 8 |
                              uint64_t(st.Get(StageState::AlphaArg1) & 3) << 10 |
                              uint64_t(st.Get(StageState::AlphaArg2) & 3) << 12;
        key |= word << (stage * 14);
    }
    // With the test off the key says Always, so a different AlphaFunc asks for no new program
    // until the test is on.
    const uint32_t func = m_state.Get(RenderState::AlphaTestEnable) ? m_state.Get(RenderState::AlphaFunc) & 7
                                                                    : static_cast<uint32_t>(CompareFunc::Always);
    key |= uint64_t(func) << 28;
    // On desktop GL the sampler does the border and these bits stay zero, which turns the shader's
    // own check off.
    if (m_gles) {
        for (int stage = 0; stage < kStageCount; ++stage)
            for (StageState axis : {StageState::AddressU, StageState::AddressV}) {
                const bool border = static_cast<TextureAddress>(m_state.stages[stage].Get(axis)) == TextureAddress::Border;
                // Bit 31 is stage 0 along u, 32 stage 0 along v, 33 and 34 the same for stage 1:
                // the order of the four numbers in BORDER.
                const int bit = 31 + stage * 2 + (axis == StageState::AddressV ? 1 : 0);
                key |= uint64_t(border) << bit;
            }
    }
    return key;
}

// Finds the program for a key or builds it from the key alone. A failure returns null with the
// reason and leaves nothing in the map, so a later call with the same key tries again. The device
// keeps ownership.
Program* GlDevice::ProgramFor(uint64_t key, std::string* error)
{
    auto found = m_programs.find(key);
    if (found != m_programs.end())
        return found->second.get();
    char defines[320];
    // Moves the field that starts at the given bit of a stage's 14 down to bit 0; the fields above
    // it are still there, so each use masks the result.
    auto stage = [key](int index, int field) { return static_cast<int>(key >> (index * 14) & 0x3FFF) >> field; };
    // Two arguments go into one number as arg1 + 16 * arg2, which the shader splits with & 15 and
    // >> 4. The stage word 2203 comes out as ivec4(3, 3, 2, 2).
    std::snprintf(defines, sizeof(defines),
                  "#define STAGE0 ivec4(%d, %d, %d, %d)\n#define STAGE1 ivec4(%d, %d, %d, %d)\n#define ALPHA_FUNC %d\n"
                  "#define BORDER ivec4(%d, %d, %d, %d)\n",
                  stage(0, 0) & 7, stage(0, 3) & 7, (stage(0, 6) & 3) | (stage(0, 8) & 3) << 4,
                  (stage(0, 10) & 3) | (stage(0, 12) & 3) << 4, stage(1, 0) & 7, stage(1, 3) & 7,
                  (stage(1, 6) & 3) | (stage(1, 8) & 3) << 4, (stage(1, 10) & 3) | (stage(1, 12) & 3) << 4,
                  static_cast<int>(key >> 28 & 7), static_cast<int>(key >> 31 & 1), static_cast<int>(key >> 32 & 1),
                  static_cast<int>(key >> 33 & 1), static_cast<int>(key >> 34 & 1));
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, defines, kFragmentShader, error);
    if (!fs)
        return nullptr;
    auto program = std::make_unique<Program>();
    program->name = m_gl.CreateProgram();
    const GLuint name = program->name;
    m_gl.AttachShader(name, m_vertexShader);
    m_gl.AttachShader(name, fs);
    // Attribute locations take effect at the next link, so they are bound before it.
    m_gl.BindAttribLocation(name, kAttribPosition, "a_pos");
    m_gl.BindAttribLocation(name, kAttribColour, "a_colour");
    m_gl.BindAttribLocation(name, kAttribTexCoord, "a_uv");
    m_gl.BindAttribLocation(name, kAttribTexCoord1, "a_uv1");
    m_gl.LinkProgram(name);
    // While attached, the shader is only marked for deletion; it goes away with the program. The
    // vertex shader is kept, as later programs link it too.
    m_gl.DeleteShader(fs);
    GLint ok = 0;
    m_gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        m_gl.GetProgramInfoLog(name, sizeof(log), nullptr, log);
        *error = std::string("shaders do not link: ") + log;
        m_gl.DeleteProgram(name);
        return nullptr;
    }
    // Uniform1i writes to the program in use, so the new one is made current for a moment.
    m_gl.UseProgram(name);
    auto at = [this, name](const char* uniform) { return m_gl.GetUniformLocation(name, uniform); };
    program->pretransformed = at("u_pretransformed");
    program->mvp = at("u_mvp");
    program->texMatrix0 = at("u_texMatrix0");
    program->texMatrix1 = at("u_texMatrix1");
    program->texTransform = at("u_texTransform");
    program->tfactor = at("u_tfactor");
    program->alphaRef = at("u_alphaRef");
    // The units never change, so they are sent once here and not by SendUniforms.
    m_gl.Uniform1i(at("u_sampler0"), 0);
    m_gl.Uniform1i(at("u_sampler1"), 1);
    // Puts back the program that m_program says is in use. During Initialise there is none yet,
    // and the first ApplyState makes the choice.
    if (m_program)
        m_gl.UseProgram(m_program->name);
    Program* raw = program.get();
    m_programs.emplace(key, std::move(program));
    return raw;
}

// Compares with what this very program last received and not with the dirty bits: uniform values
// belong to a program, and a different one may have been in use when the state changed.
void GlDevice::SendUniforms(Program& p)
{
    const bool fresh = p.fresh;
    p.fresh = false;
    const int pre = m_pretransformedDraw ? 1 : 0;
    if (fresh || p.sentPretransformed != pre) {
        m_gl.Uniform1i(p.pretransformed, pre);
        p.sentPretransformed = pre;
    }
    if (!m_pretransformedDraw) {
        // Only draws from dynamic buffers leave the matrices to the shader.
        if (fresh || !(p.sentMvp == m_mvp)) {
            UploadMatrix(p.mvp, m_mvp);
            p.sentMvp = m_mvp;
        }
        const int t0 = m_state.Get(0, StageState::TextureTransform) != 0;
        const int t1 = m_state.Get(1, StageState::TextureTransform) != 0;
        if (fresh || p.sentTexTransform[0] != t0 || p.sentTexTransform[1] != t1) {
            m_gl.Uniform2i(p.texTransform, t0, t1);
            p.sentTexTransform[0] = t0;
            p.sentTexTransform[1] = t1;
        }
        // While the stage's transform is off the shader does not read the matrix, so it is not
        // sent. The record keeps the older value, and the comparison catches up once the transform
        // is on.
        if (t0 && (fresh || !(p.sentTex0 == m_state.stages[0].textureTransform))) {
            UploadMatrix(p.texMatrix0, m_state.stages[0].textureTransform);
            p.sentTex0 = m_state.stages[0].textureTransform;
        }
        if (t1 && (fresh || !(p.sentTex1 == m_state.stages[1].textureTransform))) {
            UploadMatrix(p.texMatrix1, m_state.stages[1].textureTransform);
            p.sentTex1 = m_state.stages[1].textureTransform;
        }
    }
    const uint32_t tfactor = m_state.Get(RenderState::TextureFactor);
    if (fresh || p.sentTFactor != tfactor) {
        float c[4];
        ArgbToFloats(tfactor, c);
        m_gl.Uniform4f(p.tfactor, c[0], c[1], c[2], c[3]);
        p.sentTFactor = tfactor;
    }
    // Kept on the scale of 0 to 255 to which AlphaPasses brings the fragment's alpha; the bits
    // above are cut off.
    const uint32_t ref = m_state.Get(RenderState::AlphaRef) & 0xFF;
    if (fresh || p.sentAlphaRef != ref) {
        m_gl.Uniform1f(p.alphaRef, static_cast<float>(ref));
        p.sentAlphaRef = ref;
    }
}

// Records the layout of RenderVertex in the bound vertex array, together with the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before the call. Position gives three floats and GL fills
// in w = 1. The second pair of coordinates stays off, since for these draws the shader takes both
// stages from a_uv.
void GlDevice::SetUpAttributes()
{
    const GLsizei stride = sizeof(RenderVertex);
    m_gl.EnableVertexAttribArray(kAttribPosition);
    m_gl.EnableVertexAttribArray(kAttribColour);
    m_gl.EnableVertexAttribArray(kAttribTexCoord);
    m_gl.VertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(RenderVertex, x)));
    // GL_TRUE scales the four bytes from 0..255 to 0..1.
    m_gl.VertexAttribPointer(kAttribColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             reinterpret_cast<const void*>(offsetof(RenderVertex, color)));
    m_gl.VertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(RenderVertex, u)));
}

// The counterpart for the ring buffer, with the same need for bound objects. The position has four
// floats here because Transformed has already worked out w.
void GlDevice::SetUpBatchAttributes()
{
    const GLsizei stride = sizeof(BatchVertex);
    m_gl.EnableVertexAttribArray(kAttribPosition);
    m_gl.EnableVertexAttribArray(kAttribColour);
    m_gl.EnableVertexAttribArray(kAttribTexCoord);
    m_gl.EnableVertexAttribArray(kAttribTexCoord1);
    m_gl.VertexAttribPointer(kAttribPosition, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(BatchVertex, clip)));
    m_gl.VertexAttribPointer(kAttribColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                             reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
    m_gl.VertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(BatchVertex, uv0)));
    m_gl.VertexAttribPointer(kAttribTexCoord1, 2, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offsetof(BatchVertex, uv1)));
}

// Needs a current GL context, through which the functions are looked up. Stops at the first
// failure with the reason in error and leaves what was made to the destructor. The program for the
// default state is built here so that a driver that refuses the shaders is found out now and not
// at the first draw.
bool GlDevice::Initialise(std::string* error)
{
    std::string missing;
    if (!m_gl.Load(&missing)) {
        *error = "the OpenGL function " + missing + " is missing";
        return false;
    }
    const char* version = reinterpret_cast<const char*>(m_gl.GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(m_gl.GetString(GL_RENDERER));
    m_description = std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
    m_vertexShader = CompileShader(GL_VERTEX_SHADER, "", kVertexShader, error);
    if (!m_vertexShader || !ProgramFor(ProgramKey(), error))
        return false;

    // The picture: an 800 x 600 colour buffer without alpha, so destination alpha reads as 1.
    m_gl.GenRenderbuffers(1, &m_pictureColour);
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_pictureColour);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, kWidth, kHeight);
    m_gl.GenFramebuffers(1, &m_pictureFbo);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_pictureFbo);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_pictureColour);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        *error = "the 800 x 600 picture buffer cannot be made";
        return false;
    }
    ChooseTarget();

    m_gl.GenVertexArrays(1, &m_ringVao);
    m_gl.BindVertexArray(m_ringVao);
    m_gl.GenBuffers(1, &m_ringBuffer);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_ringBuffer);
    m_gl.BufferData(GL_ARRAY_BUFFER, kRingVertices * sizeof(BatchVertex), nullptr, GL_STREAM_DRAW);
    SetUpBatchAttributes();
    // DrawPrimitiveUP keeps the batch within this size, and clearing a vector keeps its capacity,
    // so gathering does not allocate again.
    m_batch.reserve(kBatchVertices);

    // An untextured stage samples white.
    const uint8_t white[4] = {255, 255, 255, 255};
    m_gl.GenTextures(1, &m_white);
    m_gl.BindTexture(GL_TEXTURE_2D, m_white);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    // Draws cover each other in the order of the calls, and triangles show from both sides;
    // nothing turns these two on later.
    m_gl.Disable(GL_DEPTH_TEST);
    m_gl.Disable(GL_CULL_FACE);
    // Keeps geometry in front of the near plane or behind the far plane from being cut away.
    // OpenGL ES 3.0 has no such switch.
    if (!m_gles)
        m_gl.Enable(kDepthClamp);
    m_gl.BlendEquation(GL_FUNC_ADD);
    m_gl.Disable(GL_BLEND);
    m_gl.BlendFunc(GL_ONE, GL_ZERO);
    m_dirty = kDirtyAll;
    // GL holds errors until they are read, so the queue is emptied to keep the set-up's errors out
    // of later checks.
    while (m_gl.GetError() != GL_NO_ERROR) {
    }
    return true;
}

void GlDevice::NoteFirstPicture()
{
    if (m_pictureNoted || !m_drewSincePresent)
        return;
    // Raised before the variable is looked at, so the environment is asked once at most.
    m_pictureNoted = true;
    if (!std::getenv("ORMEL_TIMING"))
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "ormelund: first frame presented at %.6f\n",
                 static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

// Must not run while draws are gathered, as they would land in the new target.
void GlDevice::ChooseTarget()
{
    int width = kWidth, height = kHeight;
    m_surface.DrawableSize(width, height);
    m_direct = width == kWidth && height == kHeight;
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_direct ? 0 : m_pictureFbo);
    m_gl.Viewport(0, 0, kWidth, kHeight);
}

// Refuses while the device is lost or a vertex or index buffer is alive. Otherwise it puts the
// recorded state back to its defaults and forgets the textures set on the stages, but keeps
// textures, programs and samplers. The records of what GL has stay true, and kDirtyAll makes the
// next draw compare against them.
bool GlDevice::Reset()
{
    if (m_status == DeviceStatus::Lost || m_liveVertexBuffers > 0 || m_liveIndexBuffers > 0)
        return false;
    m_batch.clear();
    m_state = RenderStateBlock::Defaults();
    UpdateMvp();
    for (RenderTexture*& bound : m_bound)
        bound = nullptr;
    m_dirty = kDirtyAll;
    m_inScene = false;
    m_status = DeviceStatus::Ok;
    return true;
}

bool GlDevice::BeginScene()
{
    if (!Drawing() || m_inScene)
        return false;
    // Draws left over from before belong to the old target, so they go out before ChooseTarget may
    // switch.
    FlushBatch();
    // Lowered here and not in Present, so it covers the draws since the latest scene began.
    m_drewSincePresent = false;
    ChooseTarget();
    m_inScene = true;
    return true;
}

void GlDevice::Clear(uint32_t argb)
{
    if (!Drawing())
        return;
    // Draws made before the clear must come before it. The flush also carries out a clear that is
    // still waiting, so at most one waits at a time.
    FlushBatch();
    m_clearPending = true;
    m_pendingClear = argb;
}

void GlDevice::ApplyPendingClear()
{
    if (!m_clearPending)
        return;
    m_clearPending = false;
    float c[4];
    ArgbToFloats(m_pendingClear, c);
    // Opaque in a window that has alpha, as in the picture that has none.
    m_gl.ClearColor(c[0], c[1], c[2], 1.0f);
    m_gl.Clear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::Present()
{
    if (!Drawing())
        return;
    // Carries out a waiting clear even when no draw followed it, so a scene made of a clear alone
    // is shown.
    FlushBatch();
    // Counted after the flush and before the sweep: a texture drawn in this picture is now one
    // present old, and goes when the difference reaches 181.
    ++m_presents;
    DropIdleTextures();
    if (m_direct) {
        m_surface.SwapBuffers();
        NoteFirstPicture();
        return;
    }
    int width = kWidth, height = kHeight;
    // Asked again, because the window may have changed size since the scene chose its target.
    m_surface.DrawableSize(width, height);
    const LetterboxRect box = ComputeLetterbox(width, height);
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_pictureFbo);
    m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    m_gl.Viewport(0, 0, width, height);
    // The blit leaves the bars beside the picture untouched, and a buffer's contents are undefined
    // after a swap, so the whole window is made black each time.
    m_gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_gl.Clear(GL_COLOR_BUFFER_BIT);
    // In a window of 1024 x 600 the picture keeps its own size and is only moved by 112 pixels;
    // nearest filtering then copies it exactly.
    const bool scaled = box.width != kWidth || box.height != kHeight;
    m_gl.BlitFramebuffer(0, 0, kWidth, kHeight, box.x, box.y, box.x + box.width, box.y + box.height,
                         GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    m_surface.SwapBuffers();
    NoteFirstPicture();
    // Draws and clears made before the next BeginScene go into the picture again, not into the
    // window.
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_pictureFbo);
    m_gl.Viewport(0, 0, kWidth, kHeight);
}

// Returns the picture at its own size wherever it was drawn, with the gathered draws and a waiting
// clear done first. When the scene goes straight into the window it must be read before Present,
// since a swap leaves the back buffer undefined.
bool GlDevice::ReadPixels(std::vector<uint32_t>& argb)
{
    FlushBatch();
    while (m_gl.GetError() != GL_NO_ERROR) {
    }
    m_readScratch.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_direct ? 0 : m_pictureFbo);
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_readScratch.data());
    argb.resize(static_cast<size_t>(kWidth) * kHeight);
    // GL's rows run bottom up; the picture's top row comes first.
    for (int y = 0; y < kHeight; ++y) {
        // The first row out, y = 0, is GL's last, number 599.
        const uint8_t* row = &m_readScratch[static_cast<size_t>(kHeight - 1 - y) * kWidth * 4];
        uint32_t* out = &argb[static_cast<size_t>(y) * kWidth];
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = row + x * 4;
            // Alpha reads 1, as in a picture without an alpha channel.
            out[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    }
    return m_gl.GetError() == GL_NO_ERROR;
}

// A levels of 0 asks for the full chain, built by GL from the single level in argb. Any other
// count says that argb holds that many levels one after another, each half the size of the last.
// Returns null for bad arguments or a failed upload; the caller ends the texture with
// ReleaseTexture.
RenderTexture* GlDevice::CreateTexture(int width, int height, int levels, const uint32_t* argb)
{
    if (width <= 0 || height <= 0 || levels < 0 || !argb)
        return nullptr;
    auto* texture = new GlTexture;
    texture->width = width;
    texture->height = height;
    texture->levels = levels == 0 ? FullMipChainLevels(width, height) : levels;
    texture->givenLevels = levels == 0 ? 1 : levels;
    if (!UploadTexture(*texture, argb)) {
        delete texture;
        return nullptr;
    }
    return texture;
}

// The remake must give the same levels that argb holds here, since EnsureStorage compares the
// number of words. With an empty remake the result is an ordinary texture whose storage stays.
RenderTexture* GlDevice::CreateRemakableTexture(int width, int height, int levels, const uint32_t* argb,
                                                TextureRemake remake)
{
    auto* texture = static_cast<GlTexture*>(CreateTexture(width, height, levels, argb));
    if (texture && remake) {
        texture->remake = std::move(remake);
        m_remakable.push_back(texture);
    }
    return texture;
}

// Makes the GL texture from givenLevels levels that lie back to back in argb. On failure the
// texture is left without storage, and its bytes are not counted.
bool GlDevice::UploadTexture(GlTexture& texture, const uint32_t* argb)
{
    // The bind below takes unit 0, which the gathered draws still need as it is.
    FlushBatch();
    // One texel with an alpha below 255 is enough to keep BlendChangesNothing from dropping the
    // blend.
    texture.opaque = std::all_of(argb, argb + static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height),
                                 [](uint32_t c) { return (c >> 24) == 0xFF; });
    m_gl.GenTextures(1, &texture.name);
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, texture.name);
    // The record follows the bind just made, and the dirty bit has ApplyState bind the wanted
    // texture again before the next draw.
    m_boundTexture[0] = texture.name;
    m_dirty |= kDirtyTextures;
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Older errors go first, or the check at the end would put them down to this upload.
    while (m_gl.GetError() != GL_NO_ERROR) {
    }
    // Told before the upload, the driver allocates only the levels there will be.
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.levels - 1);
    int w = texture.width, h = texture.height;
    for (int level = 0; level < texture.givenLevels; ++level) {
        UploadLevel(level, w, h, argb);
        argb += static_cast<size_t>(w) * static_cast<size_t>(h);
        // Halved but never below 1, as GL wants it: 8 x 2 goes to 4 x 1, then 2 x 1, then 1 x 1.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    // Happens when the caller asked for the full chain and gave the top level alone; with a given
    // count the two numbers are equal.
    if (texture.givenLevels < texture.levels)
        m_gl.GenerateMipmap(GL_TEXTURE_2D);
    if (m_gl.GetError() != GL_NO_ERROR) {
        m_gl.DeleteTextures(1, &texture.name);
        texture.name = 0;
        // Deleting a bound texture leaves 0 bound in its place.
        m_boundTexture[0] = 0;
        return false;
    }
    m_textureBytes += StorageBytes(texture);
    texture.lastUse = m_presents;
    texture.drawn = false;
    return true;
}

void GlDevice::UploadLevel(int level, int width, int height, const uint32_t* argb)
{
    if (!m_gles) {
        // ARGB words are exactly what BGRA with reversed 8-bit components reads: no copy.
        m_gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
        return;
    }
    // OpenGL ES takes bytes r, g, b, a only; the copy lives for this level alone.
    std::vector<uint8_t> rgba;
    ArgbToRgbaBytes(argb, static_cast<size_t>(width) * static_cast<size_t>(height), rgba);
    m_gl.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void GlDevice::DropStorage(GlTexture& texture)
{
    // A texture without storage has already been taken off the byte count.
    if (!texture.name)
        return;
    // Gathered draws may still sample this texture, so they must reach GL before it is deleted.
    FlushBatch();
    // GL unbinds a deleted texture and may give its number to the next one made; a record left
    // behind would then make ApplyState skip a bind that is needed.
    for (int stage = 0; stage < kStageCount; ++stage)
        if (m_boundTexture[stage] == texture.name)
            m_boundTexture[stage] = 0;
    // If the texture is still set on a stage, the next ApplyState has to make its storage again.
    m_dirty |= kDirtyTextures;
    m_gl.DeleteTextures(1, &texture.name);
    texture.name = 0;
    m_textureBytes -= StorageBytes(texture);
}

// A texture without a remake could not get its storage back, so it keeps it.
void GlDevice::DropTextureStorage(RenderTexture* texture)
{
    auto* gl = static_cast<GlTexture*>(texture);
    if (gl && gl->remake)
        DropStorage(*gl);
}

// True when there is nothing to do, which includes a null texture, or when the remake worked.
// After false the name stays 0 and ApplyState binds white.
bool GlDevice::EnsureStorage(RenderTexture* texture)
{
    auto* gl = static_cast<GlTexture*>(texture);
    if (!gl || gl->name)
        return true;
    if (gl->remakeFailed)
        return false;
    std::vector<uint32_t> argb;
    // The word count is checked before the upload, which reads as many words as the given levels
    // need.
    if (gl->remake(argb) && argb.size() == MipChainWords(gl->width, gl->height, gl->givenLevels) &&
        UploadTexture(*gl, argb.data()))
        return true;
    // Drawn white from now on rather than decoded again at every draw.
    std::fprintf(stderr, "A %dx%d texture could not be made again: drawn untextured\n", gl->width, gl->height);
    gl->remakeFailed = true;
    return false;
}

// Marks the textures of both stages, also one on a stage that is switched off, so a texture that
// stays set through the draws does not grow idle.
void GlDevice::NoteDrawnTextures()
{
    for (RenderTexture* texture : m_bound) {
        if (!texture)
            continue;
        auto* gl = static_cast<GlTexture*>(texture);
        gl->lastUse = m_presents;
        gl->drawn = true;
    }
}

void GlDevice::DropIdleTextures()
{
    // A texture still set on a stage may go too: DropStorage marks the textures dirty, and the
    // next draw makes it again.
    for (GlTexture* texture : m_remakable)
        if (texture->name && m_presents - texture->lastUse > (texture->drawn ? kIdlePresents : kUndrawnPresents))
            DropStorage(*texture);
}

// Ends the texture for good; null is ignored. The stages that had it are emptied before the
// delete, because ApplyState and NoteDrawnTextures follow the pointers in m_bound.
void GlDevice::ReleaseTexture(RenderTexture* texture)
{
    if (!texture)
        return;
    auto* gl = static_cast<GlTexture*>(texture);
    DropStorage(*gl);
    for (int stage = 0; stage < kStageCount; ++stage)
        if (m_bound[stage] == texture)
            m_bound[stage] = nullptr;
    m_dirty |= kDirtyTextures;
    // Exactly the textures with a remake are in the list, so the search finds this one.
    if (gl->remake)
        m_remakable.erase(std::find(m_remakable.begin(), m_remakable.end(), gl));
    delete gl;
}

// Nothing reaches GL here. The next draw flushes what was gathered, while GL still has the old
// state, and then applies the new. A value equal to the old one returns early, which keeps a batch
// going through repeated settings.
void GlDevice::SetRenderState(RenderState state, uint32_t value)
{
    if (!RenderStateBlock::Valid(state) || m_state.render[static_cast<int>(state)] == value)
        return;
    m_state.render[static_cast<int>(state)] = value;
    switch (state) {
    case RenderState::AlphaBlendEnable:
    case RenderState::SrcBlend:
    case RenderState::DestBlend: m_dirty |= kDirtyBlend; break;
    // The reference is only a uniform, but it shares the bit with the function, which chooses the
    // program.
    case RenderState::AlphaTestEnable:
    case RenderState::AlphaRef:
    case RenderState::AlphaFunc: m_dirty |= kDirtyAlphaTest; break;
    case RenderState::TextureFactor: m_dirty |= kDirtyTFactor; break;
    // Recorded for GetRenderState alone; no draw looks at them.
    case RenderState::Lighting:
    case RenderState::CullMode: break;
    }
}

uint32_t GlDevice::GetRenderState(RenderState state) const
{
    return RenderStateBlock::Valid(state) ? m_state.Get(state) : 0;
}

// Works like SetRenderState: record the value, mark what depends on it, and leave GL to the next
// draw. An unknown stage or state is ignored.
void GlDevice::SetTextureStageState(int stage, StageState state, uint32_t value)
{
    if (!RenderStateBlock::ValidStage(stage) || !RenderStateBlock::Valid(state))
        return;
    uint32_t& slot = m_state.stages[stage].values[static_cast<int>(state)];
    if (slot == value)
        return;
    slot = value;
    switch (state) {
    case StageState::AddressU:
    case StageState::AddressV:
        // On OpenGL ES the shader does the border.
        m_dirty |= (stage == 0 ? kDirtySampler0 : kDirtySampler1) | (m_gles ? uint32_t(kDirtyStages) : 0u);
        break;
    case StageState::BorderColor:
    case StageState::MagFilter:
    case StageState::MinFilter:
    case StageState::MipFilter: m_dirty |= stage == 0 ? kDirtySampler0 : kDirtySampler1; break;
    // Switches the stage's matrix on or off. Transformed reads the switch for each vertex, so a
    // batch goes on across the change.
    case StageState::TextureTransform: m_dirty |= stage == 0 ? kDirtyTexMatrix0 : kDirtyTexMatrix1; break;
    // Recorded only: both stages start from the one pair of coordinates a vertex has.
    case StageState::TexCoordIndex: break;
    default: m_dirty |= kDirtyStages; break;
    }
}

uint32_t GlDevice::GetTextureStageState(int stage, StageState state) const
{
    if (!RenderStateBlock::ValidStage(stage) || !RenderStateBlock::Valid(state))
        return 0;
    return m_state.Get(stage, state);
}

// Null empties the stage. The pointer is kept without ownership until another is set, Reset runs
// or ReleaseTexture takes it out.
void GlDevice::SetTexture(int stage, RenderTexture* texture)
{
    if (!RenderStateBlock::ValidStage(stage) || m_bound[stage] == texture)
        return;
    m_bound[stage] = texture;
    m_dirty |= kDirtyTextures;
}

// No flush is needed: vertices gathered so far were multiplied by the old matrix, and later ones
// use the product worked out here.
void GlDevice::SetTransform(TransformKind kind, const Matrix4& matrix)
{
    m_state.Transform(kind) = matrix;
    UpdateMvp();
    m_dirty |= kDirtyMvp;
}

void GlDevice::SetTextureTransform(int stage, const Matrix4& matrix)
{
    if (!RenderStateBlock::ValidStage(stage))
        return;
    m_state.stages[stage].textureTransform = matrix;
    m_dirty |= stage == 0 ? kDirtyTexMatrix0 : kDirtyTexMatrix1;
}

Matrix4 GlDevice::GetTextureTransform(int stage) const
{
    return RenderStateBlock::ValidStage(stage) ? m_state.stages[stage].textureTransform : Matrix4::Identity();
}

// While bound, a sampler object overrides the texture's own filter and wrap settings, so one
// texture can be sampled differently by different draws without being touched.
GLuint GlDevice::SamplerFor(const StageStateBlock& stage)
{
    // Four bits for each addressing mode and filter, and the border colour in the upper half. A
    // new border colour therefore means a new sampler, even where no axis uses the border.
    const uint64_t key = uint64_t(stage.Get(StageState::AddressU)) | uint64_t(stage.Get(StageState::AddressV)) << 4 |
                         uint64_t(stage.Get(StageState::MagFilter)) << 8 |
                         uint64_t(stage.Get(StageState::MinFilter)) << 12 |
                         uint64_t(stage.Get(StageState::MipFilter)) << 16 |
                         uint64_t(stage.Get(StageState::BorderColor)) << 32;
    auto found = m_samplers.find(key);
    if (found != m_samplers.end())
        return found->second;
    GLuint sampler = 0;
    m_gl.GenSamplers(1, &sampler);
    m_gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressGl(stage.Get(StageState::AddressU), !m_gles));
    m_gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressGl(stage.Get(StageState::AddressV), !m_gles));
    const bool magLinear = static_cast<TextureFilter>(stage.Get(StageState::MagFilter)) == TextureFilter::Linear;
    m_gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    m_gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                           MinFilterGl(stage.Get(StageState::MinFilter), stage.Get(StageState::MipFilter)));
    if (!m_gles) {
        float border[4];
        ArgbToFloats(stage.Get(StageState::BorderColor), border);
        m_gl.SamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
    }
    m_samplers.emplace(key, sampler);
    return sampler;
}

void GlDevice::ApplySampler(int stage)
{
    // A copy, so that the change to nearest stays out of the recorded state that
    // GetTextureStageState returns.
    StageStateBlock block = m_state.stages[stage];
    if (m_nearest[stage]) {
        block.values[static_cast<int>(StageState::MagFilter)] = static_cast<uint32_t>(TextureFilter::Point);
        block.values[static_cast<int>(StageState::MinFilter)] = static_cast<uint32_t>(TextureFilter::Point);
    }
    const GLuint sampler = SamplerFor(block);
    if (m_boundSampler[stage] != sampler) {
        m_gl.BindSampler(static_cast<GLuint>(stage), sampler);
        m_boundSampler[stage] = sampler;
    }
}

void GlDevice::ApplyBlend()
{
    const bool on = m_state.Get(RenderState::AlphaBlendEnable) != 0 && !m_skipBlend;
    if (on != m_blendOn) {
        if (on)
            m_gl.Enable(GL_BLEND);
        else
            m_gl.Disable(GL_BLEND);
        m_blendOn = on;
    }
    const GLenum src = BlendFactorGl(m_state.Get(RenderState::SrcBlend));
    const GLenum dst = BlendFactorGl(m_state.Get(RenderState::DestBlend));
    if (src != m_blendSrc || dst != m_blendDst) {
        m_gl.BlendFunc(src, dst);
        m_blendSrc = src;
        m_blendDst = dst;
    }
}

// Follows alpha through the first stage as the shader's Stage does, and says true only when it
// must come out as exactly 1. Operations that are not worked out here, such as Add, answer false,
// which costs no more than a blend that was not needed.
bool GlDevice::StageZeroAlphaIsOne(bool opaqueVertices) const
{
    const StageStateBlock& st = m_state.stages[0];
    const auto* texture = static_cast<const GlTexture*>(m_bound[0]);
    // An empty stage samples white, whose alpha is 1. With border addressing, texels from outside
    // the texture can bring in another alpha.
    const bool opaqueTexels = (!texture || texture->opaque) &&
                              st.Get(StageState::AddressU) != static_cast<uint32_t>(TextureAddress::Border) &&
                              st.Get(StageState::AddressV) != static_cast<uint32_t>(TextureAddress::Border);
    auto argIsOne = [&](StageState arg) {
        switch (static_cast<TextureArg>(st.Get(arg))) {
        case TextureArg::Diffuse:
        case TextureArg::Current: return opaqueVertices;
        case TextureArg::Texture: return opaqueTexels;
        case TextureArg::TFactor: return (m_state.Get(RenderState::TextureFactor) >> 24) == 0xFF;
        }
        return false;
    };
    // The shader skips the whole stage then, so the vertex alpha arrives unchanged.
    if (st.ColorOp() == TextureOp::Disable)
        return opaqueVertices;
    switch (static_cast<TextureOp>(st.Get(StageState::AlphaOp))) {
    case TextureOp::Disable: return opaqueVertices;
    case TextureOp::SelectArg1: return argIsOne(StageState::AlphaArg1);
    case TextureOp::SelectArg2: return argIsOne(StageState::AlphaArg2);
    case TextureOp::Modulate: return argIsOne(StageState::AlphaArg1) && argIsOne(StageState::AlphaArg2);
    default: return false;
    }
}

bool GlDevice::BlendChangesNothing(const RenderVertex* vertices, int count) const
{
    // There is no blend to skip. DrawPrimitiveUP then also keeps a waiting clear, since it drops
    // one only on a true answer.
    if (m_state.Get(RenderState::AlphaBlendEnable) == 0)
        return false;
    const auto src = static_cast<BlendFactor>(m_state.Get(RenderState::SrcBlend));
    const auto dst = static_cast<BlendFactor>(m_state.Get(RenderState::DestBlend));
    if (src == BlendFactor::One && dst == BlendFactor::Zero)
        return true;
    // With alpha 1 this pair gives source * 1 + destination * 0, the source alone; an alpha of 254
    // / 255 would let a trace of the destination through.
    if (src != BlendFactor::SrcAlpha || dst != BlendFactor::InvSrcAlpha)
        return false;
    // A dot product or a second stage could change alpha: keep the blend.
    if (m_state.stages[0].ColorOp() == TextureOp::DotProduct3 || m_state.stages[1].ColorOp() != TextureOp::Disable)
        return false;
    const bool opaqueVertices =
        std::all_of(vertices, vertices + count, [](const RenderVertex& v) { return (v.color >> 24) == 0xFF; });
    return StageZeroAlphaIsOne(opaqueVertices);
}

// Brings GL in line with the recorded state for one kind of draw. The batch must be flushed before
// the call, or its draws would get the new state. False means that no program could be built; the
// dirty bits then stay set, so the next draw tries again.
bool GlDevice::ApplyState(bool pretransformed)
{
    m_pretransformedDraw = pretransformed;
    if (m_dirty & (kDirtyStages | kDirtyAlphaTest) || !m_program) {
        std::string error;
        Program* program = ProgramFor(ProgramKey(), &error);
        if (!program) {
            SDL_Log("drawing state without a program: %s", error.c_str());
            return false;
        }
        if (program != m_program) {
            m_gl.UseProgram(program->name);
            m_program = program;
        }
    }
    // Runs whatever the dirty bits say, as it finds out for itself which values this program
    // lacks.
    SendUniforms(*m_program);
    if (m_dirty & kDirtyBlend)
        ApplyBlend();
    if (m_dirty & kDirtySampler0)
        ApplySampler(0);
    if (m_dirty & kDirtySampler1)
        ApplySampler(1);
    if (m_dirty & kDirtyTextures) {
        // Made before any binding: making one binds it on unit 0.
        for (RenderTexture* texture : m_bound)
            EnsureStorage(texture);
        for (int stage = 0; stage < kStageCount; ++stage) {
            const GLuint made = m_bound[stage] ? static_cast<GlTexture*>(m_bound[stage])->name : 0;
            // Name 0 stands for an empty stage as well as for a texture whose remake failed.
            const GLuint name = made ? made : m_white;
            if (m_boundTexture[stage] != name) {
                m_gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
                m_gl.BindTexture(GL_TEXTURE_2D, name);
                m_boundTexture[stage] = name;
            }
        }
    }
    // Cleared last, because making a texture in EnsureStorage raises the texture bit again.
    m_dirty = 0;
    return true;
}

// Does on the CPU what the vertex shader does for indexed draws, so both kinds of draw put the
// same vertex in the same place.
BatchVertex GlDevice::Transformed(const RenderVertex& v) const
{
    BatchVertex out;
    const float in[4] = {v.x, v.y, v.z, 1.0f};
    // Row vector times matrix with w taken as 1, so the last row is added as it is: an identity
    // matrix with 0.5 in m[3][0] moves x = 0.25 to 0.75.
    for (int c = 0; c < 4; ++c)
        out.clip[c] = in[0] * m_mvp.m[0][c] + in[1] * m_mvp.m[1][c] + in[2] * m_mvp.m[2][c] + m_mvp.m[3][c];
    out.colour = v.color;
    float* uv[kStageCount] = {out.uv0, out.uv1};
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (m_state.Get(stage, StageState::TextureTransform) != 0) {
            // Two coordinates go through the texture matrix as (u, v, 1, 0).
            const Matrix4& t = m_state.stages[stage].textureTransform;
            // The third row is the shift: with an identity matrix and 0.25 in m[2][0], u = 0.5
            // becomes 0.75.
            uv[stage][0] = v.u * t.m[0][0] + v.v * t.m[1][0] + t.m[2][0];
            uv[stage][1] = v.u * t.m[0][1] + v.v * t.m[1][1] + t.m[2][1];
        } else {
            uv[stage][0] = v.u;
            uv[stage][1] = v.v;
        }
    }
    return out;
}

bool GlDevice::SamplesTexelsOneToOne(int stage, const BatchVertex* vertices, int count) const
{
    const StageStateBlock& st = m_state.stages[stage];
    const RenderTexture* texture = m_bound[stage];
    const auto linear = static_cast<uint32_t>(TextureFilter::Linear);
    // Swapping linear for nearest helps only where both filters are linear, and a mip filter could
    // pick another level than the top one measured below.
    if (!texture || st.ColorOp() == TextureOp::Disable || st.Get(StageState::MagFilter) != linear ||
        st.Get(StageState::MinFilter) != linear || st.Get(StageState::MipFilter) != static_cast<uint32_t>(TextureFilter::None))
        return false;
    // Pixel (x, y) from the bottom samples texel (x + dx, 599 - y + dy) at its centre, with
    // whole dx and dy, at every corner.
    float dx = 0.0f, dy = 0.0f;
    for (int i = 0; i < count; ++i) {
        const BatchVertex& v = vertices[i];
        // Another w would mean a perspective division, which the arithmetic below leaves out.
        if (v.clip[3] != 1.0f)
            return false;
        // From clip space to pixels counted from the top left: clip (-1, 1) gives (0, 0), and clip
        // (0, 0) gives (400, 300).
        const float x = (v.clip[0] + 1.0f) * 0.5f * kWidth, y = (1.0f - v.clip[1]) * 0.5f * kHeight;
        const float* uv = stage == 0 ? v.uv0 : v.uv1;
        // The corner's place in texels less its place in pixels. A texture 64 wide drawn from x =
        // 100 to 164 gives 0 - 100 at one edge and 64 - 164 at the other: the same -100, so one
        // texel for each pixel.
        const float tx = uv[0] * static_cast<float>(texture->width) - x;
        const float ty = uv[1] * static_cast<float>(texture->height) - y;
        if (i == 0) {
            dx = tx;
            dy = ty;
            // The shift must be whole. At -100.5 each pixel centre would fall between two texels,
            // and linear filtering would mix them.
            if (std::fabs(dx - std::round(dx)) > 1e-3f || std::fabs(dy - std::round(dy)) > 1e-3f)
                return false;
        } else if (std::fabs(tx - dx) > 1e-3f || std::fabs(ty - dy) > 1e-3f) {
            // A shift that differs from corner to corner means the texture is stretched or turned.
            return false;
        }
    }
    return count > 0;
}

bool GlDevice::CoversThePictureOpaquely(const BatchVertex* vertices, int count) const
{
    // The alpha test could discard pixels and let what lies below show, so such a draw never
    // counts as covering.
    if (count != 6 || m_state.Get(RenderState::AlphaTestEnable) != 0)
        return false;
    // Two triangles over the four corners of a rectangle that holds the whole picture.
    float minX = vertices[0].clip[0], maxX = minX, minY = vertices[0].clip[1], maxY = minY;
    for (int i = 0; i < count; ++i) {
        if (vertices[i].clip[3] != 1.0f)
            return false;
        minX = std::min(minX, vertices[i].clip[0]);
        maxX = std::max(maxX, vertices[i].clip[0]);
        minY = std::min(minY, vertices[i].clip[1]);
        maxY = std::max(maxY, vertices[i].clip[1]);
    }
    // The picture reaches from -1 to 1 on both axes; a larger rectangle covers it as well.
    if (minX > -1.0f || maxX < 1.0f || minY > -1.0f || maxY < 1.0f)
        return false;
    int corners = 0;
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float x = vertices[i].clip[0], y = vertices[i].clip[1];
        // Exact comparison works because the extremes were copied from these same values.
        if ((x != minX && x != maxX) || (y != minY && y != maxY))
            return false;
        // One bit for each corner: 1 for least x and least y, 2 for greatest x, 4 for greatest y,
        // 8 for both greatest; all four corners make 15.
        corners |= 1 << ((x == maxX ? 1 : 0) + (y == maxY ? 2 : 0));
    }
    for (int t = 0; t < 2; ++t) {
        const BatchVertex* v = vertices + 3 * t;
        // The cross product is twice a triangle's area. For a rectangle from -1 to 1 each half
        // gives 4, together 8 = 2 * 2 * 2, while a triangle with a repeated corner adds 0 and
        // fails the test.
        area += std::fabs((v[1].clip[0] - v[0].clip[0]) * (v[2].clip[1] - v[0].clip[1]) -
                          (v[2].clip[0] - v[0].clip[0]) * (v[1].clip[1] - v[0].clip[1]));
    }
    return corners == 15 && area >= 2.0f * (maxX - minX) * (maxY - minY) * 0.999f;
}

// Draws the gathered vertices with the state GL has now, not with the state recorded since. The
// setters rely on this, and so does each caller that flushes before it changes GL.
void GlDevice::FlushBatch()
{
    if (m_batch.empty()) {
        // An empty batch still has to carry out the clear, for callers about to read or show the
        // picture.
        ApplyPendingClear();
        return;
    }
    ApplyPendingClear();
    const int count = static_cast<int>(m_batch.size());
    m_gl.BindVertexArray(m_ringVao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_ringBuffer);
    // At position 60000 a batch of 6000 would end at 66000, past 65536, so it starts again at 0 in
    // new storage.
    if (m_ringPosition + count > kRingVertices) {
        // Orphan the storage: draws still reading the old one keep it.
        m_gl.BufferData(GL_ARRAY_BUFFER, kRingVertices * sizeof(BatchVertex), nullptr, GL_STREAM_DRAW);
        m_ringPosition = 0;
    }
    const GLintptr offset = static_cast<GLintptr>(m_ringPosition) * static_cast<GLintptr>(sizeof(BatchVertex));
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(BatchVertex));
    // GL is told not to wait for earlier draws. That holds because the range starts at
    // m_ringPosition, beyond all that queued draws read from this storage.
    void* target = m_gl.MapBufferRange(GL_ARRAY_BUFFER, offset, bytes,
                                       GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) {
        std::memcpy(target, m_batch.data(), static_cast<size_t>(bytes));
        m_gl.UnmapBuffer(GL_ARRAY_BUFFER);
        m_gl.DrawArrays(GL_TRIANGLES, m_ringPosition, count);
        m_ringPosition += count;
    }
    m_batch.clear();
}

// Rewrites each primitive type as separate triangles, so that unrelated draws can share one GL
// call, and appends them to m_batch. GL is reached only when state has changed, the batch is full
// or this draw can be done more cheaply than the ones before.
bool GlDevice::DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const RenderVertex* vertices)
{
    const int count = VertexCountOf(type, primitiveCount);
    // One draw must fit into an empty batch: up to 5461 triangles, as 5461 * 3 = 16383.
    if (count <= 0 || !vertices || primitiveCount * 3 > kBatchVertices)
        return false;
    if (!Drawing())
        return true;
    // Matrices are applied here; any other change ends the batch before GL sees it.
    constexpr uint32_t kMatrixUniforms = kDirtyMvp | kDirtyTexMatrix0 | kDirtyTexMatrix1;
    if ((m_dirty & ~kMatrixUniforms) != 0 || !m_pretransformedDraw) {
        FlushBatch();
        if (!ApplyState(true))
            return false;
    }
    m_drewSincePresent = true;
    NoteDrawnTextures();
    if (static_cast<int>(m_batch.size()) + primitiveCount * 3 > kBatchVertices)
        FlushBatch();
    // Marks where this draw's vertices start, so they can be judged and taken out again apart from
    // the earlier ones.
    const size_t first = m_batch.size();
    switch (type) {
    case PrimitiveType::TriangleList:
        for (int i = 0; i < count; ++i)
            m_batch.push_back(Transformed(vertices[i]));
        break;
    case PrimitiveType::TriangleStrip:
        // Each run of three neighbours is a triangle: four vertices give 0 1 2 and 1 2 3. The
        // winding turns round on every second one, which does not matter with culling off.
        for (int i = 0; i < primitiveCount; ++i)
            for (int k = 0; k < 3; ++k)
                m_batch.push_back(Transformed(vertices[i + k]));
        break;
    case PrimitiveType::TriangleFan:
        // All triangles share the first vertex: four vertices give 0 1 2 and 0 2 3.
        for (int i = 0; i < primitiveCount; ++i) {
            m_batch.push_back(Transformed(vertices[0]));
            m_batch.push_back(Transformed(vertices[i + 1]));
            m_batch.push_back(Transformed(vertices[i + 2]));
        }
        break;
    }
    // The cheaper ways this draw allows; a change ends the batch before this draw's vertices.
    const int added = static_cast<int>(m_batch.size() - first);
    const BatchVertex* mine = m_batch.data() + first;
    const bool skipBlend = BlendChangesNothing(vertices, count);
    const bool nearest[kStageCount] = {SamplesTexelsOneToOne(0, mine, added), SamplesTexelsOneToOne(1, mine, added)};
    // Nothing drawn since the clear, and this draw hides all of it: the clear is not needed.
    if (m_clearPending && first == 0 && skipBlend && CoversThePictureOpaquely(mine, added))
        m_clearPending = false;
    // Comes after the decision about the clear, because the flush below would carry out a clear
    // that is still waiting.
    if (skipBlend != m_skipBlend || nearest[0] != m_nearest[0] || nearest[1] != m_nearest[1]) {
        // Copied out since the flush must draw the earlier vertices alone and then empties the
        // batch that mine points into.
        const std::vector<BatchVertex> held(mine, mine + added);
        m_batch.resize(first);
        FlushBatch();
        m_batch.insert(m_batch.end(), held.begin(), held.end());
        if (skipBlend != m_skipBlend) {
            m_skipBlend = skipBlend;
            // Goes to GL at once and not through a dirty bit, which would end the new batch at the
            // very next draw.
            ApplyBlend();
        }
        for (int stage = 0; stage < kStageCount; ++stage) {
            if (nearest[stage] != m_nearest[stage]) {
                m_nearest[stage] = nearest[stage];
                ApplySampler(stage);
            }
        }
    }
    return true;
}

// Returns null for a count that is not positive. The vertex array must be bound before the buffer
// and the attributes, as it records them. GL gets no storage yet; that comes with the first draw.
RenderVertexBuffer* GlDevice::CreateVertexBuffer(int vertexCount)
{
    if (vertexCount <= 0)
        return nullptr;
    auto* buffer = new GlVertexBuffer;
    buffer->vertexCount = vertexCount;
    buffer->shadow.resize(static_cast<size_t>(vertexCount));
    m_gl.GenVertexArrays(1, &buffer->vao);
    m_gl.BindVertexArray(buffer->vao);
    m_gl.GenBuffers(1, &buffer->name);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, buffer->name);
    SetUpAttributes();
    // The ring's vertex array is the one left bound between calls.
    m_gl.BindVertexArray(m_ringVao);
    ++m_liveVertexBuffers;
    return buffer;
}

// Gives out the memory copy and not a GL mapping, so it waits for nothing and earlier contents can
// still be read. The pointer holds until the buffer is released, since the copy never changes
// size.
RenderVertex* GlDevice::LockVertexBuffer(RenderVertexBuffer* buffer)
{
    return buffer ? static_cast<GlVertexBuffer*>(buffer)->shadow.data() : nullptr;
}

void GlDevice::UnlockVertexBuffer(RenderVertexBuffer* buffer)
{
    if (!buffer)
        return;
    // The whole buffer counts as changed, whatever was written; the next draw sends the leading
    // part it needs.
    static_cast<GlVertexBuffer*>(buffer)->uploaded = 0;
}

// Needs no flush: gathered draws carry their own vertices, and indexed draws have already gone to
// GL.
void GlDevice::ReleaseVertexBuffer(RenderVertexBuffer* buffer)
{
    if (!buffer)
        return;
    auto* gl = static_cast<GlVertexBuffer*>(buffer);
    m_gl.DeleteBuffers(1, &gl->name);
    m_gl.DeleteVertexArrays(1, &gl->vao);
    delete gl;
    --m_liveVertexBuffers;
}

// The buffer is not bound here, because an index binding is recorded in whichever vertex array is
// bound at the time; DrawIndexed binds it to the right one.
RenderIndexBuffer* GlDevice::CreateIndexBuffer(int indexCount)
{
    if (indexCount <= 0)
        return nullptr;
    auto* buffer = new GlIndexBuffer;
    buffer->indexCount = indexCount;
    buffer->shadow.resize(static_cast<size_t>(indexCount));
    m_gl.GenBuffers(1, &buffer->name);
    ++m_liveIndexBuffers;
    return buffer;
}

uint16_t* GlDevice::LockIndexBuffer(RenderIndexBuffer* buffer)
{
    return buffer ? static_cast<GlIndexBuffer*>(buffer)->shadow.data() : nullptr;
}

void GlDevice::UnlockIndexBuffer(RenderIndexBuffer* buffer)
{
    if (!buffer)
        return;
    static_cast<GlIndexBuffer*>(buffer)->uploaded = 0;
}

void GlDevice::ReleaseIndexBuffer(RenderIndexBuffer* buffer)
{
    if (!buffer)
        return;
    auto* gl = static_cast<GlIndexBuffer*>(buffer);
    m_gl.DeleteBuffers(1, &gl->name);
    delete gl;
    --m_liveIndexBuffers;
}

// Draws at once from the two buffers and leaves the matrices to the shader. The indices must lie
// between minVertex and minVertex + vertexCount - 1, which is the range promised to GL and the
// part of the vertices uploaded. Arguments that reach past either buffer return false.
bool GlDevice::DrawIndexed(RenderVertexBuffer* vertices, RenderIndexBuffer* indices, int minVertex, int vertexCount,
                           int startIndex, int primitiveCount)
{
    if (!vertices || !indices || primitiveCount <= 0 || startIndex < 0 || minVertex < 0 || vertexCount <= 0 ||
        minVertex + vertexCount > vertices->vertexCount || startIndex + primitiveCount * 3 > indices->indexCount)
        return false;
    if (!Drawing())
        return true;
    FlushBatch();
    // The shortcuts were judged for the vertices of an earlier draw from memory; these vertices
    // are not examined, so the plain blend and filters come back. The dirty bits make ApplyState
    // do it.
    if (m_skipBlend) {
        m_skipBlend = false;
        m_dirty |= kDirtyBlend;
    }
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (m_nearest[stage]) {
            m_nearest[stage] = false;
            m_dirty |= stage == 0 ? kDirtySampler0 : kDirtySampler1;
        }
    }
    if (!ApplyState(false))
        return false;
    m_drewSincePresent = true;
    NoteDrawnTextures();
    auto* glVertices = static_cast<GlVertexBuffer*>(vertices);
    auto* glIndices = static_cast<GlIndexBuffer*>(indices);
    m_gl.BindVertexArray(glVertices->vao);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, glVertices->name);
    UploadLeading(m_gl, GL_ARRAY_BUFFER, glVertices->shadow, minVertex + vertexCount, glVertices->uploaded);
    // Follows the bind of the vertex array, which keeps this binding as part of itself.
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, glIndices->name);
    UploadLeading(m_gl, GL_ELEMENT_ARRAY_BUFFER, glIndices->shadow, startIndex + primitiveCount * 3, glIndices->uploaded);
    // GL wants the last index itself, hence the - 1: minVertex 10 with 20 vertices is the range 10
    // to 29. The start is a byte offset, so startIndex 30 becomes 60.
    m_gl.DrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(minVertex), static_cast<GLuint>(minVertex + vertexCount - 1),
                           primitiveCount * 3, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * sizeof(uint16_t)));
    m_gl.BindVertexArray(m_ringVao);
    return true;
}

}  // namespace

// Returns null when the device cannot be set up, with the reason in error unless that is null; on
// success error is left alone. The surface's context must be current, and the surface must outlive
// the device.
std::unique_ptr<GlRenderDevice> CreateGlRenderDevice(IGlSurface& surface, bool gles, std::string* error)
{
    auto device = std::make_unique<GlDevice>(surface, gles);
    std::string reason;
    if (!device->Initialise(&reason)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return device;
}

// Finds the largest 4:3 rectangle that fits and centres it. A drawable of 1600 x 900 gives 1200 x
// 900 at x = 200, and one of 1000 x 1000 gives 1000 x 750 at y = 125. A size that is not positive
// returns the box as it is by default.
LetterboxRect ComputeLetterbox(int drawableWidth, int drawableHeight)
{
    LetterboxRect box;
    if (drawableWidth <= 0 || drawableHeight <= 0)
        return box;
    // Width-limited unless the drawable is wider than 4:3.
    if (static_cast<int64_t>(drawableWidth) * IRenderDevice::kHeight <=
        static_cast<int64_t>(drawableHeight) * IRenderDevice::kWidth) {
        box.width = drawableWidth;
        // Multiplied in 64 bits, so large sizes do not overflow, and rounded down: a width of 1001
        // gives 750, not 750.75.
        box.height = static_cast<int>(static_cast<int64_t>(drawableWidth) * IRenderDevice::kHeight / IRenderDevice::kWidth);
    } else {
        box.height = drawableHeight;
        box.width = static_cast<int>(static_cast<int64_t>(drawableHeight) * IRenderDevice::kWidth / IRenderDevice::kHeight);
    }
    box.x = (drawableWidth - box.width) / 2;
    box.y = (drawableHeight - box.height) / 2;
    return box;
}
