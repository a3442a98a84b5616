// Writing the settings file "orbt.ini" in the home folder after a change.
#pragma once

// Writes the whole table; on failure logs the reason and tells the user
// (the values stay in effect for this run). Returns whether it was written.
bool settings_save();
