// The fighter slots of a new battle and their art: the party members (or
// the vehicle) in slots 1-5 with their tiles' VRAM and one-colour copies,
// the action-name window in slot 12, the enemies of the formation in slots
// 6-9 and the enemy-group name windows in slots 10 and 11.
//
// Enemy art is allocated in slot order: each new enemy kind gets its art in
// VRAM (from 0x4EC0) and its piece art in RAM (from Battle_KindArtBufs);
// each enemy gets its body assembled from the kind's pieces in a RAM
// buffer, queued to VRAM after the kind's art, and a two-colour copy for
// its damage flash. Enemies of one kind share the kind's RAM buffers, each
// rebuilding the body there. Only the low words of the RAM pointers are
// advanced.
#include "game/battle/battle.h"

namespace {

constexpr u32 kPartyVramStart = 0x30C0;
constexpr u32 kEnemyVramStart = 0x4EC0;

// A1 = enemy slot n (6-9) from formation entry n - 6 at A2: its id, class
// `cls`, palette bits, screen X and statistics block.
void place_enemy(u32 n, u32 cls) {
  D0 = rd8(A2);
  u32 placement = rd8(A2 + 1);
  wr16(A1 + Fighter_Id, (u16)D0);
  wr16(A1 + Fighter_Class, (u16)cls);
  wr16(A1 + Fighter_Palette, (placement & Placement_SecondPalette) ? 0x0040 : 0x0020);
  wr16(A1 + Fighter_X, (u16)(0x80 + 8 * (placement & 0x7F)));
  wr32(A1 + Fighter_Stats, Battle_EnemyStats + Stats_Size * (n - Slot_FirstEnemy));
}

// Copies the kind fields (piece art, kind VRAM, body buffer, two-colour
// copy) of the slot at A0 into the slot at A1.
void copy_kind_fields() {
  for (u32 f : {Fighter_KindArt, Fighter_BodyBuf, Fighter_AltArt}) wr32(A1 + f, rd32(A0 + f));
  wr16(A1 + Fighter_KindVram, rd16(A0 + Fighter_KindVram));
}

}  // namespace

// The party's slots (or the vehicle's) and slot 12, then the enemies.
ORBT_ROUTINE(0078EE, sub_78EE) {
  A1 = Battle_Fighters;
  setw(D0, rd16(Vehicle_Mode));
  flags_move16(D0);
  if (m68k.Z) {
    // Slot n + 1 for member n, until a negative byte, at most five.
    A0 = Party_Members;
    D0 = 1;
    setw(D7, Party_Places - 1);
    do {
      setb(D1, rd8(A0));
      A0++;
      flags_move8(D1);
      if (m68k.N) break;
      wr8(A1 + Fighter_CharId, (u8)(D1 + 1));
      wr16(A1 + Fighter_Class, (u16)D0);
      A1 += Fighter_Size;
      setw(D0, D0 + 1);
    } while (DBF(D7));
    wr16(Battle_PartyVramNext, kPartyVramStart);
    // Tiles and copies for slot 1 and each following occupied slot.
    A1 = Battle_Fighters;
    setw(D7, Party_Places - 1);
    do {
      JSR(F_007DAE, RA_SELF);  // one member's tiles and one-colour copy
      A1 += Fighter_Size;
      if (rd16(A1 + Fighter_Id) == 0) break;
    } while (DBF(D7));
  } else {
    wr16(A1 + Fighter_Id, (u16)(D0 + 11));
    wr16(A1 + Fighter_Class, 1);
  }
  wr32(fighter_slot(Slot_ActionName) + Fighter_Class, Class_ActionName << 16 | 5);
  return F_007960();  // the enemies
}

// One party member's art (A1 = its slot, class and character byte set):
// its CharBattleArtTbl record, the next VRAM tiles and the one-colour copy
// of the first 1,024 bytes of its art. D0-D2, D7 and A0-A4 are kept.
ORBT_ROUTINE(007DAE, sub_7DAE) {
  movem_push_l(0x1F87);  // d0-d2/d7/a0-a4
  setw(D0, rd16(A1 + Fighter_Id));
  setw(D0, D0 + D0 - 2);
  A0 = CharBattleArtTbl + sx16(rd16(CharBattleArtTbl + sx16(D0)));
  wr32(A1 + Fighter_ArtRecord, A0);
  setw(D1, rd16(Battle_PartyVramNext));
  wr16(A1 + Fighter_Vram, (u16)D1);
  wr16(Battle_PartyVramNext, (u16)(D1 + rd16(A0)));
  setw(D0, rd16(A1 + Fighter_Class));
  setw(D0, (D0 - 1) << 10);
  A2 = Battle_PartyMonoArt + sx16(D0);
  wr32(A1 + Fighter_AltArt, A2);
  A0 = rd32(A0 + 2);
  A1 = A2;
  setw(D7, Battle_PartyMonoArtSize - 1);
  JSR(F_27DD38, RA_SELF);  // the silhouette copy
  movem_pop_l(0x1F87);
  return RTS();
}

