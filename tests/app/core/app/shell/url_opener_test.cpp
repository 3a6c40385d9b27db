#include "app/core/app/shell/url_opener.h"

#include <gtest/gtest.h>

namespace app::core {
namespace {

TEST(UrlOpener, ARefusedAddressEndsQuietly) {
  // Only http(s) is ever handed to the system, so these never reach a browser.
  state::Container container;
  const UrlOpener open = container.read(urlOpenerProvider);
  EXPECT_NO_THROW(open("file:///etc/passwd"));
  EXPECT_NO_THROW(open(""));
}

}  // namespace
}  // namespace app::core
