#include "engine/shake_file.h"

std::string ReadShakeFile()
{
    // Read through the data file once it is linked in.
    return {};
}
