// The VDP's record, the enhancements' presentation hooks, and reset.
#include <cstdlib>
#include <cstring>

#include "runtime/core/vdp.h"
#include "runtime/core/vdp_internal.h"

VdpState vdp;

vdp_margin_fn vdp_margin_entry = nullptr;
const u16* vdp_plane_a_override = nullptr;
const u8* vdp_plane_a_flags = nullptr;
const u16* vdp_plane_a_back = nullptr;
const u8* vdp_tile_shadow = nullptr;
const u8* vdp_sprite_hidden = nullptr;

bool vdp_log_registers = false;

void vdp_reset() {
  const char* debug = std::getenv("ORBT_DEBUG_VDP");
  vdp_log_registers = debug && debug[0] == '1';
  std::memset(&vdp, 0, sizeof vdp);
  vdp.reg[12] = 0x81;  // 320 pixels
  vdp.reg[15] = 2;     // auto-increment by a word
}
