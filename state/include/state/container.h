#pragma once

// A small reactive state container.
//
// A provider is a global description of one piece of state: how to make its value, and from
// which other providers. A Container, the root scope, holds the live values: it makes each the
// first time it is read, keeps it for the run, and remakes a derived value when a provider it
// watched changes. Three kinds of provider exist: a plain one computed from others
// (state/provider.h), one backed by a notifier that owns a state and its operations
// (state/notifier_provider.h), and one backed by a Future that readers see as loading, failed or
// done (state/future_provider.h). A test or a tool swaps a provider's value at the root with an
// Override. `watch` subscribes the reader to changes; `read` looks once. Everything runs on the
// main thread.
//
//   class Counter : public state::Notifier<int> {
//    public:
//     int build() override { return 0; }
//     void increment() { setState(state() + 1); }
//   };
//   const state::NotifierProvider<Counter> counterProvider("counter");
//   const state::Provider<std::string> labelProvider("label", [](state::Ref& ref) {
//     return "clicked " + std::to_string(ref.watch(counterProvider)) + " times";
//   });
//
//   state::Container container;
//   container.read(labelProvider);                    // "clicked 0 times"
//   state::Subscription subscription =
//       container.listen(labelProvider, [] { /* mark the view for a rebuild */ });
//   container.notifier(counterProvider).increment();  // the label is remade, the listener told
//   container.read(labelProvider);                    // "clicked 1 times"
//
// A view watches through its build context (ui/core/state_scope.h) instead of listening itself.

#include "state/future_provider.h"
#include "state/notifier_provider.h"
#include "state/provider.h"
#include "state/scope.h"
