// packer: the data file's command-line tool.
//
//   packer pack OUTPUT [--utf16 MANIFEST] [--storage NAME]... FOLDER...
//       packs the folders (merged, laid out like the data file) into the compound file OUTPUT
//   packer list FILE
//       lists the storages and streams of any compound file
//   packer extract FILE NAME [OUTPUT]
//       reads the stream NAME, spelt as list prints it ("Gonfig/caption.txt"; case does not
//       matter), to OUTPUT or stdout

#include "data/packed_file.h"
#include "data/text_codec.h"
#include "platform/compound_file.h"
#include "tools/packer/pack_tree.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr,
        "usage: packer pack OUTPUT [--utf16 MANIFEST] [--storage NAME]... FOLDER...\n"
        "       packer list FILE\n"
        "       packer extract FILE NAME [OUTPUT]\n");
    return 2;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "packer: %s\n", message.c_str());
    return 1;
}

int Pack(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage();
    std::string output = args[0];
    PackRules rules;
    std::vector<std::string> storages;
    std::vector<std::string> folders;
    std::string error;
    for (size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "--utf16" || args[i] == "--storage") && i + 1 == args.size())
            return Usage();
        if (args[i] == "--utf16") {
            if (!rules.LoadManifest(args[++i], &error))
                return Fail(error);
        } else if (args[i] == "--storage") {
            storages.push_back(args[++i]);
        } else {
            folders.push_back(args[i]);
        }
    }
    CompoundTreeNode root;
    if (!BuildPackTree(folders, storages, rules, &root, &error))
        return Fail(error);
    if (!WriteCompoundFile(output, root, &error))
        return Fail("cannot write " + output + ": " + error);
    return 0;
}

void ListStorage(const CCompoundEntry& storage, const std::string& prefix)
{
    for (int i = 0; i < storage.ChildCount(); ++i) {
        CCompoundEntry child = storage.Child(i);
        std::string path = prefix + child.Name();
        if (child.IsStorage()) {
            std::printf("d %12s %s\n", "", path.c_str());
            ListStorage(child, path + "/");
        } else {
            std::printf("f %12llu %s\n", static_cast<unsigned long long>(child.Size()), path.c_str());
        }
    }
}

int List(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage();
    std::string error;
    auto file = CCompoundFile::OpenPath(args[0], &error);
    if (file == nullptr)
        return Fail(args[0] + ": " + error);
    ListStorage(file->Root(), "");
    return 0;
}

// The child of storage named element: the exact name first, else the same name without regard
// to the case of ASCII letters (as the game finds its files).
CCompoundEntry FindChild(const CCompoundEntry& storage, const std::string& element)
{
    CCompoundEntry folded;
    for (int i = 0; i < storage.ChildCount(); ++i) {
        CCompoundEntry child = storage.Child(i);
        const std::string name = child.Name();
        if (name == element)
            return child;
        if (!folded.IsValid() && FoldElementName(name) == FoldElementName(element))
            folded = child;
    }
    return folded;
}

// NAME as list prints it: UTF-8, folders joined by "/" (a "\" also separates). Names are compared
// in UTF-8, so two names that the game's 8-bit names would both show as "?" stay apart. An
// argument that is no UTF-8 is taken as Windows-1252.
int Extract(const std::vector<std::string>& args)
{
    if (args.size() != 2 && args.size() != 3)
        return Usage();
    std::string error;
    auto file = CCompoundFile::OpenPath(args[0], &error);
    if (file == nullptr)
        return Fail(args[0] + ": " + error);
    const std::string name = IsValidUtf8(args[1]) ? args[1] : Utf16ToUtf8(Windows1252ToUtf16(args[1]));
    CCompoundEntry entry = file->Root();
    for (size_t start = 0; entry.IsValid();) {
        const size_t end = name.find_first_of("/\\", start);
        entry = FindChild(entry, name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<uint8_t> bytes;
    if (!entry.IsValid() || entry.IsStorage() || !entry.ReadAll(&bytes))
        return Fail("no stream \"" + args[1] + "\" in " + args[0]);
    if (args.size() == 3) {
        std::ofstream out(args[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return Fail("cannot write " + args[2]);
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        return Fail("cannot write to the standard output");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "pack")
        return Pack(args);
    if (command == "list")
        return List(args);
    if (command == "extract")
        return Extract(args);
    return Usage();
}
