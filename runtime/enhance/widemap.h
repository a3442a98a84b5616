// The wider field map: fills the widescreen margins on field screens.
#pragma once

// Once per frame before rendering; widened = 1 when the picture is widened.
int widemap_frame(int widened);
