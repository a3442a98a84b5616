// The ending's story: an opening message over a screen that whitens, a
// picture story of portrait panels opened and closed in timed steps under
// dialogue texts, seven faded vignettes and an epilogue of four lines that
// darken out of white and whiten away. Holding A when the ending starts
// skips all of it and goes straight to the credits. Nothing here waits for a
// button: every step lasts a fixed number of frames.
#include "game/field/field.h"
#include "game/story/ending.h"

namespace {

inline constexpr u8 kOpeningSong = 0xAD, kStorySong2 = 0xAF, kStorySong4 = 0xB2;
inline constexpr u8 kMusicFadeOut = 0xFB, kStaffSong = 0xAE;
inline constexpr u8 kOpeningText = 0x09, kVignetteText = 0x0C;
inline constexpr u32 kButtonA = 6;

// One step of the picture story.
enum class Op : u8 {
  Show,      // a portrait panel drawn, both planes sent
  Close,     // that many panels closed, both planes sent once
  Say,       // a dialogue string of the ending's block in the cutscene window
  Continue,  // the text goes on where it stopped
  Wait,      // arg + 1 frames
  Init,      // an empty black screen with the cutscene palette
  FadeIn,    // the palette faded up
  Song,      // a sound request
  Forget,    // the open panels forgotten, their tiles not restored
  Shift,     // palette line 0 turned to Ending_Scene5Colours
};
inline constexpr s16 kNoWait = -1;
struct Step {
  Op op;
  u16 arg;
  s16 wait;  // frames - 1 after the step, kNoWait for none
};
constexpr Step show(u16 n, s16 w = kNoWait) { return {Op::Show, n, w}; }
constexpr Step close(u16 k, s16 w = kNoWait) { return {Op::Close, k, w}; }
constexpr Step say(u16 n, s16 w = kNoWait) { return {Op::Say, n, w}; }
constexpr Step cont(s16 w = kNoWait) { return {Op::Continue, 0, w}; }
constexpr Step wait(u16 w) { return {Op::Wait, w, kNoWait}; }
constexpr Step init() { return {Op::Init, 0, kNoWait}; }
constexpr Step fade_in() { return {Op::FadeIn, 0, kNoWait}; }
constexpr Step song(u8 id) { return {Op::Song, id, kNoWait}; }
constexpr Step forget() { return {Op::Forget, 0, kNoWait}; }
constexpr Step shift() { return {Op::Shift, 0, kNoWait}; }

// Scenes 2 to 5 of the picture story, in order.
inline constexpr Step kPictureStory[] = {
    // Scene 2.
    init(), song(kStorySong2), fade_in(), show(0x147, 239), show(0x148, 129), show(0x149, 49),
    show(0x14A, 49), show(0x14B, 39), say(0x0A),
    // Scene 3.
    init(), forget(), wait(119), show(0x14C), fade_in(), wait(119), show(0x14D, 119),
    show(0x14E, 59), show(0x14F, 19), say(0x0B, 59), show(0x150, 29), cont(), show(0x187), cont(),
    close(1, 19), show(0x151, 239),
    close(1, 9), close(1, 9), close(1, 9), close(1, 179), show(0x182, 19), cont(119), cont(19),
    show(0x152, 179), close(4, 29), show(0x153, 89), show(0x154, 199), show(0x155, 179), cont(9),
    show(0x156, 239), close(4, 59),
    // Scene 4.
    song(kStorySong4), show(0x157, 89), show(0x158), cont(29), show(0x159, 89), show(0x15A, 19),
    cont(59), cont(119), close(5, 59), show(0x188, 19), cont(29), close(1, 9), close(1, 59),
    show(0x15D, 59), cont(59), show(0x15F, 59), cont(), close(3, 59), show(0x160, 29),
    show(0x161, 29), show(0x162, 119), show(0x163), cont(159), close(3),
    show(0x164, 29), show(0x189, 119), show(0x165, 119), close(4, 59), show(0x166, 29), show(0x167),
    cont(59), show(0x168, 119), close(3, 59), show(0x169, 119),
    // Scene 5.
    shift(), wait(29), show(0x16A, 19), cont(159), close(2), show(0x16B, 29), show(0x16C, 29),
    show(0x16D, 59), cont(119), close(1, 9), close(1, 9), close(1, 29), show(0x16E, 19), show(0x16F),
    cont(), show(0x170, 299),
};

// The vignettes: a panel faded in from black, its text, a fade back to
// black and the panels closed after it.
struct Vignette {
  u16 panel;
  u8 fade_in, fade_out;  // Palette_StepDelay of the two fades
  u8 first_close;        // panels of the first close (0: no closes)
};
inline constexpr Vignette kVignettes[] = {
    {0x171, 1, 1, 1}, {0x173, 1, 1, 1}, {0x175, 1, 1, 1}, {0x177, 1, 1, 1},
    {0x179, 1, 1, 2}, {0x17C, 1, 1, 1}, {0x17E, 5, 15, 0},
};

// The epilogue's lines: string, place in plane A, first tile word.
struct EpilogueLine {
  u8 text;
  u32 at;
  u16 tile;
};
inline constexpr EpilogueLine kEpilogue[] = {
    {0x12, 0xFFFF0000u | (PlaneABuf + 8 * 128 + 3 * 2), 0xC100},
    {0x13, 0xFFFF0000u | (PlaneABuf + 11 * 128 + 3 * 2), 0xC180},
    {0x14, 0xFFFF0000u | (PlaneABuf + 14 * 128 + 3 * 2), 0xC200},
    {0x15, 0xFFFF0000u | (PlaneABuf + 17 * 128 + 3 * 2), 0xC280},
};
inline constexpr u16 kColourStep = 0x0222;

inline void set_bit(u32 addr, u32 bit) { wr8(addr, (u8)(rd8(addr) | (1u << bit))); }

// The low byte of the frame counter: the epilogue steps its colour on the
// frames whose three low bits are 0.
inline bool eighth_frame() { return (rd8(VInt_Counter + 1) & 7) == 0; }

#define CLOSE_PANELS(k)                        \
  do {                                         \
    for (u32 i_ = 0; i_ < (k); i_++)           \
      JSR(Panel_Destroy, RA_SELF);             \
    JSR(DMAPlanes_VInt, RA_SELF);              \
  } while (0)

#define SAY(n)                                  \
  do {                                          \
    D0 = (n);                                   \
    wr8(Text_CutsceneMode, 1);                  \
    JSR(Event_GetAndRunDialogue4, RA_SELF);     \
  } while (0)

}  // namespace

