#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pictures as ARGB words (0xAARRGGBB, top row first) to and from PNG files: screenshots of the
// drawing area and reference pictures for tests.

// Writes width x height words (800 x 600 by default) as a PNG with alpha.
bool SavePng(const std::string& path, const std::vector<uint32_t>& argb, std::string* error = nullptr,
             int width = 800, int height = 600);

// Reads any PNG into ARGB words; width and height receive its size.
bool LoadPng(const std::string& path, std::vector<uint32_t>& argb, int& width, int& height,
             std::string* error = nullptr);
