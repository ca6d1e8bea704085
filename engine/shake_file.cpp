/*
 * Copies the stream unformatted, so white space and line breaks survive.
 */
#include "engine/shake_file.h"

#include <iterator>

#include "data/str_stream.h"

std::string ReadShakeFile()
{
    CStrStream stream;
    if (!stream.Open("Gonfig\\drozh.txt"))
        return {};
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}
