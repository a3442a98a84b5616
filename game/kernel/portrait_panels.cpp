// Portrait panels: pictures laid over both planes during dialogue and
// cutscenes. Each has its own art (Nemesis, straight to VRAM) and up to two
// Enigma maps with 16 colours each, one for plane A and one for plane B, at
// a fixed screen position. Opening a panel saves the cells under it, one
// column and one row more than its map, in a stack of backups from FF0000
// (plane B's copy 0x1000 above plane A's); closing the top panel puts them
// back. Nothing here sends the planes: the caller queues them.
#include "game/kernel/portrait_panels.h"

#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

namespace {

// Offsets in the record copy at Panel_RecordCopy.
constexpr u32 kArtTile = 0, kArt = 2, kWidth = 6, kHeight = 7, kColumn = 8, kRow = 9;
constexpr u32 kLayerA = 10, kLayerB = 20;  // attribute word, colours, map
constexpr u32 kRecordBytes = 30;
// Panel_Destroy only needs the size, the place and the art of a panel.
constexpr u32 kRecordBytesForClosing = 22;

u8 record_byte(u32 offset) { return rd8(Panel_RecordCopy + offset); }

// The start of panel slot c's backup (its id word).
u32 backup_start(u32 c) { return Panel_Backup + rd16(Panel_Starts + 2 * c); }

// Copies `words` words of the record at A0 into the record copy. A0 and A1
// end past them; the count register ends at 0xFFFF.
void copy_record(u32 words, u32& count) {
  A1 = Panel_RecordCopy;
  setw(count, words - 1);
  do {
    wr16(A1, rd16(A0));
    A0 += 2;
    A1 += 2;
  } while (DBF(count));
}

// Copies height + 1 rows of width + 1 cells between the block of a plane
// buffer whose top-left cell is A0 and the backup at A1, into the plane
// when to_plane is set. A run past column 63 continues at column 0 of the
// same row, rows past row 31 at row 0. A1 ends past the backup's cells, A0
// at the row start after the last; D5.w = D6.w = 0xFFFF; A2 changed.
void copy_cells(u32 width, u32 height, bool to_plane) {
  setw(D6, height);
  do {
    A2 = A0;
    setw(D5, width);
    do {
      if (to_plane) {
        wr16(A2, rd16(A1));
      } else {
        wr16(A1, rd16(A2));
      }
      A1 += 2;
      A2 += 2;
      if ((A2 & 0x7F) == 0) A2 -= 0x80;
    } while (DBF(D5));
    A0 += 0x80;
    if ((A0 & 0xF80) == 0) A0 -= 0x1000;
  } while (DBF(D6));
}

}  // namespace

// D0.w = panel id: saves the cells under it, loads its art, draws its layers
// and pushes it on the panel stack. Eight start slots: a ninth panel is
// refused, and the stack and the screen stay as they are. A3-A6 kept.
ORBT_ROUTINE(06AF9C, Panel_Create) {
  if (rd8(Panel_Count) >= kPanelMax) return RTS();
  wr16(Panel_Top, (u16)D0);
  JSR(Panel_GetData, RA_SELF);
  copy_record(kRecordBytes / 2, D7);
  if (rd16(Panel_RecordCopy + kArtTile) != 0xFFFF) {
    setw(D0, rd16(Panel_RecordCopy + kArtTile));
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
    A0 = rd32(Panel_RecordCopy + kArt);
    JSR(NemDecomp, RA_SELF);
  }
  // The first panel of a stack starts the backups again at FF0000.
  D0 = rd8(Panel_Count);
  if (D0 == 0) wr16(Panel_BackupNext, 0);
  D1 = rd16(Panel_BackupNext);
  wr16(Panel_Starts + 2 * D0, (u16)D1);
  A1 = Panel_Backup + D1;
  wr16(A1, rd16(Panel_Top));
  A1 += 2;
  JSR(Panel_BackupTiles, RA_SELF);
  wr16(Panel_BackupNext, (u16)A1);
  JSR(Panel_Draw, RA_SELF);
  wr8(Panel_Count, (u8)(rd8(Panel_Count) + 1));
  return RTS();
}

// A1 = where the backup starts: copies the panel's cells of plane A there
// and those of plane B 0x1000 above. Returns A1 past the plane A copy and
// D1-D4 = width, height, column and row. D0 and A3-A6 kept.
ORBT_ROUTINE(06B00A, Panel_BackupTiles) {
  D1 = record_byte(kWidth);
  D2 = record_byte(kHeight);
  D3 = record_byte(kColumn);
  D4 = record_byte(kRow);
  JSR(GetPlaneAOffset, RA_SELF);
  movem_push_l(0x031E);            // d1-d4/a0/a1
  copy_cells(D1, D2, false);
  wr32(Panel_Work, A1);
  movem_pop_l(0x031E);
  A0 += 0x1000;
  A1 += 0x1000;
  copy_cells(D1, D2, false);
  A1 = rd32(Panel_Work);
  return RTS();
}

