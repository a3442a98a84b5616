// A fresh system menu for a test: a temporary home folder for "orbt.ini",
// default settings, the menu closed, no dialogs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host_test_support.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/input_map.h"
#include "runtime/host/menu.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"

class MenuTest : public ::testing::Test {
 protected:
  temp_folder home;

  void SetUp() override {
    std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
    platform_no_dialogs = true;
    settings_reset_defaults();
    input_build_maps();
    menu_state = menu_cursor = menu_page = 0;
    launcher_active = start_requested = 0;
    menu_opened_at = 0;
    menu_hit_count = 0;
    release_latch = 0;
    last_input_gamepad = 0;
    paused = 0;
  }

  void TearDown() override {
    settings_reset_defaults();
    apply_enhancements();
    menu_state = 0;
    launcher_active = 0;
    release_latch = 0;
    paused = 0;
  }

  std::string ini() const { return home.file("orbt.ini"); }
  bool ini_written() const { return std::filesystem::exists(ini()); }
  // The line "name = value" of the settings file (empty when missing).
  std::string ini_line(const std::string& name) const {
    std::string text;
    for (u8 c : read_bytes(ini())) text += (char)c;
    size_t at = text.find("\n" + name + " = ");
    if (at == std::string::npos) return "";
    size_t end = text.find('\n', at + 1);
    return text.substr(at + 1, end - at - 1);
  }
};
