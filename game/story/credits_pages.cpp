// The credit pages: once a frame the scroll count's low 6 bits are looked
// up in a page table, and a matching entry prints a layout page or a name
// line (in colours that are black at that moment) or starts a colour fade;
// then every running fade advances a step on the frames its pace allows.
// A fade out erases what it faded. A key lasts 8 frames, so a command runs
// 8 times and the page counters advance 8 times a page (read shifted by 3).
#include "game/field/field.h"
#include "game/story/ending.h"

namespace {

using namespace credits;

inline constexpr u32 kLine3Colours = Palette_Buf + 3 * 0x20 + 2 * 2;  // colours 2-6
inline constexpr u16 kColourStep = 0x0222;
inline constexpr u32 kFadeRowBytes = 10;

// A cell of plane A as the page routines address it.
constexpr u32 cell(u32 column, u32 row) { return 0xFFFF0000u | (PlaneABuf + 128 * row + 2 * column); }

// A layout page: where it is printed and the areas erased before it.
struct Area {
  u32 at;
  u8 longs;
};
struct Layout {
  u8 column, row;
  Area erase[2];  // an area of 0 longs is none
};
inline constexpr Layout kLayouts[] = {
    {17, 5, {{cell(17, 5), 24}, {0, 0}}},    // command 0
    {17, 13, {{cell(17, 5), 24}, {cell(17, 13), 24}}},  // command 9
    {19, 20, {{cell(17, 13), 24}, {cell(19, 20), 20}}}, // command 10
    {26, 22, {{cell(26, 22), 10}, {0, 0}}},  // command 11
};

// The four name lines: their place in plane A and first tile word
// (palette line 2).
struct NameLine {
  u32 at;
  u16 tile;
};
inline constexpr NameLine kNameLines[] = {
    {cell(20, 9), 0x4300}, {cell(20, 13), 0x4380}, {cell(20, 17), 0x4400}, {cell(20, 21), 0x4480}};
// The rows a name fade-out erases: the two rows of each line, from
// column 20.
inline constexpr u32 kNameRows[] = {cell(20, 9),  cell(20, 10), cell(20, 13), cell(20, 14),
                                    cell(20, 17), cell(20, 18), cell(20, 21), cell(20, 22)};

inline void flags_set(u8 bits) { wr8(Credits_Flags, (u8)(rd8(Credits_Flags) | bits)); }
inline void flags_clear(u8 bits) { wr8(Credits_Flags, (u8)(rd8(Credits_Flags) & ~bits)); }
inline bool pace(u8 mask) { return (rd8(VInt_Counter + 1) & mask) == 0; }

// Colours 2-6 of line 3 := row k of the fade table.
inline void line3_row(u32 k) {
  A0 = 0xFFFF0000u | (Palette_Buf + 3 * 0x20);
  A1 = Credits_FadeColourTbl + kFadeRowBytes * k;
  for (u32 i = 0; i < 5; i++) wr16(kLine3Colours + 2 * i, rd16(A1 + 2 * i));
}
// The fade step moved on; true when it wrapped to 0 (the fade is done).
inline bool next_step() {
  const u8 s = (u8)((rd8(Credits_FadeStep) + 1) & 7);
  wr8(Credits_FadeStep, s);
  return s == 0;
}

}  // namespace

ORBT_ROUTINE(07A2B4, CreditsLoop) {
  setw(D0, rd8(Credits_ScrollCount + 1) & 0x3F);
  D1 = 0;
  while (rd8(A0) != (u8)D0) {
    setb(D1, rd8(A0));
    if ((u8)D1 == 0xFF) return RTS();
    A0 += 2;
  }
  D0 = 0;
  D1 = 0;
  setb(D0, rd8(A0 + 1));
  const u8 c = (u8)D0;
  if (c == 0 || c >= 9)
    setw(D1, rd16(Credits_LayoutCount) >> 3);
  else if (c <= 4)
    setw(D1, (rd16(Credits_NameCount) >> 3) * 4);

  if (c == 0 || (c >= 9 && c <= 11)) {
    const Layout& page = kLayouts[c == 0 ? 0 : c - 8];
    PUSH32(D0);
    for (const Area& a : page.erase) {
      if (a.longs == 0) continue;
      A0 = a.at;
      D7 = a.longs - 1u;
      TRAP(0, RA_SELF);
    }
    D0 = POP32();
    setw(D0, (u16)D1);
    A0 = Credits_LayoutTexts;
    JSR(GetOffsetByID, RA_SELF);
    D0 = page.column;
    D1 = page.row;
    setw(D2, 0xE000);  // priority, palette line 3
    D4 = 1;
    // Printed as if plane A were not scrolled.
    PUSH32(rd32(PlaneA_ScrollY));
    wr32(PlaneA_ScrollY, 0);
    JSR(LoadWindowTiles, RA_SELF);
    wr32(PlaneA_ScrollY, POP32());
    wr16(Credits_LayoutCount, (u16)(rd16(Credits_LayoutCount) + 1));
    flags_set(kSendPlaneA);
    return RTS();
  }
  if (c <= 4) {
    const NameLine& line = kNameLines[c - 1];
    D0 = (u16)D1 + (u32)(c - 1);
    A0 = Credits_NameTexts;
    JSR(GetOffsetByID, RA_SELF);
    A1 = line.at;
    setw(D3, line.tile);
    D4 = 1;
    JSR(RunText2, RA_SELF);
    if (c == 4) wr16(Credits_NameCount, (u16)(rd16(Credits_NameCount) + 1));
    flags_set(kSendPlaneA);
    return RTS();
  }
  switch (c) {
    case 5:
      flags_set(kLine3In);
      wr8(Credits_FadeStep, 0);
      break;
    case 6: flags_set(kNameIn); break;
    case 7:
      flags_set(kLine3Out);
      wr8(Credits_FadeStep, 0);
      break;
    case 8: flags_set(kNameOut); break;
    case 12: flags_set(kLastIn); break;
    default:
      // The cartridge's tables hold commands 0-12 only.
      m68k_fatal("credits page command out of range", SELF, c);
  }
  return RTS();
}