// Draws the layers of the record in hand: for each one present, its 16
// colours into its palette line, its map expanded at Panel_MapBuffer and
// copied width x height into the plane buffer. D2 bits 8-15 must be 0.
// Returns A1 = the PlaneABuf address of the top-left cell; A2-A6 kept.
ORBT_ROUTINE(06B098, Panel_Draw) {
  D3 = record_byte(kColumn);
  D4 = record_byte(kRow);
  JSR(GetPlaneAOffset, RA_SELF);
  A1 = A0;
  PUSH32(A1);
  for (u32 layer = 0; layer < 2; layer++) {
    u32 rec = Panel_RecordCopy + (layer ? kLayerB : kLayerA);
    if (rd16(rec) == 0xFFFF) continue;
    // Palette line (bits 13-14) x 32 bytes, and 16 more for bit 12.
    A0 = rd32(rec + 2);
    A1 = Palette_Buf + (rd8(rec) & 0x70u);
    setw(D7, 15);
    TRAP(1, RA_SELF);
    setw(D0, rd16(rec));
    A0 = rd32(rec + 6);
    A1 = 0xFFFF0000u | Panel_MapBuffer;
    JSR(EniDecomp, RA_SELF);
    D0 = 0;
    D1 = record_byte(kWidth);
    setb(D2, record_byte(kHeight));
    A0 = 0xFFFF0000u | Panel_MapBuffer;
    A1 = rd32(A7) + (layer ? 0x1000 : 0);
    JSR(PlaneMapToRAM, RA_SELF);
  }
  A1 = POP32();
  return RTS();
}

// Closes the top panel: its record read again through the id saved with
// its backup, the cells under it put back on both planes, the stack popped.
// D0 = the id of the panel now on top (also at Panel_Top), 0 when none is
// left; Z from D0.w. With no panel open nothing is closed and D0 = 0.
// D2, D7, A2 and A4-A6 kept.
ORBT_ROUTINE(06B168, Panel_Destroy) {
  if (rd8(Panel_Count) == 0) {
    D0 = 0;
    flags_move16(D0);
    return RTS();
  }
  D0 = (u8)(rd8(Panel_Count) - 1);
  wr8(Panel_Count, (u8)D0);
  wr16(Panel_BackupNext, rd16(Panel_Starts + 2 * D0));
  A0 = backup_start(D0);
  setw(D0, rd16(A0));
  JSR(Panel_GetData, RA_SELF);
  copy_record(kRecordBytesForClosing / 2, D1);
  JSR(Panel_Erase, RA_SELF);
  D0 = rd8(Panel_Count);
  if (D0 != 0) {
    A0 = backup_start(D0 - 1);
    setw(D0, rd16(A0));
    wr16(Panel_Top, (u16)D0);
  }
  flags_move16(D0);
  return RTS();
}

// Puts the saved cells of the panel whose backup starts at Panel_BackupNext
// back on both planes. Returns D0 = width, D1 = height, D3 = column, D4 =
// row, A0 = A3 = the PlaneABuf address of the top-left cell. D2, D7, A1,
// A2 and A4-A6 kept.
ORBT_ROUTINE(06B1C4, Panel_Erase) {
  D3 = record_byte(kColumn);
  D4 = record_byte(kRow);
  JSR(GetPlaneAOffset, RA_SELF);
  D0 = record_byte(kWidth);
  D1 = record_byte(kHeight);
  A3 = A0;
  movem_push_l(0x1F0F);  // d0-d3/a0-a4
  A1 = Panel_Backup + rd16(Panel_BackupNext) + 2;
  copy_cells(D0, D1, true);
  A1 = Panel_Backup + rd16(Panel_BackupNext) + 0x1002;
  A0 = A3 + 0x1000;
  copy_cells(D0, D1, true);
  movem_pop_l(0x1F0F);
  return RTS();
}

// D0.w = panel id: A0 = its record, record id & 0x3F of bank id >> 6.
ORBT_ROUTINE(06B290, Panel_GetData) {
  movem_push_l(0x0003);
  D1 = (D0 & 0xFFFF) >> 6;
  A0 = rd32(Panel_RecordBanks + 4 * D1);
  D0 &= 0x3F;
  A0 += D0 * kRecordBytes;
  movem_pop_l(0x0003);
  return RTS();
}
