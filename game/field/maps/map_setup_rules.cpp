// The set-up entries that are one rule (or two) of flag tests and actions:
// run_setup carries out a SetupRecord as the cartridge's code for it does,
// flag by flag and action by action, with the same register results.
#include "game/field/maps/map_setup.h"

namespace {

// ---- actions that make no calls ----------------------------------------------------
void empty_run(u32 first, u32 count) {
  A4 = setup_slot(first);
  setw(D7, count - 1);
  do {
    wr16(A4 + FieldObj_Type, 0);
    A4 += FieldObj_Size;
  } while (DBF(D7));
}

void slot_word(const SetupAction& a) {
  A4 = setup_slot(a.a);
  wr16(A4 + a.b, a.c);
}

void slot_byte(const SetupAction& a) {
  A4 = setup_slot(a.a);
  wr8(A4 + a.b, (u8)a.c);
}

// One word a pass, D7.w counting the words less one down to -1.
void copy_colours(const SetupAction& a) {
  A0 = a.b;
  A1 = 0xFFFF0000u | (Palette_Buf + a.a);
  setw(D7, a.c - 1u);
  do {
    wr16(A1, rd16(A0));
    A0 += 2;
    A1 += 2;
  } while (DBF(D7));
}

// The bytes of a located cell (A1).
void write_cell(const SetupAction& a) {
  for (u32 i = 0; i < a.n; i++) wr8(A1 + (u32)(s32)a.offset[i], a.value[i]);
}

bool plain_action(const SetupAction& a) {
  switch (a.kind) {
    case SetupAct::Empty: setup_empty(a.a); return true;
    case SetupAct::EmptyRun: empty_run(a.a, a.b); return true;
    case SetupAct::SlotWord: slot_word(a); return true;
    case SetupAct::SlotByte: slot_byte(a); return true;
    case SetupAct::Colours: copy_colours(a); return true;
    case SetupAct::ColourWord: wr16(Palette_Buf + a.a, a.c); return true;
    case SetupAct::ColourLong: wr32(Palette_Buf + a.a, a.b); return true;
    case SetupAct::VdpWord: wr16(A6, a.c); return true;
    case SetupAct::RamByte: wr8(a.a, (u8)a.c); return true;
    case SetupAct::RamWord: wr16(a.a, a.c); return true;
    case SetupAct::ClearD0: D0 = 0; return true;
    default: return false;
  }
}

}  // namespace

u32 run_setup(ORBT_CALLER, const SetupRecord& r) {
  bool first_held = false;
  for (u32 i = 0; i < 2; i++) {
    if (i == 1 && !(r.link == SetupLink::Then || (r.link == SetupLink::Otherwise && !first_held))) break;
    const SetupRule& rule = i == 0 ? r.first : r.second;

    // The condition: terms in order until one holds, flags of a term in
    // order until one fails.
    bool held = rule.cond.terms == 0;
    u32 k = 0;
    for (u32 t = 0; t < rule.cond.terms && !held; t++) {
      bool all = true;
      for (u32 j = 0; j < rule.cond.length[t]; j++, k++) {
        if (!all) continue;
        const SetupFlag f = rule.cond.flag[k];
        if (f.temp) {
          SETUP_TEST_T(f.number);
        } else {
          SETUP_TEST_E(f.number);
        }
        all = (!m68k.Z) == f.set;
      }
      held = all;
    }
    if (i == 0) first_held = held;
    if (!held) continue;

    for (const SetupAction& a : rule.act) {
      if (a.kind == SetupAct::None) break;
      if (plain_action(a)) continue;
      switch (a.kind) {
        case SetupAct::Cell:
          SETUP_LOCATE(a.a, a.b, a.c);
          write_cell(a);
          break;
        case SetupAct::TempClear:
          setw(D0, a.a);
          JSR(TempEveFlags_Clear, RA_SELF);
          break;
        case SetupAct::Kos:
          A0 = a.a;
          A1 = 0xFFFF0000u | a.b;
          JSR(KosDecomp, RA_SELF);
          break;
        case SetupAct::Nem:
          setw(D0, a.a);
          JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
          A0 = a.b;
          JSR(NemDecomp, RA_SELF);
          break;
        case SetupAct::VramWords:
          setw(D0, a.a);
          JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
          A0 = a.b;
          setw(D7, 15);
          do {
            wr16(A5, rd16(A0));
            A0 += 2;
          } while (DBF(D7));
          break;
        default:
          break;
      }
    }
  }
  return map_setup_end();
}
