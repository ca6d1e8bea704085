/*
 * Accepts the calls of a render device without drawing anything, and keeps what a test would want
 * to look at: a text log of calls, copies of the draws with the state they were made under, and
 * counters. The m_failures switches make chosen calls fail. Textures and buffers are handed out as
 * base pointers and cast back unchecked, so they must come from this device. The window at the end
 * hands out queued events and tells the device about mode changes.
 */
#include "platform/recording_render_device.h"

#include <algorithm>
#include <cstdio>

namespace {

// The serial identifies a texture in the log, where an address would differ from run to run.
struct RecordingTexture : RenderTexture {
    int serial = 0;
    std::vector<uint32_t> pixels;
    IRenderDevice::TextureRemake remake;
};

struct RecordingVertexBuffer : RenderVertexBuffer {
    std::vector<RenderVertex> data;
};

struct RecordingIndexBuffer : RenderIndexBuffer {
    std::vector<uint16_t> data;
    // The smallest and largest index of the range last drawn, kept until the buffer is locked
    // again: index buffers are filled once and drawn every frame.
    int rangeStart = -1;
    int rangeCount = 0;
    uint16_t lowest = 0;
    uint16_t highest = 0;

    // Expects a range that lies inside data; DrawIndexed checks that first. A single range is
    // remembered, so drawing two ranges of one buffer in turn scans them again each time.
    void FindRange(int start, int count)
    {
        // The initial rangeStart of -1 cannot match, as DrawIndexed refuses negative starts.
        if (start == rangeStart && count == rangeCount)
            return;
        // The limits start the wrong way round so that the first index replaces both: 5, 3, 9 ends
        // with 3 and 9.
        uint16_t lo = 0xFFFF, hi = 0;
        for (int i = start; i < start + count; ++i) {
            lo = std::min(lo, data[static_cast<size_t>(i)]);
            hi = std::max(hi, data[static_cast<size_t>(i)]);
        }
        rangeStart = start;
        rangeCount = count;
        lowest = lo;
        highest = hi;
    }
};

// Pads to eight digits, so 0xFF00 becomes "0000ff00" and colours line up in the log.
std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", value);
    return text;
}

// Writes the sixteen values row by row with spaces between. %g keeps six significant digits, so
// two matrices that differ by less can give the same text.
std::string MatrixText(const Matrix4& m)
{
    std::string text;
    char number[32];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            std::snprintf(number, sizeof(number), "%s%g", (r || c) ? " " : "", m.m[r][c]);
            text += number;
        }
    return text;
}

const char* TransformName(TransformKind kind)
{
    switch (kind) {
    case TransformKind::World: return "World";
    case TransformKind::View: return "View";
    case TransformKind::Projection: return "Projection";
    }
    return "?";
}

}  // namespace

RecordingRenderDevice::RecordingRenderDevice() : m_state(RenderStateBlock::Defaults()) {}

RecordingRenderDevice::~RecordingRenderDevice() = default;

void RecordingRenderDevice::Log(const char* text)
{
    if (m_logCalls)
        m_calls.emplace_back(text);
}

// Empties the records but leaves the device as it is: render state, bound textures, live object
// counts, the last clear colour and the counts of resets and storage drops all stay.
void RecordingRenderDevice::ClearRecords()
{
    m_draws.clear();
    m_calls.clear();
    m_drawCount = 0;
    m_presents = m_clears = m_beginScenes = m_endScenes = 0;
}

const RenderTexture* RecordingRenderDevice::boundTexture(int stage) const
{
    return RenderStateBlock::ValidStage(stage) ? m_bound[stage] : nullptr;
}

const std::vector<uint32_t>& RecordingRenderDevice::TexturePixels(const RenderTexture* texture)
{
    // Static, because the function returns a reference that must stay valid after it ends. The
    // reference to a real texture's pixels lasts until that texture is released.
    static const std::vector<uint32_t> kNone;
    return texture ? static_cast<const RecordingTexture*>(texture)->pixels : kNone;
}

// False when the texture is null, when it was made without a remake callback, or when the callback
// itself reports failure.
bool RecordingRenderDevice::RemakePixels(const RenderTexture* texture, std::vector<uint32_t>& argb)
{
    const auto* recorded = static_cast<const RecordingTexture*>(texture);
    return recorded && recorded->remake && recorded->remake(argb);
}

int RecordingRenderDevice::TextureSerial(const RenderTexture* texture)
{
    return texture ? static_cast<const RecordingTexture*>(texture)->serial : 0;
}

