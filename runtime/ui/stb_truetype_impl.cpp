// The one translation unit that compiles the system's stb_truetype: font
// parsing, glyph outlines, kerning and the rasteriser for the font engine.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
