/*
 * Reads the picture count and lengths and turns them into running sums: lengths 100 and 50 give
 * the marks 0, 100, 150, two pictures. Bad input is logged and shortens the list instead of
 * failing.
 */
#include "menus/story/story_marks.h"

#include <charconv>
#include <limits>

#include "data/str_stream.h"
#include "engine/log.h"

namespace {

// The next token as a whole number; false at the end of the text or for anything else.
bool ReadWhole(std::istream& in, int64_t* value)
{
    std::string token;
    if (!(in >> token))
        return false;
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, *value);
    return error == std::errc() && stop == end;
}

}  // namespace

StoryMarks ReadStoryMarks(std::istream& in)
{
    StoryMarks story;
    int64_t count = 0;
    if (!ReadWhole(in, &count) || count < 0) {
        Log("story.txt: no picture count");
        // Needed although the read failed: "12x" leaves 12 in count.
        count = 0;
    }
    if (count > StoryMarks::kMaxPictures) {
        Log("story.txt: %lld pictures, only %d kept", static_cast<long long>(count), StoryMarks::kMaxPictures);
        count = StoryMarks::kMaxPictures;
    }
    int64_t sum = 0;
    for (int64_t k = 0; k < count; ++k) {
        int64_t length = 0;
        // The limit is compared with what is left below the 32-bit maximum, so the sum is tested
        // before it grows and the later cast loses nothing.
        if (!ReadWhole(in, &length) || length < 0 || length > std::numeric_limits<int32_t>::max() - sum) {
            Log("story.txt: length %lld is missing or bad, %lld pictures kept", static_cast<long long>(k + 1),
                static_cast<long long>(k));
            break;
        }
        sum += length;
        story.marks.push_back(static_cast<int32_t>(sum));
    }
    return story;
}

StoryMarks LoadStoryMarks(const std::string& path)
{
    CStrStream file;
    if (!file.Open(path))
        Log("Can't open %s", path.c_str());
    // After a failed open the count cannot be read, which leaves the single mark 0.
    StoryMarks story = ReadStoryMarks(file);
    file.Close();
    return story;
}
