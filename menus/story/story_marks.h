#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// "Gonfig\story.txt": the number of story pictures N, then N lengths in pixels of text scroll.
// The marks are 0 and the running sums of the lengths: picture k belongs to the text between
// marks k and k + 1.
//
// An unreadable or negative count is 0 and one above 99 is 99 (the pictures have two-digit
// names); reading stops at the first length that is no whole number of 0 or more (or that would
// carry the sum past a 32-bit integer), so the marks may be fewer than the count says.
struct StoryMarks {
    static constexpr int kMaxPictures = 99;

    std::vector<int32_t> marks{0};

    int PictureCount() const { return static_cast<int>(marks.size()) - 1; }
};

StoryMarks ReadStoryMarks(std::istream& in);
// The file of the data file; a missing file gives no pictures.
StoryMarks LoadStoryMarks(const std::string& path);
