// BMP files of rendered frames: written to look at a picture a test did not
// expect, and read back as the golden images the renderer's tests compare
// with. Frames with at most 256 colours are written with a colour table
// (8 bits a pixel), others with 24 bits a pixel; both read back.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/types.h"

// Writes width x height ARGB8888 pixels (stride in pixels) to path; false
// when the file cannot be written.
bool bmp_write(const std::string& path, const u32* pixels, int stride, int width, int height);

// Reads a BMP written by bmp_write into width x height opaque ARGB8888
// pixels, top line first; false when the file is missing or not such a BMP.
bool bmp_read(const std::string& path, std::vector<u32>* pixels, int* width, int* height);
