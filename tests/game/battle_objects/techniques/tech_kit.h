// A stage for the technique objects: their type entries and step tables in
// the fake cartridge pointing at the game's routines (the ability animation
// object's too, from the skill kit, whose skit::anim_script writes the
// scripts the objects name), a caster whose hand-back
// writes are logged frame by frame, and a player that runs the objects once
// a frame (the fighters too, but the caster's class word is 0 so nothing
// counts its countdown down).
#pragma once

#include <initializer_list>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"
#include "tests/game/battle_objects/object_kit.h"
#include "tests/game/battle_objects/skill_kit.h"

namespace tkit {

// The caster: fighter slot 1, class 0 (no fighter routine runs), X 0x150.
inline constexpr u32 kCaster = Battle_Fighters;
inline constexpr u16 kCasterX = 0x150;

// The technique objects whose routines the game's table holds only through
// the type table: their entries name these test addresses, and the table is
// built again once they are written (TechTest does), so each routine is
// found at its code's address.
inline constexpr u16 kTableReachedCodes[] = {0x0438, 0x0448, 0x044C, 0x0450, 0x0454, 0x0458,
                                             0x045C, 0x0460, 0x0464, 0x0468, 0x046C, 0x0470};
inline constexpr u32 table_reached_at(u16 code) { return 0x2FE000 + 4u * (code - 0x0400u); }

// Every technique object built, with its step table, the ability animation
// object and the sound objects.
inline void tables(kit::FakeCart& cart, okit::Types& types) {
  skit::ability_anim_object(cart, types);
  using akit::step_table;
  step_table(cart, Fevo_StepTbl, {0x037DF6, 0x037E18, 0x037E72, 0x037E94});
  step_table(cart, Zofevo_StepTbl, {0x037F8E, 0x037FC4, 0x037FFA, 0x03801A});
  step_table(cart, Duvo_StepTbl, {0x03806E, 0x038090, 0x0380DE, 0x037E94});
  step_table(cart, Veduvo_StepTbl, {0x03816A, 0x038186, 0x0381A8, 0x0381CA, 0x0381E6});
  step_table(cart, Zoduvo_StepTbl, {0x037F8E, 0x038338, 0x038420, 0x038442});
  step_table(cart, Vuzu_StepTbl, {0x0384C8, 0x0384E8});
  step_table(cart, Vevuzu_StepTbl, {0x038592, 0x0384E8});
  step_table(cart, Zovuzu_StepTbl, {0x038648, 0x0384E8});
  step_table(cart, Razi_StepTbl, {0x0386BA, 0x0386D8});
  step_table(cart, Verazi_StepTbl, {0x03875E, 0x03877C, 0x038794, 0x0387A4});
  step_table(cart, VeraziPalette_StepTbl, {0x0387FE, 0x038818, 0x038832});
  types.game(0x0400, 0x037D72)
      .game(0x0404, 0x037DA0)
      .game(ObjType_FevoAttack, 0x037EB0)
      .game(0x040C, 0x037F54)
      .game(0x0410, 0x038034)
      .game(ObjType_DuvoAttack, 0x038100)
      .game(0x0418, 0x0382F8)
      .game(ObjType_DelayedOneShot, 0x038468)
      .game(0x0420, 0x038484)
      .game(0x0424, 0x038502)
      .game(0x0428, 0x038144)
      .game(ObjType_VeduvoColumn, 0x03822A)
      .game(ObjType_VeduvoImpact, 0x0382B2)
      .game(0x0434, 0x0385B8)
      .game(0x043C, 0x03866E)
      .game(0x0440, 0x03870E)
      .game(0x0444, 0x0387C8)
      .game(ObjType_Sound, 0x03983E);
  akit::sound_objects(cart, types);
  // Zorazi, the gravity techniques, Rurad, Bruvo, Dov and the support
  // techniques.
  step_table(cart, Zorazi_StepTbl, {0x038896, 0x0388B6, 0x0388DC, 0x038950});
  step_table(cart, ZoraziDimmer_StepTbl, {0x0389AA, 0x0389C4, 0x0389DE});
  step_table(cart, Grov_StepTbl, {0x038B18, 0x038B6C, 0x038BBE, 0x038BD0, 0x038BE4});
  step_table(cart, Rurad_StepTbl,
             {0x038D88, 0x038DC2, 0x038DDC, 0x038DF8, 0x038E22, 0x038E4C, 0x038E66});
  step_table(cart, Bruvo_StepTbl, {0x038F1C, 0x038F62, 0x038F9E, 0x038FD4, 0x038FE6});
  step_table(cart, Dov_StepTbl, {0x039042, 0x039060});
  step_table(cart, DolunPiece_StepTbl, {0x039176, 0x039194});
  step_table(cart, Devan_StepTbl, {0x0392E8, 0x039314});
  for (u16 code : kTableReachedCodes) types.game(code, table_reached_at(code));
  types.game(0x0478, 0x039114)
      .game(0x047C, 0x03913A)
      .game(0x0484, 0x0391AA)
      .game(0x0488, 0x0391EE)
      .game(0x048C, 0x039256)
      .game(0x0490, 0x0392A0);
}

// One hand-back seen: the frame, the caster's action step and countdown.
struct HandBack {
  int frame;
  u16 step, countdown;
  bool operator==(const HandBack& o) const {
    return frame == o.frame && step == o.step && countdown == o.countdown;
  }
};
inline std::ostream& operator<<(std::ostream& os, const HandBack& h) {
  return os << "{frame " << h.frame << ", step " << h.step << ", countdown " << h.countdown << "}";
}

// What a play saw: the hand-backs and each frame's sound request.
struct Show {
  std::vector<HandBack> hand_backs;
  std::vector<akit::FrameLog> frames;
  std::vector<int> sound(u8 id) const { return akit::sound_frames(frames, id); }
};

// Plays up to `limit` frames, until every slot from 2 up is free; after
// each frame the caster's step word is noted and put back to 0 (its wait
// step here), so every frame's write shows. `each(frame)` runs after the
// note.
template <typename Each>
Show play(int limit, Each each) {
  Show show;
  wr16(kCaster + Fighter_Step, 0);
  show.frames = akit::play(
      limit,
      [] {
        for (u32 n = 2; n < BattleObj_Count; n++)
          if (rd16(battle_obj_slot(n)) != 0) return false;
        return true;
      },
      [&](int f) {
        if (u16 s = rd16(kCaster + Fighter_Step)) {
          show.hand_backs.push_back({f, s, rd16(kCaster + Fighter_Timer)});
          wr16(kCaster + Fighter_Step, 0);
          wr16(kCaster + Fighter_Timer, 0);
        }
        each(f);
      });
  return show;
}
inline Show play(int limit) {
  return play(limit, [](int) {});
}

// The fixture: every slot free (junk in their other bytes), the tables
// installed, the caster at kCasterX.
class TechTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    tables(cart, types);
    reattach();  // the table-reached routines take the entries just written
    types.install();
    okit::clear_slots(0xAA);
    bkit::Fighter(1).fill(0).x(kCasterX);
  }
  // A technique object as its launcher makes it from slot 7: the type with
  // bit 15 clear, the caster, its place.
  static okit::Obj launch(u32 slot, u16 type, u16 x, u16 y) {
    okit::Obj o(slot);
    o.type(type).flags(0).owner(kCaster).x(x).y(y);
    return o;
  }
  okit::Types types{cart};
};

}  // namespace tkit
