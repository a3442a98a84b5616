#include "runtime/host/message.h"

#include <gtest/gtest.h>

#include "host_test_support.h"

namespace {

TEST(PlatformMessage, LogsWithTheKindFirst) {
  platform_no_dialogs = true;
  log_capture_start();
  platform_message(message_kind::note, "hello");
  platform_message(message_kind::warning, "careful");
  platform_message(message_kind::error, "broken: 100%");
  log_capture_stop();
  std::vector<std::string> expected = {"note: hello", "warning: careful", "error: broken: 100%"};
  EXPECT_EQ(captured_log(), expected);
}

}  // namespace
