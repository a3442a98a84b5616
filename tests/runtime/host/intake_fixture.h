// A fresh intake for each test: a temporary home folder, a synthetic
// image whose digest is the expected one, dialogs off and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "runtime/host/intake.h"
#include "runtime/host/message.h"
#include "runtime/host/platform.h"
#include "runtime/host/rom_ensure.h"

class IntakeTest : public ::testing::Test {
 protected:
  temp_folder home;
  std::vector<u8> image = synthetic_image(3145728, 7);
  std::string digest = sha256_text(image);

  void SetUp() override {
    std::snprintf(platform_home, sizeof platform_home, "%s", home.path.c_str());
    rom_set_expected_digest(digest.c_str());
    rom_set_test_pick(nullptr);
    rom_ready = 0;
    rom_verified = 0;
    rom_problem[0] = 0;
    rom_search_problem[0] = 0;
    platform_no_dialogs = true;
    log_capture_start();
  }

  void TearDown() override {
    log_capture_stop();
    rom_set_expected_digest(nullptr);
    rom_set_test_pick(nullptr);
  }

  std::string installed_path() const { return home.file("rom/orbt.bin"); }
  bool image_in_rom_buf() const { return std::equal(image.begin(), image.end(), rom_buf); }
};
