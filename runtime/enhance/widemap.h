// The wider field map: while a field screen is widened into the widescreen
// margins, fills the margin columns with the map as it continues beyond the
// console's picture. Each plane's contents are predicted from the map's
// layouts and chunk definitions and checked against what the VDP planes
// really hold; a good prediction installs the VDP's margin hook. Nothing is
// written to game RAM or VRAM.
#pragma once

// Once per emulated frame before any line is rendered; widened = 1 when the
// picture is widened this frame. Installs or removes vdp_margin_entry.
void widemap_frame(int widened);

// The margin hook itself (installed as vdp_margin_entry): the name-table
// entry for plane 0 (A) or 1 (B) at a screen column outside the console's
// picture, or -1 for the plane's own entry.
int margin_entry(int plane, int column, int line, int px, int py);
