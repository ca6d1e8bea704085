// Canvas pictures as GIF, through the generators' shared encoder.
#include "canvas.h"
#include "gif_encoder.h"

bool SaveGif(const Canvas& c, const std::string& path) {
    return WriteGif(c.ToRgba8(), c.Width(), c.Height(), path);
}