// Refused while the device is lost or a vertex or index buffer is still alive, so callers release
// those first; textures may stay. Success puts the state back to its defaults and unbinds the
// textures, so both have to be set again before drawing. The attempt is logged either way.
bool RecordingRenderDevice::Reset()
{
    Log("Reset");
    if (m_status == DeviceStatus::Lost || m_liveVertexBuffers > 0 || m_liveIndexBuffers > 0 ||
        m_failures.reset)
        return false;
    m_state = RenderStateBlock::Defaults();
    for (RenderTexture*& bound : m_bound)
        bound = nullptr;
    m_inScene = false;
    m_status = DeviceStatus::Ok;
    ++m_resets;
    return true;
}

// Scenes do not nest: a second call before EndScene returns false and is not counted.
bool RecordingRenderDevice::BeginScene()
{
    Log("BeginScene");
    if (!Drawing() || m_inScene)
        return false;
    m_inScene = true;
    ++m_beginScenes;
    return true;
}

void RecordingRenderDevice::EndScene()
{
    Log("EndScene");
    // Drawing() is not asked here, so a scene that was open when drawing stopped can still be
    // closed.
    if (!m_inScene)
        return;
    m_inScene = false;
    ++m_endScenes;
}

void RecordingRenderDevice::Clear(uint32_t argb)
{
    Log([&] { return "Clear " + Hex(argb); });
    if (!Drawing())
        return;
    ++m_clears;
    m_lastClear = argb;
}

void RecordingRenderDevice::Present()
{
    Log("Present");
    if (Drawing())
        ++m_presents;
}

bool RecordingRenderDevice::ReadPixels(std::vector<uint32_t>& argb)
{
    // Nothing is drawn: the picture is the last clear colour on an opaque back buffer.
    argb.assign(static_cast<size_t>(kWidth) * kHeight, m_lastClear | 0xFF000000u);
    // The picture is filled in even when this returns false. A last clear of 0x00102030 reads back
    // as 0xFF102030.
    return Drawing();
}

RenderTexture* RecordingRenderDevice::CreateTexture(int width, int height, int levels, const uint32_t* argb)
{
    Log([&] {
        return "CreateTexture " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(levels);
    });
    if (m_failures.createTexture || width <= 0 || height <= 0 || levels < 0 || !argb)
        return nullptr;
    auto* texture = new RecordingTexture;
    texture->width = width;
    texture->height = height;
    // With levels 0 the caller supplies the top level alone and asks for a full chain: the texture
    // reports the full level count, but pixels holds just the data that was given.
    const int given = levels == 0 ? 1 : levels;
    texture->levels = levels == 0 ? FullMipChainLevels(width, height) : levels;
    texture->pixels.assign(argb, argb + MipChainWords(width, height, given));
    texture->serial = m_nextSerial++;
    ++m_liveTextures;
    return texture;
}

RenderTexture* RecordingRenderDevice::CreateRemakableTexture(int width, int height, int levels, const uint32_t* argb,
                                                             TextureRemake remake)
{
    // Goes through CreateTexture, so it shares that function's log line, checks and forced
    // failure; on failure the callback is discarded.
    auto* texture = static_cast<RecordingTexture*>(CreateTexture(width, height, levels, argb));
    if (texture)
        texture->remake = std::move(remake);
    return texture;
}

// Logs and counts the request and nothing more; the texture keeps its pixels and remains usable.
void RecordingRenderDevice::DropTextureStorage(RenderTexture* texture)
{
    Log([&] { return "DropTextureStorage #" + std::to_string(TextureSerial(texture)); });
    ++m_storageDrops;
}

void RecordingRenderDevice::ReleaseTexture(RenderTexture* texture)
{
    if (!texture)
        return;
    Log([&] { return "ReleaseTexture #" + std::to_string(TextureSerial(texture)); });
    // Unbinds the texture wherever it is set, or later draws would record a dangling pointer.
    // Draws recorded earlier still hold the old address, which may be compared but not followed.
    for (RenderTexture*& bound : m_bound)
        if (bound == texture)
            bound = nullptr;
    delete static_cast<RecordingTexture*>(texture);
    --m_liveTextures;
}

void RecordingRenderDevice::SetRenderState(RenderState state, uint32_t value)
{
    if (!RenderStateBlock::Valid(state))
        return;
    // Logged even when the value does not change, so redundant calls show up. A call with an
    // invalid state returns above and leaves no trace in the log.
    Log([&] { return std::string("SetRenderState ") + RenderStateName(state) + " " + std::to_string(value); });
    m_state.render[static_cast<int>(state)] = value;
}

