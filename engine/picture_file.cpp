#include "engine/picture_file.h"

bool ReadPictureFile(const std::string&, std::vector<uint8_t>& bytes)
{
    // Read through the data file once it is linked in.
    bytes.clear();
    return false;
}
