// Until the line renderer exists a frame is left as it was.
#include "runtime/core/vdp_render.h"

frame_line frame_lines[240];
u32 frame_pixels[240][448];
s32 vdp_view_x0;
s32 vdp_view_w = 320;

void vdp_render_line(int, frame_line*) {}
void vdp_compose_line(const frame_line*, u32*, int) {}
