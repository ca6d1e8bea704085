/*
 * Reads compound files through libgsf and writes new ones from a tree in memory. Both ways of
 * opening turn their source into a libgsf input, and OpenFromInput checks it and wraps it in the
 * root handle; each child handle then holds its parent, so elements stay usable after the
 * CCompoundFile is gone. Writing checks the whole tree, builds the complete image in memory, puts
 * it in a temporary file beside the target and renames that over it. The order of those steps is
 * what keeps the old file intact when one of them fails.
 */
#include "platform/compound_file.h"

#include <dirent.h>

#include <gsf/gsf.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fd_write.h"
#include "platform/regular_file.h"

// One libgsf input (the root infile or a child) plus what must outlive it: its parent and, for
// files opened from memory, the bytes libgsf reads from without copying.
struct CompoundHandle {
    // An owned reference, released by the destructor.
    GsfInput* input = nullptr;
    std::shared_ptr<CompoundHandle> parent;
    std::shared_ptr<std::vector<uint8_t>> memory;

    ~CompoundHandle()
    {
        // The destructor body runs before the members are destroyed, so the input goes while its
        // parent and the bytes it reads from still exist.
        if (input != nullptr)
            g_object_unref(input);
    }
};

namespace {

// Takes over the GError and frees it, so the caller must not touch it afterwards. The text is
// copied out first because it belongs to the error.
std::string TakeError(GError* gerror, const char* fallback)
{
    std::string message = gerror != nullptr && gerror->message != nullptr ? gerror->message : fallback;
    if (gerror != nullptr)
        g_error_free(gerror);
    return message;
}

void SetError(std::string* error, std::string message)
{
    if (error != nullptr)
        *error = std::move(message);
}

// Being an infile is not enough to be a storage: libgsf gives the streams of such a file the same
// class and reports -1 children for them. An empty storage reports 0 and still counts as one.
GsfInfile* AsStorage(const CompoundHandle& handle)
{
    if (!GSF_IS_INFILE(handle.input))
        return nullptr;
    GsfInfile* infile = GSF_INFILE(handle.input);
    return gsf_infile_num_children(infile) >= 0 ? infile : nullptr;
}

std::shared_ptr<CompoundHandle> OpenFromInput(GsfInput* source, std::shared_ptr<std::vector<uint8_t>> memory,
    std::string* error);

}  // namespace

std::string CCompoundEntry::Name() const
{
    // Only the root has no parent, and that is how it is told apart here.
    if (m_handle == nullptr || m_handle->parent == nullptr)
        return std::string();
    const char* name = gsf_input_name(m_handle->input);
    return name != nullptr ? name : "";
}

std::u16string CCompoundEntry::WideName() const
{
    std::string utf8 = Name();
    glong count = 0;
    gunichar2* wide = g_utf8_to_utf16(utf8.c_str(), static_cast<glong>(utf8.size()), nullptr, &count, nullptr);
    // A name that is not valid UTF-8 cannot be converted and gives an empty result.
    if (wide == nullptr)
        return std::u16string();
    // The count is in UTF-16 units without the terminator, so a character beyond the basic plane
    // adds two.
    std::u16string result(reinterpret_cast<const char16_t*>(wide), static_cast<size_t>(count));
    g_free(wide);
    return result;
}

bool CCompoundEntry::IsStorage() const
{
    return m_handle != nullptr && AsStorage(*m_handle) != nullptr;
}

int CCompoundEntry::ChildCount() const
{
    GsfInfile* storage = m_handle != nullptr ? AsStorage(*m_handle) : nullptr;
    return storage != nullptr ? gsf_infile_num_children(storage) : 0;
}

