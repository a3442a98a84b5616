// The map update entries that animate the map itself rather than its
// colours: bytes of the map's RAM (layout cells) stepped with the frame
// counter, their patterns switched by temporary flags, and a three-frame
// tile-art animation sent by DMA.
#include "game/field/maps/map_updates.h"

namespace {

// ---- animated cells ---------------------------------------------------------------
// A group of address words in the entry's cell list (sign-extended short
// addresses; one below 0x8000 names cartridge or hardware space, where the
// write goes to the bus) and the value tables it takes while its flag is
// clear or set. Each byte := the byte of that value table at the frame
// phase VInt_Counter & 7.
struct CellGroup {
  u8 offset;  // bytes from the start of the cell list
  u8 count;
  u8 clear, set;  // value table 0-3
};

struct CellAnim {
  u32 cells;
  u32 values;  // four tables of 8 bytes
  u8 plain_groups;
  CellGroup plain[2];  // the flags do not switch them
  u8 flags[2];         // temporary flags, tested in this order
  u8 flag_groups;
  CellGroup by_flag[2][3];
};

void animate_cells(const CellAnim& e, const CellGroup& g, bool flag_set) {
  A1 = e.cells + g.offset;
  A2 = e.values + kCellValueTableBytes * (flag_set ? g.set : g.clear) + (D1 & 7);
  setw(D7, g.count - 1u);
  do {
    wr8(sx16(rd16(A1)), rd8(A2));
    A1 += 2;
  } while (DBF(D7));
}

// The plane the objects live on is sent at the end of the field frame;
// every group is written; on even frames the animated chunks in view are
// drawn into plane A's buffer again. D3, D5 and D6, which that redraw
// uses, are kept.
u32 cell_anim(ORBT_CALLER, const CellAnim& e) {
  wr8(Field_PlaneRefresh, (u8)(rd8(Field_ObjPlane) + 1));
  setw(D1, rd16(VInt_Counter) & 7);
  for (u32 i = 0; i < e.plain_groups; i++) animate_cells(e, e.plain[i], false);
  for (u32 f = 0; f < 2; f++) {
    D0 = e.flags[f];
    JSR(TempEveFlags_Test, RA_SELF);
    const bool set = !m68k.Z;
    for (u32 i = 0; i < e.flag_groups; i++) animate_cells(e, e.by_flag[f][i], set);
  }
  if ((rd16(VInt_Counter) & 1) == 0) {
    movem_push_l(0x0068);  // d3/d5/d6
    JSR(F_054528, RA_SELF);  // the animated chunks into plane A's buffer
    movem_pop_l(0x0068);
  }
  return map_update_end();
}

constexpr CellAnim kEntry17{MapUpd17_Cells,
                            MapUpd17_Values,
                            2,
                            {{0x00, 5, 0, 0}, {0x0A, 5, 1, 1}},
                            {12, 11},
                            2,
                            {{{0x26, 5, 0, 1}, {0x30, 4, 2, 3}}, {{0x14, 5, 0, 1}, {0x1E, 4, 3, 2}}}};

constexpr CellAnim kEntry18{MapUpd18_Cells,
                            MapUpd18_Values,
                            0,
                            {},
                            {17, 18},
                            3,
                            {{{0x00, 6, 0, 1}, {0x0C, 4, 2, 3}, {0x14, 4, 2, 3}},
                             {{0x1C, 6, 0, 1}, {0x28, 4, 3, 2}, {0x30, 4, 3, 2}}}};

// ---- tile-art frames ----------------------------------------------------------------
// Three frames of 79 tiles in Map_WorkBuf (unpacked there by the map
// load), shown in turn at VRAM 0x4060.
constexpr u32 kArtFrameBytes = 0x9E0;
constexpr u32 kArtVram = 0x4060;
constexpr u32 kArtFrameWords = 0x04F0;
constexpr u8 kArtLastFrame = 2;
constexpr u8 kArtPauseFlag = 21, kArtHoldFlag = 23;

}  // namespace

ORBT_ROUTINE(0549B6, loc_549B6) { return cell_anim(SELF, kEntry17); }

ORBT_ROUTINE(0549BA, loc_549BA) { return cell_anim(SELF, kEntry18); }

// Entry 34: every 8 frames, unless temporary flag 21 or 23 is set, the
// next frame of the art (counter A) goes to VRAM, rising 0, 1, 2 and
// falling back (counter B: 0 rising, 1 falling), each end frame shown
// twice: 1, 2, 2, 1, 0, 0, 1, ... Rising, the test is unsigned: a count
// other code left above 2 turns at frame 2. Falling, it is signed: a count
// of 0x81 or more turns at frame 0.
ORBT_ROUTINE(0549FA, loc_549FA) {
  D0 = kArtPauseFlag;
  JSR(TempEveFlags_Test, RA_SELF);
  if (!m68k.Z) return map_update_end();
  D0 = kArtHoldFlag;
  JSR(TempEveFlags_Test, RA_SELF);
  if (!m68k.Z) return map_update_end();
  if ((rd16(VInt_Counter) & 7) != 0) return map_update_end();
  u8 frame = rd8(Map_AnimCounterA);
  u8 falling = rd8(Map_AnimCounterB);
  if (falling == 0) {
    if ((u8)(frame + 1) <= kArtLastFrame) {
      frame++;
    } else {
      frame = kArtLastFrame;
      falling = 1;
    }
  } else if ((s8)(frame - 1) >= 0) {
    frame--;
  } else {
    frame = 0;
    falling = (u8)((falling & 1) ^ 1);
  }
  wr8(Map_AnimCounterA, frame);
  wr8(Map_AnimCounterB, falling);
  D0 = (Map_WorkBuf + kArtFrameBytes * frame) >> 1;
  setw(D1, kArtVram);
  setw(D2, kArtFrameWords);
  JSR(QueueDMACommands, RA_SELF);
  return map_update_end();
}
