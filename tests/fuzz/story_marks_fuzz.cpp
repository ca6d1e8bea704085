// The story's marks reader on any text: at most 99 pictures, marks that never fall.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "menus/story/story_marks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const StoryMarks story = ReadStoryMarks(in);
    if (story.marks.empty() || story.marks[0] != 0 || story.PictureCount() > StoryMarks::kMaxPictures)
        __builtin_trap();
    for (size_t k = 1; k < story.marks.size(); ++k)
        if (story.marks[k] < story.marks[k - 1])
            __builtin_trap();
    return 0;
}
