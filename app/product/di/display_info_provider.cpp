/*
 * Reads the display's mode through a chain of providers, so that a link can be replaced on its
 * own. The window finder feeds a query for the monitor that holds the window, and the result is
 * wrapped in an already completed future. Watching the change counter makes that query run again.
 */
#include "app/product/di/display_info_provider.h"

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
      return NativeWindowQuery([]() -> ui::NativeWindow {
        ui::Binding* binding = ui::Binding::instance();
        if (binding == nullptr)
          return {};
        return binding->runner().nativeWindow();
      });
    });

const state::Provider<DisplayQuery> displayQueryProvider(
    "displayQueryProvider", [](state::Ref& ref) {
      const NativeWindowQuery& window = ref.watch(nativeWindowProvider);
      // The finder is copied into the query and called at each run; an empty one gives handle 0.
      return DisplayQuery([window] { return queryDisplayInfo(window ? window().handle : 0); });
    });

const state::FutureProvider<std::optional<DisplayInfo>> displayInfoProvider(
    "displayInfoProvider", [](state::Ref& ref) {
      // Only the dependency matters here: the count itself is not used.
      ref.watch(displayChangesProvider);
      const DisplayQuery& query = ref.watch(displayQueryProvider);
      return state::Future<std::optional<DisplayInfo>>::ready(readyRunner(), query());
    });

}  // namespace app::product
