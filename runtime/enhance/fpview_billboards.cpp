// The field's people and things in the first-person view: upright images
// of their current sprite frames, standing on the floor at their feet,
// hidden by nearer walls, and turned to show the side that faces the
// camera. Each drawn pixel records the object's slot for clicks.
#include "game/field/memory_map.h"
#include "runtime/enhance/fpview_internal.h"
#include "runtime/ui/ui_data.h"

fp_billboard fp_billboards[FP_MAX_BILLBOARDS];
int fp_billboard_count;

namespace {

constexpr int kImageLimit = 128;
constexpr float kFade = 0.12f;

u32 image[kImageLimit * kImageLimit];
fp_piece pieces[FP_MAX_PIECES];

// Types whose animation numbers are facings (people, walking things).
bool person(u16 type) {
  static const u16 kRanges[][2] = {{0x004, 0x02C}, {0x038, 0x070}, {0x088, 0x08C},
                                   {0x09C, 0x09C}, {0x0C0, 0x0CC}, {0x0D4, 0x0D4},
                                   {0x0DC, 0x0DC}, {0x0E4, 0x0F8}, {0x100, 0x11C},
                                   {0x128, 0x14C}, {0x190, 0x194}, {0x1A4, 0x1A4},
                                   {0x1F0, 0x1F0}, {0x214, 0x214}};
  for (const auto& r : kRanges)
    if (type >= r[0] && type <= r[1]) return true;
  return false;
}

void draw(const fp_billboard& b) {
  u32 mapping = ui_ram32(b.slot + FieldObj_Mapping);
  u16 type = ui_ram16(b.slot + FieldObj_Type) & FieldObj_TypeMask;
  if (person(type)) {
    int facing = ui_ram16(b.slot + FieldObj_AnimOffset);
    if (anim_frame(b.slot, facing) == mapping) {
      u32 seen = anim_frame(b.slot, obj_frame(b.rx, b.ry, facing));
      if (seen) mapping = seen;
    }
  }
  int n = obj_pieces(b.slot, mapping, pieces);
  int ox, oy, w, h;
  if (!obj_image(pieces, n, image, kImageLimit, &ox, &oy, &w, &h)) return;

  const float k = fpv.focal / 24.0f / b.depth;
  const float left = (float)fpv.img_w / 2.0f * (1.0f + b.side / b.depth) + k * (float)(ox - 8);
  const float bottom = fpv.horizon + fpv.focal * FP_EYE / b.depth;
  const float top = bottom - k * (float)h;
  const float right = left + k * (float)w;
  const float f = 1.0f / (1.0f + kFade * b.depth);
  const u8 pick = (u8)((b.slot - Field_ObjectTable) / FieldObj_Size + 1);
  int x0 = left < 0 ? 0 : (int)left, x1 = right > (float)fpv.img_w ? fpv.img_w : (int)right + 1;
  int y0 = top < 0 ? 0 : (int)top, y1 = bottom > (float)fpv.img_h ? fpv.img_h : (int)bottom + 1;
  for (int y = y0; y < y1; y++) {
    float sy = ((float)y + 0.5f - top) / k;
    if (sy < 0 || sy >= (float)h) continue;
    for (int x = x0; x < x1; x++) {
      float sx = ((float)x + 0.5f - left) / k;
      if (sx < 0 || sx >= (float)w) continue;
      u32 c = image[(int)sy * w + (int)sx];
      int at = y * fpv.img_w + x;
      if (!c || b.depth >= fp_zpix[at]) continue;
      fp_buf[at] = f < 1.0f ? fp_dim(c, f) : c;
      fp_opick[at] = pick;
    }
  }
}

}  // namespace

void fp_draw_billboards() {
  for (int i = 0; i < fpv.img_w * fpv.img_h; i++) fp_opick[i] = 0;
  for (int i = 0; i < fp_billboard_count; i++) draw(fp_billboards[i]);
}