// An invalid state reads as 0, which cannot be told from a state that really is 0.
uint32_t RecordingRenderDevice::GetRenderState(RenderState state) const
{
    return RenderStateBlock::Valid(state) ? m_state.Get(state) : 0;
}

void RecordingRenderDevice::SetTextureStageState(int stage, StageState state, uint32_t value)
{
    if (!RenderStateBlock::ValidStage(stage) || !RenderStateBlock::Valid(state))
        return;
    Log([&] {
        return "SetTextureStageState " + std::to_string(stage) + " " + StageStateName(state) + " " +
               std::to_string(value);
    });
    m_state.stages[stage].values[static_cast<int>(state)] = value;
}

uint32_t RecordingRenderDevice::GetTextureStageState(int stage, StageState state) const
{
    if (!RenderStateBlock::ValidStage(stage) || !RenderStateBlock::Valid(state))
        return 0;
    return m_state.Get(stage, state);
}

void RecordingRenderDevice::SetTexture(int stage, RenderTexture* texture)
{
    if (!RenderStateBlock::ValidStage(stage))
        return;
    Log([&] { return "SetTexture " + std::to_string(stage) + " #" + std::to_string(TextureSerial(texture)); });
    // Keeps the bare pointer and takes no ownership. Null unbinds the stage and is logged as #0.
    m_bound[stage] = texture;
}

void RecordingRenderDevice::SetTransform(TransformKind kind, const Matrix4& matrix)
{
    Log([&] { return std::string("SetTransform ") + TransformName(kind) + " " + MatrixText(matrix); });
    m_state.Transform(kind) = matrix;
}

Matrix4 RecordingRenderDevice::GetTransform(TransformKind kind) const
{
    return m_state.Transform(kind);
}

void RecordingRenderDevice::SetTextureTransform(int stage, const Matrix4& matrix)
{
    if (!RenderStateBlock::ValidStage(stage))
        return;
    Log([&] { return "SetTextureTransform " + std::to_string(stage) + " " + MatrixText(matrix); });
    m_state.stages[stage].textureTransform = matrix;
}

Matrix4 RecordingRenderDevice::GetTextureTransform(int stage) const
{
    return RenderStateBlock::ValidStage(stage) ? m_state.stages[stage].textureTransform : Matrix4::Identity();
}

// Copies the whole state block, so changes made after a draw do not alter its record.
void RecordingRenderDevice::FillDrawState(RecordedDraw& draw) const
{
    draw.state = m_state;
    for (int stage = 0; stage < kStageCount; ++stage)
        draw.textures[stage] = m_bound[stage];
}

bool RecordingRenderDevice::DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const RenderVertex* vertices)
{
    Log([&] {
        return std::string("DrawPrimitiveUP ") + PrimitiveTypeName(type) + " " + std::to_string(primitiveCount);
    });
    // Bad arguments and forced failures return false, while a valid draw at a time when Drawing()
    // is false returns true and leaves no record.
    if (m_failures.draw || primitiveCount <= 0 || !vertices)
        return false;
    if (!Drawing())
        return true;
    ++m_drawCount;
    // With recording off the draw still counts, but its vertices and state are not copied.
    if (!m_recordDraws)
        return true;
    RecordedDraw draw;
    draw.source = RecordedDraw::Source::Memory;
    draw.type = type;
    draw.primitiveCount = primitiveCount;
    draw.vertices.assign(vertices, vertices + VertexCountOf(type, primitiveCount));
    FillDrawState(draw);
    m_draws.push_back(std::move(draw));
    return true;
}

RenderVertexBuffer* RecordingRenderDevice::CreateVertexBuffer(int vertexCount)
{
    Log([&] { return "CreateVertexBuffer " + std::to_string(vertexCount); });
    if (m_failures.createVertexBuffer || vertexCount <= 0)
        return nullptr;
    auto* buffer = new RecordingVertexBuffer;
    buffer->vertexCount = vertexCount;
    buffer->data.resize(static_cast<size_t>(vertexCount));
    ++m_liveVertexBuffers;
    return buffer;
}

// Hands out the buffer's own storage, which is why unlocking has nothing to do. The pointer is
// good until the buffer is released.
RenderVertex* RecordingRenderDevice::LockVertexBuffer(RenderVertexBuffer* buffer)
{
    if (!buffer || m_failures.lockVertexBuffer)
        return nullptr;
    return static_cast<RecordingVertexBuffer*>(buffer)->data.data();
}

void RecordingRenderDevice::UnlockVertexBuffer(RenderVertexBuffer*) {}

