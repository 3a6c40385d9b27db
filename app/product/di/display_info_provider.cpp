#include "app/product/di/display_info_provider.h"

#include "engine/app_abi.h"
#include "ui/core/binding.h"

namespace app::product {
namespace {

// A ready future schedules nothing, and this one is never handed out for continuations, so
// its runner is never drained.
state::TaskRunner& readyRunner() {
  static state::ManualTaskRunner runner;
  return runner;
}

}  // namespace

const state::NotifierProvider<DisplayChanges> displayChangesProvider("displayChangesProvider");

const state::Provider<NativeWindowQuery> nativeWindowProvider(
    "nativeWindowProvider", [](state::Ref&) {
      return NativeWindowQuery([]() -> std::uint64_t {
        const ui::Binding* binding = ui::Binding::instance();
        if (binding == nullptr)
          return 0;
        const VelistoEngineServices& services = binding->services();
        // A services table without it (a test engine's) gives no window.
        if (services.nativeWindow == nullptr)
          return 0;
        return services.nativeWindow(services.engine);
      });
    });

const state::Provider<DisplayQuery> displayQueryProvider(
    "displayQueryProvider", [](state::Ref& ref) {
      const NativeWindowQuery& window = ref.watch(nativeWindowProvider);
      return DisplayQuery([window] { return queryDisplayInfo(window ? window() : 0); });
    });

const state::FutureProvider<std::optional<DisplayInfo>> displayInfoProvider(
    "displayInfoProvider", [](state::Ref& ref) {
      ref.watch(displayChangesProvider);
      const DisplayQuery& query = ref.watch(displayQueryProvider);
      return state::Future<std::optional<DisplayInfo>>::ready(readyRunner(), query());
    });

}  // namespace app::product