CCompoundEntry CCompoundEntry::Child(int index) const
{
    GsfInfile* storage = m_handle != nullptr ? AsStorage(*m_handle) : nullptr;
    if (storage == nullptr || index < 0 || index >= gsf_infile_num_children(storage))
        return CCompoundEntry();
    // libgsf returns a new reference, which the handle below takes over and later releases.
    GsfInput* child = gsf_infile_child_by_index(storage, index);
    if (child == nullptr)
        return CCompoundEntry();
    auto handle = std::make_shared<CompoundHandle>();
    handle->input = child;
    // Holding the parent keeps the whole chain up to the root alive, and with it the source; the
    // memory image is shared in the same way.
    handle->parent = m_handle;
    handle->memory = m_handle->memory;
    return CCompoundEntry(std::move(handle));
}

uint64_t CCompoundEntry::Size() const
{
    if (m_handle == nullptr || IsStorage())
        return 0;
    gsf_off_t size = gsf_input_size(m_handle->input);
    // A negative size from libgsf counts as empty, so the cast can never turn it into a huge
    // number.
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

// Always starts at the beginning of the stream, whatever was read before. On failure the buffer is
// left empty, never half filled; an empty stream succeeds with no bytes. The read moves the
// position of the shared libgsf input, so copies of one element are not independent readers.
bool CCompoundEntry::ReadAll(std::vector<uint8_t>* bytes) const
{
    bytes->clear();
    if (m_handle == nullptr || IsStorage())
        return false;
    GsfInput* input = m_handle->input;
    if (gsf_input_seek(input, 0, G_SEEK_SET))  // libgsf returns TRUE on failure
        return false;
    // The buffer grows with what was really read, so a damaged file that claims a huge size fails
    // at its end instead of asking for all that memory up front.
    const uint64_t size = Size();
    const size_t chunk = size_t(1) << 20;
    // Reserves at most 64 MiB ahead. A stream of 2.5 MiB is then read in pieces of 1, 1 and 0.5
    // MiB.
    bytes->reserve(static_cast<size_t>(std::min<uint64_t>(size, 64 * chunk)));
    for (uint64_t done = 0; done < size;) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(chunk, size - done));
        bytes->resize(static_cast<size_t>(done) + n);
        if (gsf_input_read(input, n, bytes->data() + done) == nullptr) {
            bytes->clear();
            return false;
        }
        done += n;
    }
    return true;
}

