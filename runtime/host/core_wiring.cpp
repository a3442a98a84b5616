// The layers above the machine core wired into it: each frame-loop hook
// runs its modules in the order of the frame's steps, the sound side's taps
// lead to the replacement music, and the rewind participants keep their
// records in the snapshot's order.
#include "runtime/host/core_wiring.h"

#include <iterator>

#include "game/kernel/memory_map.h"
#include "runtime/audio/corvane.h"
#include "runtime/audio/music.h"
#include "runtime/audio/sfx.h"
#include "runtime/core/bus.h"
#include "runtime/core/diag.h"
#include "runtime/core/frame.h"
#include "runtime/core/rewind.h"
#include "runtime/core/sound.h"
#include "runtime/enhance/battleui.h"
#include "runtime/enhance/rumble.h"
#include "runtime/enhance/walkto.h"
#include "runtime/enhance/weather.h"
#include "runtime/enhance/widemap.h"

namespace {

// The program counter both interrupts stack: inside VInt_Prepare, in the
// loop that waits for the frame.
constexpr u32 kFrameWaitPc = 0x042076;

// ---- the frame loop ------------------------------------------------------------

// The wider field map, then the modern battle menus, set the VDP's
// presentation hooks for the frame.
void prepare_presentation(int widened) {
  widemap_frame(widened);
  battleui_frame();
}

// The replacement sound effects take the requests they have an effect for.
int take_sound_request(u8 request) { return sfx_enabled() && sfx_request(request); }

// The effects, then the battle weather's rain and thunder, into the frame's
// block. The limiter acts while any addition plays, the replacement music
// (already in the block from the sound side) included.
int mix_additions(float* block, int frames) {
  bool sfx = sfx_enabled() != 0;
  if (sfx) sfx_mix(block, frames);
  bool weather = weather_sound_on() != 0;
  if (weather) weather_mix(block, frames);
  return sfx || corvane_enabled() || weather || music_enabled();
}

const FrameHooks kFrameHooks = {
    .before_lines = prepare_presentation,
    .after_picture = rumble_frame,
    .sound_request = take_sound_request,
    .after_vint = rumble_after_vint,
    .mix = mix_additions,
};

// ---- the sound side --------------------------------------------------------------

void reset_replacement_music() {
  corvane_reset();
  music_reset();
}

void tick_replacement_music() {
  if (corvane_enabled()) corvane_driver_tick();
  music_tick();
}

void synth_drum(int id, int pitch, int volume, int pan) {
  if (corvane_enabled()) corvane_dac_hit(id, pitch, volume, pan);
}

// The user's music while a song of theirs is current, else the synthesizer
// while it is on.
sound_render_fn playing_replacement(u32* fm_mask, u32* psg_mask) {
  if (music_active()) {
    *fm_mask = music_fx_fm();
    *psg_mask = music_fx_psg();
    return music_render;
  }
  if (corvane_enabled()) {
    *fm_mask = corvane_fm_effects();
    *psg_mask = corvane_psg_effects();
    return corvane_render;
  }
  return nullptr;
}

const SoundTaps kSoundTaps = {
    .reset = reset_replacement_music,
    .driver_tick = tick_replacement_music,
    .ym_write = corvane_ym_write,
    .psg_write = corvane_psg_write,
    .drum = synth_drum,
    .replacement = playing_replacement,
};

// ---- rewind ----------------------------------------------------------------------

// The modern battle menus' record follows the sound side's in a snapshot;
// after a restore the sound the snapshot does not hold is silenced, then
// the rumble, the click-to-walk and the battle weather are ended.
const RewindParticipant kRewindParticipants[] = {
    {.save = battleui_state_save, .load = battleui_state_load},
    {.after_restore = corvane_reset},
    {.after_restore = sfx_stop_all},
    {.after_restore = rumble_stop},
    {.after_restore = walkto_cancel},
    {.after_restore = weather_battle_end},
};

}  // namespace

void host_wire_core() {
  frame_set_game_addresses({
      .interrupt_pc = kFrameWaitPc,
      .mode = Game_Mode,
      .vint_pending = VInt_Pending,
      .sound_queue = Sound_Queue,
  });
  diag_game_mode = Game_Mode;
  bus_save_signature = Save_Signature;
  frame_set_hooks(kFrameHooks);
  sound_set_taps(kSoundTaps);
  rewind_set_participants(kRewindParticipants, (int)std::size(kRewindParticipants));
}
