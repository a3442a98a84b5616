#include "runtime/host/settings_save.h"

#include <cstdio>
#include <string>

#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"

bool settings_save() {
  char path[1100];
  platform_path(path, sizeof path, "orbt.ini");
  std::string why;
  if (write_settings(path, &why)) return true;
  char text[1500];
  std::snprintf(text, sizeof text,
                "The settings couldn't be saved (%s).\n\nThey stay in effect until the game is "
                "closed.",
                why.c_str());
  platform_message(message_kind::error, text);
  return false;
}
