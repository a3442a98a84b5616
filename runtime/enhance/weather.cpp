// Battle weather is not built yet: always clear and silent.
#include "runtime/enhance/weather.h"

int weather_sound_on() { return 0; }
void weather_mix(float*, int) {}
void weather_battle_end() {}