// The enemies of Battle_Formation in slots 6-9 and the group name windows
// in slots 10 and 11; ends with Battle_Routine = 4. Also called in
// mid-battle after an enemy object rebuilt the formation.
ORBT_ROUTINE(007960, sub_7960) {
  JSR(F_007B94, RA_SELF);  // the enemy-group name windows
  wr16(Battle_EnemyVramNext, kEnemyVramStart);
  wr32(Battle_BodyBufNext, 0xFFFF0000u | Battle_BodyBufs);
  wr32(Battle_KindArtNext, 0xFFFF0000u | Battle_KindArtBufs);

  A1 = fighter_slot(Slot_FirstEnemy);
  A2 = Battle_Formation + Formation_Entries;
  place_enemy(Slot_FirstEnemy, Class_FirstEnemy);
  wr32(A1 + Fighter_BodyBuf, rd32(Battle_BodyBufNext));
  JSR(F_007BFA, RA_SELF);  // the kind's art
  JSR(F_007C56, RA_SELF);  // the enemy's body

  for (u32 n = Slot_FirstEnemy + 1; n <= 9; n++) {
    A2 += 2;
    if (rd8(A2) == 0xFF) break;
    A1 += Fighter_Size;
    place_enemy(n, rd16(A1 - Fighter_Size + Fighter_Class) + 1);
    // The kind fields of each earlier slot in turn, until one of the same
    // kind: without one, those of the slot just before.
    A0 = fighter_slot(Slot_FirstEnemy);
    bool same_kind = false;
    while (A0 != A1) {
      copy_kind_fields();
      if (rd16(A0 + Fighter_Id) == (D0 & 0xFFFF)) {
        same_kind = true;
        break;
      }
      A0 += Fighter_Size;
    }
    // A new kind: slot 7 always loads it; slots 8 and 9 only while a
    // single kind has been loaded, and otherwise build in the buffers of
    // the enemy before them.
    if (!same_kind && (n == Slot_FirstEnemy + 1 || rd16(Battle_LastKindVram) == kEnemyVramStart))
      JSR(F_007BFA, RA_SELF);  // the kind's art
    JSR(F_007C56, RA_SELF);    // the enemy's body
  }
  wr16(Battle_Routine, 4);
  return RTS();
}

// The enemy-group name windows: slot 10 names the entry of the lowest set
// bit 0-3 of Battle_Formation + 5, slot 11 that of + 6; a mask of 0 (or
// without bits 0-3) leaves the slot empty. D0, D7 and A0 are changed.
ORBT_ROUTINE(007B94, sub_7B94) {
  struct Window {
    u32 mask, slot, cls, x;
  };
  static constexpr Window kWindows[] = {
      {Formation_GroupMask1, Slot_GroupName1, Class_GroupName1, 0x0084},
      {Formation_GroupMask2, Slot_GroupName2, Class_GroupName2, 0x00B4},
  };
  for (const Window& w : kWindows) {
    setb(D0, rd8(Battle_Formation + w.mask));
    flags_move8(D0);
    if (m68k.Z) continue;
    A0 = Battle_Formation + Formation_Entries;
    setw(D7, 3);
    do {
      u32 bit = D0 & 1;
      setb(D0, (D0 & 0xFF) >> 1);
      if (bit) {
        u32 slot = fighter_slot(w.slot);
        wr8(slot + Fighter_CharId, rd8(A0));
        wr16(slot + Fighter_Class, (u16)w.cls);
        wr16(slot + Fighter_X, (u16)w.x);
        break;
      }
      A0 += 2;
    } while (DBF(D7));
  }
  return RTS();
}

// A new enemy kind (D0.w = its id, A1 = the slot): its art to the next
// enemy VRAM (also remembered as the last kind's), its piece art to the
// next kind art RAM, and the new-kind flag. D0-D2, A0-A2 and A4 are kept.
ORBT_ROUTINE(007BFA, sub_7BFA) {
  movem_push_l(0x1707);  // d0-d2/a0-a2/a4
  setw(D0, m68k_mulu(D0, EnemyArtData_Size));
  A2 = EnemyArtData + sx16(D0);
  setw(D2, rd16(A2 + EnemyArt_Tiles));
  A0 = rd32(A2 + EnemyArt_Vram);
  setw(D0, rd16(Battle_EnemyVramNext));
  wr16(A1 + Fighter_KindVram, (u16)D0);
  wr16(Battle_LastKindVram, (u16)D0);
  JSR(LoadVRAMAddress, RA_SELF);
  wr16(Battle_EnemyVramNext, (u16)(D0 + (D2 << 5)));
  JSR(NemDecomp, RA_SELF);
  A4 = rd32(Battle_KindArtNext);
  wr32(A1 + Fighter_KindArt, A4);
  A0 = rd32(A2 + EnemyArt_Pieces);
  wr16(Battle_KindArtNext + 2, (u16)(rd16(Battle_KindArtNext + 2) + (rd16(A0) << 5)));
  JSR(NemDecomp_ToRAM, RA_SELF);
  wr8(Battle_NewKindFlag, 0xFF);
  movem_pop_l(0x1707);
  return RTS();
}

