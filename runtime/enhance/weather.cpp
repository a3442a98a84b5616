// Battle weather is not built yet: the settings are kept, but the weather
// is always clear and silent.
#include "runtime/enhance/weather.h"

namespace {
int sound = 1, level;
}

int weather_sound_on() { return 0; }
void weather_mix(float*, int) {}
void weather_battle_end() {}
void weather_set_sound(int on) { sound = on != 0; }
int weather_get_sound() { return sound; }
void weather_set_level(int l) { level = l < 0 ? 0 : l > 2 ? 2 : l; }
int weather_get_level() { return level; }
