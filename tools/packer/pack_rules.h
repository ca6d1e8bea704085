#pragma once

// How the packer turns source files (UTF-8 text written by hand, or generated files) into the
// bytes the game reads.

#include <string>
#include <vector>

struct PackRules {
    // Patterns of slash paths relative to a source folder ("Gonfig/caption.txt",
    // "Gonfig/menu*.txt"), matched without regard to case; these become UTF-16LE with a BOM.
    struct Utf16Pattern {
        std::string pattern;
        bool withBom = true;
    };
    std::vector<Utf16Pattern> utf16Patterns;

    // Reads a manifest: one pattern a line, optionally followed by "nobom"; '#' starts a comment.
    bool LoadManifest(const std::string& path, std::string* error);
    // Null when the file is not stored as UTF-16.
    const Utf16Pattern* FindUtf16(const std::string& relativePath) const;
};

// 8-bit text files by extension: stored as Windows-1252.
bool IsNarrowTextFile(const std::string& relativePath);

// Converts a source file's bytes for the data file. False with a reason when the text holds a
// character its stored form cannot carry.
bool ConvertForPacking(const PackRules& rules, const std::string& relativePath, std::vector<uint8_t>* bytes,
    std::string* error);
