// Steps the opening and the cutscenes share: moving the party to another
// map without the game mode's map loader, the two answers a cutscene gives
// the event routine, conversations in the cutscene layout, waits and
// portrait panels.
#pragma once

#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace story {

// The map to load with the map the party comes from (one long, the new
// map in the high word) and the party's entry: facing, arrangement and
// the leader's cell.
inline void set_map_entry(u16 map, u16 prev, u16 x, u16 y, u16 facing, u16 arrangement) {
  wr32(Field_MapNumber, (u32)map << 16 | prev);
  wr16(MapEntry_Facing, facing);
  wr16(MapEntry_Line, arrangement);
  wr16(MapEntry_X, x);
  wr16(MapEntry_Y, y);
}

// A cutscene's answers to the event routine, loaded just before it
// returns: D0 = 0 with Z set has the field map loaded again by the game
// mode; D0 = 1 with Z clear says the cutscene showed its map itself (or a
// battle follows).
inline void answer_reload_map() {
  D0 = 0;
  flags_move32(D0);
}
inline void answer_map_shown() {
  D0 = 1;
  flags_move32(D0);
}

}  // namespace story

// The party moved to `map`: the map and the previous one, the entry, the
// object table and vehicle cleared by the load (bit 3 of the load options
// cleared), and RefreshMap. The picture shows with the caller's next
// fade-in.
#define MAP_LOAD_BLOCK(map, prev, x, y, facing, arrangement)                            \
  do {                                                                                 \
    story::set_map_entry((map), (prev), (x), (y), (facing), (arrangement));           \
    wr8(Map_LoadOptions, rd8(Map_LoadOptions) & (u8) ~(1u << MapLoad_NoObjects));     \
    JSR(RefreshMap, RA_SELF);                                                          \
  } while (0)

// The leader walks to (x1, y1) alone, the members keeping their targets,
// then on to (x2, y2) with the members following; then the camera goes to
// him.
#define LEADER_STEPS_OUT(x1, y1, x2, y2)                  \
  do {                                                   \
    A4 = kLeader;                                        \
    setw(D0, (x1));                                      \
    setw(D1, (y1));                                      \
    story::set_party_walk_bits(story::kHoldTargets);     \
    JSR(Event_MoveCharacter, RA_SELF);                   \
    story::clear_party_walk_bits(story::kHoldTargets);   \
    A4 = kLeader;                                        \
    WALK_TO((x2), (y2));                                 \
    A4 = kLeader;                                        \
    CAMERA_TO_LEADER(2);                                 \
  } while (0)

// A conversation of the current dialogue bank in the cutscene layout,
// faded out at its end.
#define CUTSCENE_DIALOGUE(n)                   \
  do {                                         \
    wr8(Text_CutsceneMode, 1);                 \
    setb(D0, (n));                             \
    JSR(Event_GetAndRunDialogue5, RA_SELF);    \
  } while (0)

// The whole field runs n + 1 frames.
#define RUN_FIELD(n)                    \
  do {                                  \
    setw(D0, (n));                      \
    JSR(DoMainUpdatesLoop, RA_SELF);    \
  } while (0)

// n + 1 frames of map updates.
#define MAP_UPDATES(n)                 \
  do {                                 \
    setw(D0, (n));                     \
    JSR(DoMapUpdateLoop, RA_SELF);     \
  } while (0)

// A new screen: VRAM and colours cleared, then the fade in.
#define NEW_SCREEN()                   \
  do {                                 \
    JSR(InitVRAMAndCRAM, RA_SELF);     \
    JSR(Pal_FadeIn, RA_SELF);          \
  } while (0)

// The slow fade to black, `delay` + 1 frames a step.
#define FADE_TO_BLACK(delay)           \
  do {                                 \
    wr8(Palette_StepDelay, (delay));   \
    JSR(F_05B168, RA_SELF);            \
  } while (0)

// Wait n: n + 1 frames with the pad word cleared.
#define SCENE_WAIT(n)                  \
  do {                                 \
    setw(D0, (n));                     \
    JSR(VInt_PrepareLoop, RA_SELF);    \
  } while (0)

// A portrait panel drawn and sent.
#define SHOW_PANEL(n)                  \
  do {                                 \
    setw(D0, (n));                     \
    JSR(Panel_Create, RA_SELF);        \
    JSR(DMAPlanes_VInt, RA_SELF);      \
  } while (0)

// A portrait panel shown, then held `wait` + 1 frames; the second form
// requests a sound once it is shown.
#define PANEL(n, wait)                 \
  do {                                 \
    SHOW_PANEL(n);                     \
    SCENE_WAIT(wait);                  \
  } while (0)
#define PANEL_WITH_SOUND(n, sound, wait) \
  do {                                   \
    SHOW_PANEL(n);                       \
    wr8(Sound_Queue, (sound));           \
    SCENE_WAIT(wait);                    \
  } while (0)

// The stopped conversation goes on in the cutscene layout.
#define CONTINUE_IN_CUTSCENE(runner)        \
  do {                                      \
    A0 = story::resume_address();           \
    D0 = A0;                                \
    wr8(Text_CutsceneMode, 1);              \
    JSR(runner, RA_SELF);                   \
  } while (0)
