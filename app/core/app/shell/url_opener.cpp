#include "app/core/app/shell/url_opener.h"

#include "app/core/app/open_url.h"
#include "state/task_runner.h"

namespace app::core {
namespace {

// The shell never waits for a link, so nothing ever continues from openUrl's completion and
// there is nothing to deliver back to the main thread.
class NoContinuations final : public state::TaskRunner {
 public:
  void post(state::Task) override {}
};

}  // namespace

const state::Provider<UrlOpener> urlOpenerProvider("urlOpenerProvider", [](state::Ref&) {
  return UrlOpener([](const std::string& address) {
    static NoContinuations runner;
    // A refused address shows nothing and is not recorded; the next tap simply tries again.
    openUrl(address, runner);
  });
});

}  // namespace app::core
