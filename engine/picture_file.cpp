/*
 * Fetches a picture's raw bytes, dropping the buffer's former content first.
 */
#include "engine/picture_file.h"

#include "data/storage_stream.h"

bool ReadPictureFile(const std::string& name, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    return ReadDataFile(name, &bytes);
}