// Runs the fades whose bits are set, in bit order; all tests read the
// flags as they were on entry.
ORBT_ROUTINE(07A55E, CreditsFadeInOut) {
  const u8 flags = rd8(Credits_Flags);
  setb(D0, flags >> 3);
  if (flags & kLine3In) JSR(F_07A58E, RA_SELF);
  bool out = D0 & 1;  // the bit each shift moves out
  setb(D0, (u8)D0 >> 1);
  if (out) JSR(F_07A5E4, RA_SELF);
  out = D0 & 1;
  setb(D0, (u8)D0 >> 1);
  if (out) JSR(F_07A60A, RA_SELF);
  out = D0 & 1;
  setb(D0, (u8)D0 >> 1);
  if (out) JSR(F_07A672, RA_SELF);
  out = D0 & 1;
  setb(D0, (u8)D0 >> 1);
  if (out) JSR(F_07A72E, RA_SELF);
  return RTS();
}

// Line 3 fades in, a step every 4 frames.
ORBT_ROUTINE(07A58E, sub_7A58E) {
  if (!pace(3)) return RTS();
  line3_row(rd8(Credits_FadeStep));
  if (next_step()) flags_clear(kLine3In);
  return RTS();
}

// The name colour rises by 0x0222 every 8 frames until the step that
// would pass white.
ORBT_ROUTINE(07A5E4, sub_7A5E4) {
  if (!pace(7)) return RTS();
  A0 = 0xFFFF0000u | Story_TextColour;
  const u16 v = (u16)(rd16(Story_TextColour) + kColourStep);
  if (v & 0x1000)
    flags_clear(kNameIn);
  else
    wr16(Story_TextColour, v);
  return RTS();
}

// Line 3 fades out, a step every 2 frames; then the first layout area is
// erased.
ORBT_ROUTINE(07A60A, sub_7A60A) {
  if (!pace(1)) return RTS();
  line3_row(7u - rd8(Credits_FadeStep));
  if (!next_step()) return RTS();
  flags_clear(kLine3Out);
  PUSH32(D0);
  A0 = kLayouts[0].erase[0].at;
  D7 = 23;
  TRAP(0, RA_SELF);
  D0 = POP32();
  flags_set(kSendPlaneA);
  return RTS();
}

// The name colour falls by 0x0222 every 2 frames; at 0 the name rows are
// erased.
ORBT_ROUTINE(07A672, sub_7A672) {
  if (!pace(1)) return RTS();
  A0 = 0xFFFF0000u | Story_TextColour;
  const u16 v = rd16(Story_TextColour);
  if (v != 0) {
    wr16(Story_TextColour, (u16)(v - kColourStep));
    return RTS();
  }
  flags_clear(kNameOut);
  PUSH32(D0);
  for (u32 row : kNameRows) {
    A0 = row;
    D7 = 20;
    TRAP(0, RA_SELF);
  }
  D0 = POP32();
  flags_set(kSendPlaneA);
  return RTS();
}

// The last layout text fades in like line 3's fade-in; when it is done
// the page routines stop.
ORBT_ROUTINE(07A72E, sub_7A72E) {
  if (!pace(3)) return RTS();
  line3_row(rd8(Credits_FadeStep));
  if (next_step()) {
    flags_clear(kLastIn);
    flags_set(kPagesDone);
  }
  return RTS();
}
