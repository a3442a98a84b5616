// The cutscenes that are the cutscene shape alone: the field blanked, a
// song, a conversation in the cutscene layout, the story changed (a flag,
// money added without a cap) and either the map reloaded by the game mode
// or a map loaded and shown by the cutscene itself.
#include "game/story/cutscene_steps.h"

ORBT_ROUTINE(073EE0, Cutscene_VivodPrincipal) {
  wr8(Sound_Queue, 0xFB);
  JSR(InitVRAMAndCRAM, RA_SELF);
  wr8(Sound_Queue, 0x9F);
  JSR(Pal_FadeIn, RA_SELF);
  CUTSCENE_DIALOGUE(0x17);
  D0 = 9;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Sound_Queue, 0xFB);
  wr8(Field_MusicID, 0);
  story::answer_reload_map();
  return RTS();
}

ORBT_ROUTINE(073F22, Cutscene_ProfDovet) {
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  wr8(Sound_Queue, 0xAB);
  CUTSCENE_DIALOGUE(0x66);
  wr8(Sound_Queue, 0xFB);
  // Map 0x24 from 0x2B; the load options are left as the last load left
  // them (clear).
  wr32(Field_MapNumber, 0x0024002B);
  wr32(MapEntry_X, 0x003C0014);
  D0 = 0;
  wr32(MapEntry_Facing, D0);
  JSR(RefreshMap, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  story::change_music(0x97);
  wr32(Party_Money, rd32(Party_Money) + 500);
  D0 = 0x10;
  JSR(EventFlags_Set, RA_SELF);
  story::answer_map_shown();
  return RTS();
}

ORBT_ROUTINE(074556, Cutscene_DoraRozudirarDefeated) {
  if (rd8(Field_MusicID) != 0x84) {
    setb(D0, 0x84);
    story::change_music(0x84);
  }
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = Cutscene_DialogueBankA;
  JSR(DialogueTreesToRAM, RA_SELF);
  CUTSCENE_DIALOGUE(0x69);
  wr32(Party_Money, rd32(Party_Money) + 1000);
  D0 = 0x37;
  JSR(EventFlags_Set, RA_SELF);
  MAP_LOAD_BLOCK(0x0024, 0xFFFF, 0x003C, 0x0020, 0x0004, 0x0004);
  wr8(Field_MusicID, 0x84);
  story::answer_reload_map();
  return RTS();
}
