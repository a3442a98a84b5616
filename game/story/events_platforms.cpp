// The lift platforms of the Vodal fort and the weapon plant: one ride with
// each platform's own flag and records. The resting platform is two layout
// cells; the ride puts a platform object over them, carries it and the
// whole party frame by frame with the camera (the background at three
// quarters of the speed), writes the cells at the other end, removes the
// object and inverts the flag that says at which end the platform rests.
#include "game/field/field.h"
#include "game/story/event_steps.h"

namespace {

inline constexpr u16 kPlatformType = 0x0124;
inline constexpr s16 kObjectAbove = 32;      // the object stands this far above the cells
inline constexpr u8 kRideSound = 0xE7;
inline constexpr u8 kStopEffects = 0xFC;
inline constexpr u16 kRegsA3A4 = 0x1800;     // movem a3-a4
inline constexpr u16 kRegsD0A3A4 = 0x1801;   // movem d0/a3-a4

// A1 := the FG layout cell of the record's X and Y words at A3 + at; the
// two chunk bytes at A3 + chunks go into it and the cell to its right, and
// the plane is redrawn and shown at the next frame.
#define WRITE_PLATFORM_CELLS(at, chunks)                         \
  do {                                                           \
    setw(D1, rd16(A3 + (at)) >> 5);                              \
    setw(D2, rd16(A3 + (at) + 2) >> 5);                          \
    D3 = 0;                                                      \
    JSR(GetMapLayoutOffset, RA_SELF);                            \
    wr8(A1, rd8(A3 + (chunks)));                                 \
    wr8(A1 + 1, rd8(A3 + (chunks) + 1));                         \
    JSR(RefreshPlaneFG, RA_SELF);                                \
    JSR(RunMapUpdates, RA_SELF);                                 \
    JSR(DMAPlane_A_VInt, RA_SELF);                               \
  } while (0)

// The step a pass makes. The cartridge adds the record's speed until the
// platform's Y word equals the stop value, so a speed that steps over it,
// that is 0 or that leads away would ride for ever: a step that would pass
// the stop value is cut to end exactly on it, and a ride that does not
// approach the stop value ends after its first pass.
struct PassStep {
  u32 step;   // 16.16 added to the platform, the party and the camera
  bool last;  // the ride ends after this pass whatever the Y word says
};

PassStep pass_step(u32 y_long, s16 stop, s16 speed) {
  const u32 step = (u32)((s32)speed << 8);
  const s16 ahead = (s16)(stop - (s16)(y_long >> 16));
  if (speed == 0 || ahead == 0 || (speed > 0) != (ahead > 0)) return {step, true};
  const s16 after = (s16)(stop - (s16)((y_long + step) >> 16));
  const bool passes = speed > 0 ? after < 0 : after > 0;
  if (passes) return {((u32)(u16)stop << 16) - y_long, false};
  return {step, false};
}

// The ride of the platform with TempEveFlags flag `flag`, start records at
// `starts` and ride records at `rides`. With no free slot from 12 on the
// platform's Y is kept here instead of in an object, so the party still
// rides and the ride still ends.
u32 platform_ride(ORBT_CALLER, u8 flag, u32 starts, u32 rides) {
  A3 = starts;
  D0 = flag;
  JSR(TempEveFlags_Test, RA_SELF);
  if (!m68k.Z) A3 += PlatformStart_Size;

  bool has_object = false;
  NEW_EVENT_OBJECT(story::obj_slot(12), {
    has_object = true;
    wr16(A4 + FieldObj_Type, kPlatformType);
    wr16(A4 + FieldObj_PosX, rd16(A3 + PlatformStart_X));
    wr16(A4 + FieldObj_PosY, (u16)(rd16(A3 + PlatformStart_Y) - kObjectAbove));
  });
  u32 loose_y = (u32)(u16)(rd16(A3 + PlatformStart_Y) - kObjectAbove) << 16;
  const u32 platform = A4;

  movem_push_l(kRegsA3A4);
  JSR(Event_OverlapCharacters, RA_SELF);
  movem_pop_l(kRegsA3A4);
  WRITE_PLATFORM_CELLS(PlatformStart_X, PlatformStart_Chunks);

  D7 = 59;  // 60 frames
  do JSR(VInt_Prepare, RA_SELF);
  while (DBF(D7));

  wr8(Sound_Queue, kRideSound);
  A3 = rides;
  D0 = flag;
  JSR(TempEveFlags_Test, RA_SELF);
  if (!m68k.Z) A3 += PlatformRide_Size;
  A4 = platform;

  for (;;) {
    movem_push_l(kRegsD0A3A4);
    const s16 stop = (s16)(rd16(A3 + PlatformRide_Y) - kObjectAbove);
    const u32 y_long = has_object ? rd32(A4 + FieldObj_PosY) : loose_y;
    const PassStep pass = pass_step(y_long, stop, (s16)rd16(A3 + PlatformRide_Speed));
    D0 = pass.step;
    if (has_object)
      wr32(A4 + FieldObj_PosY, rd32(A4 + FieldObj_PosY) + D0);
    else
      loose_y += D0;
    A4 = kLeader;
    for (u32 n = 0; n < Party_Places; n++) {
      wr32(A4 + FieldObj_PosY, rd32(A4 + FieldObj_PosY) + D0);
      wr32(A4 + FieldObj_TargetY, rd32(A4 + FieldObj_TargetY) + D0);
      A4 += FieldObj_Size;
    }
    wr32(Field_CameraDeltaFGY, D0);
    wr32(Field_CameraDeltaBGY, D0);
    D0 = m68k_asr(D0, 2, 32);
    wr32(Field_CameraDeltaBGY, rd32(Field_CameraDeltaBGY) - D0);
    wr16(Joypad_Held, 0);  // both pad bytes
    FOLLOW_CAMERA();
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(kRegsD0A3A4);
    const u32 now = has_object ? rd32(A4 + FieldObj_PosY) : loose_y;
    if ((s16)(now >> 16) == stop || pass.last) break;
  }

  D0 = flag;
  JSR(TempEveFlags_Toggle, RA_SELF);
  WRITE_PLATFORM_CELLS(PlatformRide_X, PlatformRide_Chunks);
  if (has_object) wr16(platform + FieldObj_Type, 0);
  wr8(Sound_Queue, kStopEffects);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(06C478, Event_VahFortMovingPlatform1) {
  return platform_ride(SELF, 0x09, VahFortPlatform1_Starts, VahFortPlatform1_Rides);
}
ORBT_ROUTINE(06C608, Event_VahFortMovingPlatform2) {
  return platform_ride(SELF, 0x0A, VahFortPlatform2_Starts, VahFortPlatform2_Rides);
}
ORBT_ROUTINE(06C798, Event_WpnPlntMovingPlatform1) {
  return platform_ride(SELF, 0x0D, WpnPlntPlatform1_Starts, WpnPlntPlatform1_Rides);
}
ORBT_ROUTINE(06C928, Event_WpnPlntMovingPlatform2) {
  return platform_ride(SELF, 0x0E, WpnPlntPlatform2_Starts, WpnPlntPlatform2_Rides);
}
ORBT_ROUTINE(06CAB8, Event_WpnPlntMovingPlatform3) {
  return platform_ride(SELF, 0x0F, WpnPlntPlatform3_Starts, WpnPlntPlatform3_Rides);
}
ORBT_ROUTINE(06CC48, Event_WpnPlntMovingPlatform4) {
  return platform_ride(SELF, 0x10, WpnPlntPlatform4_Starts, WpnPlntPlatform4_Rides);
}