void RecordingRenderDevice::ReleaseVertexBuffer(RenderVertexBuffer* buffer)
{
    if (!buffer)
        return;
    Log("ReleaseVertexBuffer");
    delete static_cast<RecordingVertexBuffer*>(buffer);
    --m_liveVertexBuffers;
}

RenderIndexBuffer* RecordingRenderDevice::CreateIndexBuffer(int indexCount)
{
    Log([&] { return "CreateIndexBuffer " + std::to_string(indexCount); });
    if (m_failures.createIndexBuffer || indexCount <= 0)
        return nullptr;
    auto* buffer = new RecordingIndexBuffer;
    buffer->indexCount = indexCount;
    buffer->data.resize(static_cast<size_t>(indexCount));
    ++m_liveIndexBuffers;
    return buffer;
}

uint16_t* RecordingRenderDevice::LockIndexBuffer(RenderIndexBuffer* buffer)
{
    if (!buffer || m_failures.lockIndexBuffer)
        return nullptr;
    auto* indices = static_cast<RecordingIndexBuffer*>(buffer);
    // The caller may now rewrite the indices, so the remembered range is forgotten. Writing
    // through an old pointer without locking again would leave DrawIndexed checking against
    // outdated limits.
    indices->rangeStart = -1;
    return indices->data.data();
}

void RecordingRenderDevice::UnlockIndexBuffer(RenderIndexBuffer*) {}

void RecordingRenderDevice::ReleaseIndexBuffer(RenderIndexBuffer* buffer)
{
    if (!buffer)
        return;
    Log("ReleaseIndexBuffer");
    delete static_cast<RecordingIndexBuffer*>(buffer);
    --m_liveIndexBuffers;
}

// Draws triangle lists, three indices to a primitive. All arguments are checked before Drawing()
// is asked, so a bad call fails even at a time when nothing would be drawn.
bool RecordingRenderDevice::DrawIndexed(RenderVertexBuffer* vertices, RenderIndexBuffer* indices, int minVertex,
                                        int vertexCount, int startIndex, int primitiveCount)
{
    Log([&] {
        return "DrawIndexed " + std::to_string(minVertex) + " " + std::to_string(vertexCount) + " " +
               std::to_string(startIndex) + " " + std::to_string(primitiveCount);
    });
    if (m_failures.draw || !vertices || !indices || primitiveCount <= 0 || startIndex < 0 || minVertex < 0 ||
        vertexCount <= 0 || minVertex + vertexCount > vertices->vertexCount ||
        startIndex + primitiveCount * 3 > indices->indexCount)
        return false;
    const auto& vertexData = static_cast<RecordingVertexBuffer*>(vertices)->data;
    auto* indexBuffer = static_cast<RecordingIndexBuffer*>(indices);
    indexBuffer->FindRange(startIndex, primitiveCount * 3);
    // Indices must stay within the announced vertices: minVertex 4 with vertexCount 8 allows 4 to
    // 11. With the check above, this also keeps the copy below inside the vertex buffer.
    if (indexBuffer->lowest < minVertex || indexBuffer->highest >= minVertex + vertexCount)
        return false;
    const auto& indexData = indexBuffer->data;
    const auto first = indexData.begin() + startIndex;
    const auto last = first + primitiveCount * 3;
    if (!Drawing())
        return true;
    ++m_drawCount;
    if (!m_recordDraws)
        return true;
    RecordedDraw draw;
    draw.source = RecordedDraw::Source::Indexed;
    draw.type = PrimitiveType::TriangleList;
    draw.primitiveCount = primitiveCount;
    draw.minVertex = minVertex;
    draw.vertexCount = vertexCount;
    draw.startIndex = startIndex;
    draw.indices.assign(first, last);
    draw.vertices.reserve(draw.indices.size());
    // Stores one vertex for each index, so vertices[i] belongs to indices[i]. A quad of two
    // triangles is recorded with six vertices, though the buffer may hold four.
    for (uint16_t index : draw.indices)
        draw.vertices.push_back(vertexData[index]);
    FillDrawState(draw);
    m_draws.push_back(std::move(draw));
    return true;
}

// Gives the oldest event first; when the queue is empty, event is left untouched.
bool RecordingWindow::PollEvent(WindowEvent& event)
{
    if (m_events.empty())
        return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    return true;
}

bool RecordingWindow::SetFullscreen(bool fullscreen)
{
    // Asking for the current mode succeeds without disturbing the device; a real change goes on to
    // SimulateModeChange.
    if (fullscreen == m_fullscreen)
        return true;
    m_fullscreen = fullscreen;
    m_device.SimulateModeChange();
    return true;
}
