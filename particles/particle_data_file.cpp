#include "particles/particle_data_file.h"

// Until the data-file layer is linked nothing can be read.
bool ReadParticleDataFile(const std::string& /*name*/, std::string& bytes)
{
    bytes.clear();
    return false;
}
