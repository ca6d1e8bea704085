/*
 * Reads whole files through an installed reader function if there is one, otherwise through
 * ReadDataFile.
 */
#include "particles/particle_data_file.h"

#include <cstdint>
#include <vector>

#include "data/storage_stream.h"

namespace {

ParticleFileReader& Reader()
{
    static ParticleFileReader reader;
    return reader;
}

} // namespace

bool ReadParticleDataFile(const std::string& name, std::string& bytes)
{
    // Emptied first, so that a failed ReadDataFile leaves no earlier content behind.
    bytes.clear();
    if (Reader())
        return Reader()(name, bytes);
    std::vector<uint8_t> data;
    if (!ReadDataFile(name, &data))
        return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

void SetParticleFileReader(ParticleFileReader reader)
{
    Reader() = std::move(reader);
}
