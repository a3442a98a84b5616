// UTF-8 decoding of the engine's strings: one-, two- and three-byte forms
// (the Basic Multilingual Plane). A lead byte without the continuation
// bytes it needs, and a continuation byte on its own, stand for
// themselves, so malformed text still shows something and never reads past
// the terminating zero.
#include "runtime/ui/hdtext.h"

static bool continuation(u8 b) { return (b & 0xC0) == 0x80; }

s32 hdtext_utf8_next(const char** p) {
  const u8* s = (const u8*)*p;
  u8 b0 = s[0];
  if (b0 < 0xC0 || !continuation(s[1])) {
    *p += 1;
    return b0;
  }
  if (b0 <= 0xDF) {
    *p += 2;
    return (s32)((b0 & 0x1F) << 6 | (s[1] & 0x3F));
  }
  if (!continuation(s[2])) {
    *p += 1;
    return b0;
  }
  *p += 3;
  return (s32)((b0 & 0x0F) << 12 | (s[1] & 0x3F) << 6 | (s[2] & 0x3F));
}