// One enemy's body (D0.w = its id, A1 = the slot with its id, piece art
// and body buffer set): the body art unpacked into the body buffer, each
// piece's tiles copied over it from the kind's piece art (at the first
// tile of the piece's frame script), the body queued to the next enemy
// VRAM, a new kind's two buffers reserved, the two-colour copy unless the
// enemy is listed without one, and the enemy's extra art. D0-D2, D7 and
// A0-A4 are kept.
ORBT_ROUTINE(007C56, sub_7C56) {
  movem_push_l(0x1F87);  // d0-d2/d7/a0-a4
  if (rd8(Battle_NewKindFlag) != 0) wr32(A1 + Fighter_BodyBuf, rd32(Battle_BodyBufNext));
  setw(D0, m68k_mulu(D0, EnemyArtData_Size));
  A0 = rd32(EnemyArtData + EnemyArt_Body + sx16(D0));
  setw(D2, rd16(A0));
  A4 = rd32(A1 + Fighter_BodyBuf);
  JSR(NemDecomp_ToRAM, RA_SELF);

  setw(D0, rd16(A1 + Fighter_Id));
  setw(D0, D0 + D0);
  A2 = EnemyPieceTbl + sx16(rd16(EnemyPieceTbl + sx16(D0)));
  setw(D7, rd16(A2));
  A2 += 2;
  do {
    u32 first = rd8(A2), tiles = rd8(A2 + 1);
    A3 = rd32(rd32(A2 + 2) & 0x7FFFFFFF);  // the frame script
    A2 += 6;
    setw(D2, D2 + tiles);
    u32 b = rd8(A3);
    u32 t = (b & 0x80) ? rd8(A3 + 1 + (b & 0x7F)) : rd8(A3 + 2);
    A4 = rd32(A1 + Fighter_BodyBuf) + sx16(first << 5);
    A3 = rd32(A1 + Fighter_KindArt) + sx16(t << 5);
    setw(D1, (tiles << 4) - 1);
    do {
      wr16(A4, rd16(A3));
      A3 += 2;
      A4 += 2;
    } while (DBF(D1));
  } while (DBF(D7));

  // The body to VRAM.
  u32 bytes = (D2 << 5) & 0xFFFF;
  A7 -= 2;
  wr16(A7, (u16)D2);
  D0 = rd32(A1 + Fighter_BodyBuf) >> 1;
  setw(D1, rd16(Battle_EnemyVramNext));
  setw(D2, D2 << 4);
  JSR(QueueDMACommands, RA_SELF);
  setw(D2, rd16(A7));
  A7 += 2;
  wr16(A1 + Fighter_Vram, rd16(Battle_EnemyVramNext));
  wr16(Battle_EnemyVramNext, (u16)(rd16(Battle_EnemyVramNext) + bytes));

  if (rd8(Battle_NewKindFlag) != 0) {
    wr32(A1 + Fighter_BodyBuf, rd32(Battle_BodyBufNext));
    wr16(Battle_BodyBufNext + 2, (u16)(rd16(Battle_BodyBufNext + 2) + bytes));
    wr32(A1 + Fighter_AltArt, rd32(Battle_BodyBufNext));
    wr16(Battle_BodyBufNext + 2, (u16)(rd16(Battle_BodyBufNext + 2) + bytes));
    wr8(Battle_NewKindFlag, 0);
  }

  // The two-colour copy, unless the id is in EnemyNoAltArtList. The id
  // stays in D1, which the copy keeps.
  setw(D1, rd16(A1 + Fighter_Id));
  A0 = EnemyNoAltArtList;
  for (;;) {
    u32 c = rd8(A0);
    A0++;
    if (c == 0) {
      A0 = rd32(A1 + Fighter_BodyBuf);
      A1 = rd32(A1 + Fighter_AltArt);
      setw(D7, bytes - 1);
      JSR(F_27DD42, RA_SELF);  // the two-colour copy
      break;
    }
    if (c == (D1 & 0xFF)) break;
  }

  // The enemy's extra art, the first EnemyExtraArtTbl entry of its id.
  A0 = EnemyExtraArtTbl;
  for (;;) {
    u32 id = rd16(A0);
    if (id == 0xFFFF) break;
    if (id == (D1 & 0xFFFF)) {
      setw(D0, rd16(Battle_EnemyVramNext));
      JSR(LoadVRAMAddress, RA_SELF);
      A0 = rd32(A0 + 2);
      wr16(Battle_EnemyVramNext, (u16)(rd16(Battle_EnemyVramNext) + ((rd16(A0) & 0x7FFF) << 5)));
      JSR(NemDecomp, RA_SELF);
      break;
    }
    A0 += 6;
  }
  movem_pop_l(0x1F87);
  return RTS();
}