ORBT_ROUTINE(078F3E, Cutscene_Ending) {
  D0 = Ending_DialogueBank;
  JSR(DialogueTreesToRAM, RA_SELF);
  if (rd8(Joypad_Held) & (1u << kButtonA)) return ending_credits(SELF);

  // The opening message: the window opened and the text printed as the
  // dialogue runner does, but the screen whitens while it stays.
  wr8(Sound_Queue, kOpeningSong);
  JSR(InitVRAMAndCRAM, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = kOpeningText;
  wr8(Text_CutsceneMode, 1);
  JSR(GetDialogueByID, RA_SELF);
  PUSH32(A0);
  PUSH32(A3);
  D0 = 1;
  set_bit(Window_DrawMode, 1);
  JSR(Window_Create, RA_SELF);
  A3 = POP32();
  A0 = POP32();
  D3 = 1;
  JSR(RunText3, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  ENDING_TONE_UP(60);
  wr8(Panel_Count, 0);
  if (rd8(Text_SpeakerOpen) & 1) {
    wr8(Text_SpeakerOpen, (u8)(rd8(Text_SpeakerOpen) & ~1u));
    set_bit(Window_DrawMode, 0);
    JSR(Window_Destroy, RA_SELF);
  }
  set_bit(Window_DrawMode, 1);
  JSR(Window_Destroy, RA_SELF);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  SCENE_WAIT(119);

  for (const Step& s : kPictureStory) {
    switch (s.op) {
      case Op::Show: SHOW_PANEL(s.arg); break;
      case Op::Close: CLOSE_PANELS(s.arg); break;
      case Op::Say: SAY(s.arg); break;
      case Op::Continue: CONTINUE_IN_CUTSCENE(Event_RunDialogue4); break;
      case Op::Wait: SCENE_WAIT(s.arg); break;
      case Op::Init: JSR(InitVRAMAndCRAM, RA_SELF); break;
      case Op::FadeIn: JSR(Pal_FadeIn, RA_SELF); break;
      case Op::Song: wr8(Sound_Queue, (u8)s.arg); break;
      case Op::Forget: wr8(Panel_Count, 0); break;
      case Op::Shift:
        A0 = 0xFFFF0000u | Palette_Buf;
        A1 = 0xFFFF0000u | Palette_Target;
        setw(D7, 63);
        TRAP(1, RA_SELF);
        A0 = Ending_Scene5Colours;
        A1 = 0xFFFF0000u | Palette_Target;
        setw(D7, 15);
        TRAP(1, RA_SELF);
        ENDING_TONE_BACK(40);
        break;
    }
    if (s.wait != kNoWait) SCENE_WAIT((u16)s.wait);
  }

  // Into the vignettes: to black, a pause, an empty screen whose line 2 is
  // black but for its colour 15.
  FADE_TO_BLACK(7);
  SCENE_WAIT(99);
  JSR(VInt_Prepare, RA_SELF);
  D0 = 59;
  JSR(DoDMAPlanesLoop, RA_SELF);
  JSR(InitVRAMAndCRAM, RA_SELF);
  D0 = 0;
  A0 = 0xFFFF0000u | (Palette_Buf + 2 * 0x20);
  D7 = 14;
  do {
    wr16(A0, (u16)D0);
    A0 += 2;
  } while (DBF(D7));

  bool first = true;
  for (const Vignette& v : kVignettes) {
    if (!first) {
      // The palette the last fade to black saved.
      A0 = 0xFFFF0000u | Palette_Target;
      A1 = 0xFFFF0000u | Palette_Buf;
      setw(D7, 63);
      TRAP(1, RA_SELF);
    }
    SHOW_PANEL(v.panel);
    wr8(Palette_StepDelay, v.fade_in);
    JSR(F_05B1B8, RA_SELF);  // up from black
    if (first)
      SAY(kVignetteText);
    else
      CONTINUE_IN_CUTSCENE(Event_RunDialogue4);
    const bool last = v.first_close == 0;
    if (!last) SCENE_WAIT(29);
    FADE_TO_BLACK(v.fade_out);
    if (!last) {
      CLOSE_PANELS(v.first_close);
      SCENE_WAIT(29);
      CLOSE_PANELS(1);
      SCENE_WAIT(59);
    }
    first = false;
  }

  // The epilogue: white, then four lines in the white colour 15 of line 2
  // that darken into view, stay, and whiten away.
  wr8(Sound_Queue, kMusicFadeOut);
  JSR(VInt_Prepare, RA_SELF);
  ENDING_TONE_UP(60);
  A0 = 0xFFFF0000u | Palette_Target;  // and the first 128 bytes of SpriteTableBuf
  setw(D7, 63);
  TRAP(0, RA_SELF);
  wr16(A6, 0x8B00);  // full-screen scrolling
  D0 = 0;
  for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll + i, D0);
  JSR(ClearPlanes_A_B_Buf, RA_SELF);
  JSR(VDP_EnableDisplay, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  for (const EpilogueLine& line : kEpilogue) {
    D0 = line.text;
    JSR(GetDialogueByID, RA_SELF);
    A1 = line.at;
    setw(D3, line.tile);
    D4 = 1;
    JSR(RunText2, RA_SELF);
    JSR(DMAPlane_A_VInt, RA_SELF);
  }
  // Darkens to one step short of black: the step that would reach 0 ends it.
  A0 = 0xFFFF0000u | Story_TextColour;
  for (;;) {
    if (eighth_frame()) {
      const u16 v = (u16)(rd16(Story_TextColour) - kColourStep);
      if (v == 0) break;
      wr16(Story_TextColour, v);
    }
    JSR(VInt_Prepare, RA_SELF);
  }
  SCENE_WAIT(179);
  wr8(Sound_Queue, kStaffSong);
  SCENE_WAIT(179);
  // Lightens until the step that would pass white.
  for (;;) {
    if (eighth_frame()) {
      const u16 v = (u16)(rd16(Story_TextColour) + kColourStep);
      if (v & 0x1000) break;
      wr16(Story_TextColour, v);
    }
    JSR(VInt_Prepare, RA_SELF);
  }
  JSR(ClearPlanes_A_B_Buf, RA_SELF);
  JSR(DMAPlanes_VInt, RA_SELF);
  ENDING_TONE_BACK(60);
  return ending_credits(SELF);
}
