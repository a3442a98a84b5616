// Dada's visit to the Dovavaru cave. Before it, the leader walks up to the
// cave and Dada goes on alone: the roster is saved, the party reduced to
// Dada, who is healed, and the cave's map loaded. The Dovavaru itself is a
// long panel scene with text held open across panel changes and white-outs
// that fade back; it leaves Dada holding item 0x77 and brings the saved
// roster back.
#include "game/story/late_story_blocks.h"
#include "game/story/text_windows.h"

namespace {

constexpr u16 kCaveMap = 0x016F;
constexpr u16 kEquipmentFirstHands = 0x7700;  // item 0x77 in slot 1, slot 2 empty
constexpr u32 kEquipment = 0x4C;              // a record's four equipment bytes
constexpr u8 kPressedABC = 0x70;

}  // namespace

// The stopped script goes on in the cutscene's message window and stays
// open until A, B or C is newly pressed: the dialogue runner's first steps
// without its sound.
#define HOLD_TEXT()                                        \
  do {                                                     \
    A0 = story::resume_address();                          \
    D0 = A0;                                               \
    wr8(Text_CutsceneMode, 1);                             \
    PUSH32(A0);                                            \
    PUSH32(A3);                                            \
    setw(D0, 1);                                           \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 0x02);     \
    JSR(Window_Create, RA_SELF);                           \
    A3 = POP32();                                          \
    A0 = POP32();                                          \
    setw(D3, 1);                                           \
    D4 = 0;                                                \
    JSR(RunText, RA_SELF);                                 \
    JSR(DMAPlane_A_VInt, RA_SELF);                         \
    while (!(rd8(Joypad_Pressed) & kPressedABC))           \
      JSR(DMAPlane_A_VInt, RA_SELF);                       \
  } while (0)

// The held text's windows closed (a second window over the message window
// first) and the map's chunks unpacked again.
#define CLOSE_HELD_TEXT()                                          \
  do {                                                             \
    STORY_CLOSE_TEXT_WINDOWS();                                    \
    A0 = rd32(MapSection_ChunkList);                               \
    JSR(Map_LoadChunks, RA_SELF);                                  \
  } while (0)

// The colours of a palette range kept as the target and turned white; a
// Tone back brings them back.
#define WHITEN(offset, words_less_one, longs)                      \
  do {                                                             \
    A0 = 0xFFFF0000u | (Palette_Buf + (offset));                   \
    A1 = 0xFFFF0000u | (Palette_Target + (offset));                \
    setw(D7, (words_less_one));                                    \
    TRAP(1, RA_SELF);                                              \
    for (u32 i = 0; i < (longs); i++) wr32(Palette_Buf + (offset) + 4 * i, 0x0EEE0EEEu); \
  } while (0)
#define WHITEN_LINE3() WHITEN(0x60, 15, 8)
#define WHITEN_ALL() WHITEN(0x00, 63, 32)
#define WHITEN_LINES01() WHITEN(0x00, 31, 16)

#define DESTROY_PANELS(n)                                          \
  do {                                                             \
    for (u32 k = 0; k < (n); k++) JSR(Panel_Destroy, RA_SELF);     \
  } while (0)

ORBT_ROUTINE(0784B6, Cutscene_BeforeDovavaruCave) {
  WALK_LEADER_TO(0x01E0, 0x0200);
  WALK_LEADER_TO(0x01D0, 0x01C0);
  WALK_LEADER_TO(0x01E0, 0x0190);
  JSR(InitVRAMAndCRAM, RA_SELF);
  wr8(Sound_Queue, 0xE2);
  WAIT_MAP(119);
  SHOW_PANEL(0x18E);
  JSR(Pal_FadeIn, RA_SELF);
  SAY_IN_CUTSCENE_WINDOW(0x30, Event_GetAndRunDialogue5);
  wr32(Party_MembersSaved, rd32(Party_Members));
  wr8(Party_MembersSaved + 4, rd8(Party_Members + 4));
  wr8(Party_Members, 0);  // Dada alone
  for (u32 place = 1; place < Party_Places; place++) wr8(Party_Members + place, 0xFF);
  JSR(RecoverStats, RA_SELF);
  D0 = 0xD8;
  JSR(EventFlags_Set, RA_SELF);
  CHANGE_MAP(kCaveMap, 0x003C, 0x0032, 0x0004, 0);
  story::answer_reload_map();
  return RTS();
}

ORBT_ROUTINE(078584, Cutscene_Dovavaru) {
  OPEN_SCENE();
  PANEL(0x129, 159);
  SAY_IN_CUTSCENE_WINDOW(0x31, Event_GetAndRunDialogue3);
  SCENE_WAIT(119);
  wr8(Sound_Queue, 0xDC);
  PANEL(0x12B, 29);
  PANEL(0x12C, 119);
  wr8(Sound_Queue, 0xA1);
  ENDING_TONE_UP(40);
  DESTROY_PANELS(4);
  setw(D0, 0x12D);
  JSR(Panel_Create, RA_SELF);
  WHITEN_LINE3();
  JSR(DMAPlanes_VInt, RA_SELF);
  SCENE_WAIT(59);
  ENDING_TONE_BACK(40);
  SCENE_WAIT(59);
  PANEL(0x12E, 19);
  CONTINUE_IN_CUTSCENE(Event_RunDialogue3);
  SCENE_WAIT(29);
  PANEL(0x12F, 239);
  WHITEN_ALL();
  DESTROY_PANELS(2);
  JSR(DMAPlanes_VInt, RA_SELF);
  ENDING_TONE_BACK(40);
  SCENE_WAIT(59);
  PANEL(0x130, 19);
  HOLD_TEXT();
  SCENE_WAIT(29);
  PANEL(0x131, 49);
  PANEL(0x132, 239);
  WHITEN_ALL();
  DESTROY_PANELS(3);
  JSR(DMAPlanes_VInt, RA_SELF);
  CLOSE_HELD_TEXT();
  ENDING_TONE_BACK(40);
  SCENE_WAIT(59);
  PANEL(0x18C, 159);
  PANEL(0x133, 159);
  PANEL(0x134, 159);
  PANEL(0x135, 159);
  ENDING_TONE_UP(40);
  DESTROY_PANELS(5);
  setw(D0, 0x136);
  JSR(Panel_Create, RA_SELF);
  WHITEN_LINES01();
  JSR(DMAPlanes_VInt, RA_SELF);
  SCENE_WAIT(119);
  ENDING_TONE_BACK(40);
  HOLD_TEXT();
  WAIT_MAP(59);
  ENDING_TONE_UP(40);
  JSR(Panel_DestroyAll, RA_SELF);
  CLOSE_HELD_TEXT();
  JSR(InitVRAMAndCRAM, RA_SELF);
  WAIT_MAP(59);
  JSR(Pal_FadeIn, RA_SELF);
  PANEL(0x139, 119);
  PANEL(0x13A, 159);
  SHOW_PANEL(0x13B);
  SAY_IN_CUTSCENE_WINDOW(0x32, Event_GetAndRunDialogue5);
  D0 = 0xD9;
  JSR(EventFlags_Set, RA_SELF);
  A0 = 0xFFFF0000u | CharStats;
  wr16(A0 + kEquipment, kEquipmentFirstHands);
  wr32(Party_Members, rd32(Party_MembersSaved));
  wr8(Party_Members + 4, rd8(Party_MembersSaved + 4));
  CHANGE_MAP(kCaveMap, 0x003C, 0x0032, 0, 0);
  story::answer_reload_map();
  return RTS();
}