namespace {

// Starts from the last byte, which is the most significant: 34 12 gives 0x1234. The result has
// room for four bytes at most.
uint32_t LittleEndian(const guint8* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// The format gives the root entry no siblings. libgsf still walks those of a damaged file, with
// no parent to hold them, and never frees them; such a file is refused before libgsf reads it.
bool RootEntryHasSiblings(GsfInput* source)
{
    constexpr uint32_t kNoStream = 0xFFFFFFFFu;
    bool siblings = false;
    // With a null buffer libgsf returns a pointer to its own storage, which lasts only until the
    // next read. Both header fields are therefore taken out before the root entry is read.
    const guint8* header = gsf_input_seek(source, 0, G_SEEK_SET) ? nullptr : gsf_input_read(source, 0x34, nullptr);
    if (header != nullptr) {
        const uint32_t shift = LittleEndian(header + 0x1E, 2);
        const uint32_t firstDirectorySector = LittleEndian(header + 0x30, 4);
        // Sectors of 512 or 4096 bytes are looked into; any other header counts as having no
        // siblings here, and the verdict on it is left to libgsf.
        if ((shift == 9 || shift == 12) && firstDirectorySector < 0xFFFFFFFAu) {
            // The header takes up the place of one sector, hence the + 1: with a shift of 9,
            // sector 0 starts at byte 512 and sector 2 at 1536. Widening before the shift keeps
            // high sector numbers from overflowing 32 bits.
            const gsf_off_t entry = (static_cast<gsf_off_t>(firstDirectorySector) + 1) << shift;
            // The end of the entry is compared with the file size first, so a truncated file leads
            // to no read past its end.
            const guint8* root = entry + 0x4C <= gsf_input_size(source) && !gsf_input_seek(source, entry, G_SEEK_SET)
                                     ? gsf_input_read(source, 0x4C, nullptr)
                                     : nullptr;
            siblings = root != nullptr &&
                       (LittleEndian(root + 0x44, 4) != kNoStream || LittleEndian(root + 0x48, 4) != kNoStream);
        }
    }
    // Rewinds in every case, since the reads above moved the position and the source is handed on
    // to libgsf next.
    gsf_input_seek(source, 0, G_SEEK_SET);
    return siblings;
}

// Uses up the caller's reference to source on success and on failure alike, so callers must not
// release it themselves. The memory is null for a file opened by path.
std::shared_ptr<CompoundHandle> OpenFromInput(GsfInput* source, std::shared_ptr<std::vector<uint8_t>> memory,
    std::string* error)
{
    if (RootEntryHasSiblings(source)) {
        g_object_unref(source);
        SetError(error, "not a compound file: its root entry has siblings");
        return nullptr;
    }
    GError* gerror = nullptr;
    GsfInfile* infile = gsf_infile_msole_new(source, &gerror);
    // The new infile keeps what it needs of the source by itself, so our reference goes whether or
    // not the opening worked.
    g_object_unref(source);
    if (infile == nullptr) {
        SetError(error, "not a compound file: " + TakeError(gerror, "unknown format"));
        return nullptr;
    }
    if (gerror != nullptr)
        g_error_free(gerror);
    auto handle = std::make_shared<CompoundHandle>();
    handle->input = GSF_INPUT(infile);
    // From here the handle keeps the bytes alive; on the failing paths they are freed on return,
    // after the source is released.
    handle->memory = std::move(memory);
    return handle;
}

}  // namespace

// Passes a null root through, so the open functions can chain to it without a check; the reason is
// already in *error by then.
std::unique_ptr<CCompoundFile> CCompoundFile::FromRoot(std::shared_ptr<CompoundHandle> root)
{
    if (root == nullptr)
        return nullptr;
    return std::unique_ptr<CCompoundFile>(new CCompoundFile(CCompoundEntry(std::move(root))));
}

std::unique_ptr<CCompoundFile> CCompoundFile::OpenPath(const std::string& path, std::string* error,
    FileOpenProblem* problem)
{
    RegularFileOpen opened = OpenRegularFile(path);
    // Filled in on success as well, so the caller never sees a stale value.
    if (problem != nullptr)
        *problem = opened.problem;
    if (opened.fd < 0) {
        SetError(error, opened.reason);
        return nullptr;
    }
    // On success the descriptor belongs to the stream, and closing the stream closes it too.
    FILE* stream = fdopen(opened.fd, "rb");
    if (stream == nullptr) {
        close(opened.fd);
        SetError(error, std::strerror(errno));
        return nullptr;
    }
    // libgsf takes the stream and closes it with its input.
    GsfInput* source = gsf_input_stdio_new_FILE(path.c_str(), stream, FALSE);
    if (source == nullptr) {
        std::fclose(stream);
        SetError(error, "cannot open the file");
        return nullptr;
    }
    return FromRoot(OpenFromInput(source, nullptr, error));
}

std::unique_ptr<CCompoundFile> CCompoundFile::OpenMemory(std::vector<uint8_t> bytes, std::string* error)
{
    // The bytes move into a shared vector before their address is taken: handles can then share
    // ownership while the buffer stays where it is.
    auto memory = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    // An empty vector may have a null data pointer, so libgsf gets the address of this byte with a
    // size of 0. It is static because the input keeps the pointer.
    static const uint8_t kNothing = 0;
    const uint8_t* data = memory->empty() ? &kNothing : memory->data();
    GsfInput* source = gsf_input_memory_new(data, static_cast<gsf_off_t>(memory->size()), FALSE);
    if (source == nullptr) {
        SetError(error, "cannot read the memory image");
        return nullptr;
    }
    // Moving the shared pointer does not move the bytes, so the address given to libgsf stays
    // good.
    return FromRoot(OpenFromInput(source, std::move(memory), error));
}

// ---- Writing ----

CompoundTreeNode CompoundTreeNode::Storage(std::string name)
{
    CompoundTreeNode node;
    node.name = std::move(name);
    node.isStorage = true;
    return node;
}

CompoundTreeNode CompoundTreeNode::Stream(std::string name, std::vector<uint8_t> bytes)
{
    CompoundTreeNode node;
    node.name = std::move(name);
    node.bytes = std::move(bytes);
    return node;
}

// The pointer leads into the children vector and is good only until that vector grows or shrinks.
// With equal names the first one is returned.
CompoundTreeNode* CompoundTreeNode::FindChild(const std::string& childName)
{
    for (CompoundTreeNode& child : children) {
        if (child.name == childName)
            return &child;
    }
    return nullptr;
}

std::string CompoundNameProblem(const std::string& utf8Name)
{
    if (utf8Name.empty())
        return "the name is empty";
    // Comes before the conversion below, which needs valid text. With an explicit length, a zero
    // byte inside the name is refused too.
    if (!g_utf8_validate(utf8Name.c_str(), static_cast<gssize>(utf8Name.size()), nullptr))
        return "the name \"" + utf8Name + "\" is not valid UTF-8";
    for (char reserved : {'\\', '/', ':', '!'}) {
        if (utf8Name.find(reserved) != std::string::npos)
            return std::string("the name \"") + utf8Name + "\" holds '" + reserved + "', which compound files reserve";
    }
    // The limit is on UTF-16 units, not on characters or bytes: 16 emoji outside the basic plane
    // make 32 units and are refused, while 31 accented letters of two bytes each pass.
    glong units = 0;
    gunichar2* wide = g_utf8_to_utf16(utf8Name.c_str(), static_cast<glong>(utf8Name.size()), nullptr, &units, nullptr);
    g_free(wide);
    if (units > 31)
        return "the name \"" + utf8Name + "\" has " + std::to_string(units) +
               " UTF-16 characters; compound files hold at most 31";
    return std::string();
}

namespace {

// Gives the form used to compare names without case: "Score" and "SCORE" both become "SCORE". The
// stored name keeps its own spelling.
std::string FoldedName(const std::string& utf8Name)
{
    gchar* upper = g_utf8_strup(utf8Name.c_str(), static_cast<gssize>(utf8Name.size()));
    std::string result = upper != nullptr ? upper : utf8Name;
    g_free(upper);
    return result;
}

// Checks every name before anything is written, so that a bad tree never yields half a file.
bool CheckTree(const CompoundTreeNode& storage, const std::string& where, std::string* error)
{
    // One set per call, so the same name may appear in two different storages.
    std::set<std::string> seen;
    for (const CompoundTreeNode& child : storage.children) {
        std::string problem = CompoundNameProblem(child.name);
        if (!problem.empty()) {
            SetError(error, where + problem);
            return false;
        }
        if (!seen.insert(FoldedName(child.name)).second) {
            SetError(error, where + "the name \"" + child.name + "\" appears twice (names ignore case)");
            return false;
        }
        if (!child.isStorage && !child.children.empty()) {
            SetError(error, where + "the stream \"" + child.name + "\" has children");
            return false;
        }
        // The prefix grows on the way down, so an error deep in the tree names its place, as in
        // "levels/first/".
        if (child.isStorage && !CheckTree(child, where + child.name + "/", error))
            return false;
    }
    return true;
}

// Writes depth first: a child storage is filled and closed before its next sibling is created.
// Expects a tree that CheckTree has passed, and stops at the first failure.
bool WriteChildren(GsfOutfile* parent, const CompoundTreeNode& storage, std::string* error)
{
    for (const CompoundTreeNode& child : storage.children) {
        GsfOutput* output = gsf_outfile_new_child(parent, child.name.c_str(), child.isStorage ? TRUE : FALSE);
        if (output == nullptr) {
            SetError(error, "cannot create \"" + child.name + "\"");
            return false;
        }
        // A failure is only noted here, because the output must still be closed and released
        // below.
        bool ok = true;
        if (child.isStorage)
            ok = WriteChildren(GSF_OUTFILE(output), child, error);
        else if (!child.bytes.empty() && !gsf_output_write(output, child.bytes.size(), child.bytes.data())) {
            SetError(error, "cannot write the stream \"" + child.name + "\"");
            ok = false;
        }
        // Each stream is complete before the next starts: libgsf truncates interleaved big streams.
        if (!gsf_output_close(output) && ok) {
            // Reported only when nothing failed before, so the first reason is the one the caller
            // sees.
            SetError(error, "cannot finish \"" + child.name + "\"");
            ok = false;
        }
        g_object_unref(output);
        if (!ok)
            return false;
    }
    return true;
}

// "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x".
std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// "<target>.saving-XXXXXX", made with its final mode (less the umask) so that the process's umask
// is never touched while other threads may be creating files.
int CreateTemporaryBeside(const std::string& target, mode_t mode, std::string* temp)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // The range includes both ends and sizeof counts the terminating zero: 62 letters make a size
    // of 63, so the last index is 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = target + kCompoundTemporaryTag;
        for (int i = 0; i < 6; ++i)
            temp->push_back(kLetters[pick(random)]);
        // O_EXCL makes the call fail on a name that exists, so no other file is opened or cut
        // short. Only that failure draws new letters; any other one, such as a missing folder, is
        // returned at once with its errno.
        const int fd = open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The rename is an entry in the folder, so the folder must be flushed for it to survive a power
// cut. Failures are ignored, as the new file is already in place.
void SyncFolder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool WriteCompoundToMemory(const CompoundTreeNode& root, std::vector<uint8_t>* image, std::string* error)
{
    image->clear();
    // A refused tree leaves the image empty.
    if (!CheckTree(root, "", error))
        return false;
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* outfile = gsf_outfile_msole_new(sink);
    if (outfile == nullptr) {
        g_object_unref(sink);
        SetError(error, "cannot start a compound file");
        return false;
    }
    bool ok = WriteChildren(outfile, root, error);
    // Closing is part of the writing, since libgsf completes the file's own tables then; the sink
    // holds no finished image before this.
    if (!gsf_output_close(GSF_OUTPUT(outfile)) && ok) {
        SetError(error, "cannot finish the compound file");
        ok = false;
    }
    g_object_unref(outfile);
    if (ok) {
        // The bytes belong to the sink, so they are copied out before it is released.
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        gsf_off_t size = gsf_output_size(sink);
        if (bytes != nullptr && size > 0)
            image->assign(bytes, bytes + size);
        else {
            SetError(error, "the compound file came out empty");
            ok = false;
        }
    }
    if (!gsf_output_is_closed(sink))
        gsf_output_close(sink);
    g_object_unref(sink);
    return ok;
}

void RemoveCompoundLeftovers(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const size_t slash = path.find_last_of('/');
    // For "/s/a.dat" the prefix is "a.dat.saving-". "a.dat.saving-Ab3xYz" is deleted, while
    // "a.dat.saving-old" stays because exactly six characters must follow.
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + kCompoundTemporaryTag;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            unlink((folder + "/" + name).c_str());
    }
    closedir(dir);
}

bool WriteCompoundFile(const std::string& path, const CompoundTreeNode& root, std::string* error,
    unsigned fileMode)
{
    std::vector<uint8_t> image;
    if (!WriteCompoundToMemory(root, &image, error))
        return false;
    std::string temp;
    // The same folder means the same file system, which rename needs to replace the target in one
    // step. The mask lets only permission bits through.
    int fd = CreateTemporaryBeside(path, static_cast<mode_t>(fileMode) & 0777, &temp);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file next to " + path + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    bool written = WriteFully(fd, image.data(), image.size()) && fsync(fd) == 0;
    // Kept because close and unlink below may overwrite errno.
    int savedErrno = errno;
    // Closing can still report a write error, which counts only if nothing failed earlier.
    if (close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        unlink(temp.c_str());
        SetError(error, "cannot write " + temp + ": " + std::strerror(savedErrno));
        return false;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        unlink(temp.c_str());
        SetError(error, "cannot replace " + path + ": " + std::strerror(savedErrno));
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}
