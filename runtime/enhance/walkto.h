// Click- or tap-to-walk on the field.
#pragma once

void walkto_cancel();  // ends the walk in progress, if any
