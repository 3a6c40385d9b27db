#include "state/container.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace state {
namespace {

class Counter : public Notifier<int> {
 public:
  int build() override { return 0; }
  void set(int value) { setState(value); }
};

const NotifierProvider<Counter> counterProvider("counter");

int doubledBuilds = 0;
const Provider<int> doubledProvider("doubled", [](Ref& ref) {
  ++doubledBuilds;
  return ref.watch(counterProvider) * 2;
});

const Provider<std::string> labelProvider("label", [](Ref& ref) {
  return "value " + std::to_string(ref.watch(doubledProvider));
});

const Provider<int> failingProvider("failing",
                                    [](Ref&) -> int { throw std::runtime_error("cannot create"); });

// A notifier whose build watches another provider: rebuilt when that one changes.
class Follower : public Notifier<int> {
 public:
  int build() override { return ref().watch(counterProvider) + 100; }
};
const NotifierProvider<Follower> followerProvider("follower");

TEST(Container, CreatesLazilyOnFirstReadAndKeepsTheValue) {
  doubledBuilds = 0;
  Container container;
  EXPECT_EQ(doubledBuilds, 0);
  EXPECT_EQ(container.read(doubledProvider), 0);
  EXPECT_EQ(container.read(doubledProvider), 0);
  EXPECT_EQ(doubledBuilds, 1);
}

TEST(Container, RecomputesDerivedProvidersWhenWatchedOneChanges) {
  doubledBuilds = 0;
  Container container;
  EXPECT_EQ(container.read(labelProvider), "value 0");
  int labelChanges = 0;
  auto subscription = container.listen(labelProvider, [&] { ++labelChanges; });
  container.notifier(counterProvider).set(21);
  EXPECT_EQ(container.read(labelProvider), "value 42");
  EXPECT_EQ(labelChanges, 1);
  EXPECT_EQ(doubledBuilds, 2);
}

TEST(Container, SameNotifierStateDoesNotNotify) {
  Container container;
  int changes = 0;
  auto subscription = container.listen(counterProvider, [&] { ++changes; });
  container.notifier(counterProvider).set(0);
  EXPECT_EQ(changes, 0);
  container.notifier(counterProvider).set(3);
  container.notifier(counterProvider).set(3);
  EXPECT_EQ(changes, 1);
}

TEST(Container, EndedSubscriptionHearsNothing) {
  Container container;
  int changes = 0;
  auto subscription = container.listen(counterProvider, [&] { ++changes; });
  subscription.reset();
  container.notifier(counterProvider).set(1);
  EXPECT_EQ(changes, 0);
}

TEST(Container, RefWatchSubscribesButReadDoesNot) {
  Container container;
  int watchedChanges = 0;
  Ref ref(container, [&] { ++watchedChanges; });
  ref.read(counterProvider);
  container.notifier(counterProvider).set(1);
  EXPECT_EQ(watchedChanges, 0);
  EXPECT_EQ(ref.watch(counterProvider), 1);
  container.notifier(counterProvider).set(2);
  EXPECT_EQ(watchedChanges, 1);
  ref.unsubscribeAll();
  container.notifier(counterProvider).set(3);
  EXPECT_EQ(watchedChanges, 1);
}

TEST(Container, NotifierRebuildsWhenWatchedProviderChanges) {
  Container container;
  EXPECT_EQ(container.read(followerProvider), 100);
  container.notifier(counterProvider).set(5);
  EXPECT_EQ(container.read(followerProvider), 105);
}

TEST(Container, CreationErrorReachesEveryReaderAsThatError) {
  Container container;
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      container.read(failingProvider);
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "cannot create");
    }
  }
}

TEST(Container, OverrideReplacesCreationAtTheRoot) {
  Container container({doubledProvider.overrideWithValue(7)});
  EXPECT_EQ(container.read(doubledProvider), 7);
  EXPECT_EQ(container.read(labelProvider), "value 7");
}

TEST(Container, ContainersAreIndependent) {
  Container a;
  Container b;
  a.notifier(counterProvider).set(9);
  EXPECT_EQ(b.read(counterProvider), 0);
}

TEST(Container, ListenerMayUnsubscribeAnotherDuringNotification) {
  Container container;
  Subscription second;
  int secondCalls = 0;
  auto first = container.listen(counterProvider, [&] { second.reset(); });
  second = container.listen(counterProvider, [&] { ++secondCalls; });
  container.notifier(counterProvider).set(1);
  EXPECT_EQ(secondCalls, 0);
}

TEST(Container, ListenerChangingTheProviderAgainLetsEveryListenerHearBothChanges) {
  Container container;
  std::vector<std::string> heard;
  auto first = container.listen(counterProvider, [&] {
    const int value = container.read(counterProvider);
    heard.push_back("first " + std::to_string(value));
    if (value == 1)
      container.notifier(counterProvider).set(2);
  });
  auto second = container.listen(counterProvider, [&] {
    heard.push_back("second " + std::to_string(container.read(counterProvider)));
  });
  container.notifier(counterProvider).set(1);
  // The nested change is told in full, then the outer one goes on with the listeners it had left.
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "second 2", "second 2"}));
}

TEST(Container, ListenerMayEndItsOwnSubscriptionWhileBeingTold) {
  Container container;
  int calls = 0;
  Subscription self;
  self = container.listen(counterProvider, [&] {
    self.reset();
    ++calls;  // still running after its own removal
  });
  container.notifier(counterProvider).set(1);
  container.notifier(counterProvider).set(2);
  EXPECT_EQ(calls, 1);
}

TEST(FutureProvider, ShowsLoadingThenValueOnTheMainRunner) {
  ManualTaskRunner main;
  Promise<int> promise(main);
  const FutureProvider<int> provider("future", [&](Ref&) { return promise.future(); });
  Container container;
  EXPECT_TRUE(container.read(provider).isLoading());
  int changes = 0;
  auto subscription = container.listen(provider, [&] { ++changes; });
  promise.resolve(4);
  EXPECT_TRUE(container.read(provider).isLoading());  // continuations wait for the runner
  main.runUntilIdle();
  ASSERT_TRUE(container.read(provider).hasValue());
  EXPECT_EQ(container.read(provider).value(), 4);
  EXPECT_EQ(changes, 1);
}

TEST(FutureProvider, ExposesFailure) {
  ManualTaskRunner main;
  Promise<int> promise(main);
  const FutureProvider<int> provider("future", [&](Ref&) { return promise.future(); });
  Container container;
  container.read(provider);
  promise.reject(std::make_exception_ptr(std::runtime_error("broken")));
  main.runUntilIdle();
  ASSERT_TRUE(container.read(provider).hasError());
  EXPECT_THROW(std::rethrow_exception(container.read(provider).error()), std::runtime_error);
}

TEST(FutureProvider, AlreadyFinishedWorkIsAValueAtOnce) {
  ManualTaskRunner main;
  const FutureProvider<int> provider("ready", [&](Ref&) { return Future<int>::ready(main, 8); });
  Container container;
  ASSERT_TRUE(container.read(provider).hasValue());
  EXPECT_EQ(container.read(provider).value(), 8);
}

// The provider's continuation sits in the future's state; a future whose promise is gone
// without completing must still be freed with the container.
TEST(FutureProvider, AFutureThatNeverCompletesIsFreed) {
  ManualTaskRunner main;
  std::weak_ptr<int> heldByTheFuture;
  {
    const FutureProvider<int> provider("never", [&](Ref&) {
      Future<int> future = Promise<int>(main).future();
      auto held = std::make_shared<int>(0);
      heldByTheFuture = held;
      future.onComplete([held](const Outcome<int>&) {});
      return future;
    });
    Container container;
    EXPECT_TRUE(container.read(provider).isLoading());
  }
  EXPECT_TRUE(heldByTheFuture.expired());
  EXPECT_EQ(main.pending(), 0u);
}

TEST(FutureProvider, ThrowingCreationIsAnErrorState) {
  const FutureProvider<int> provider("throws",
                                     [](Ref&) -> Future<int> { throw std::runtime_error("no"); });
  Container container;
  EXPECT_TRUE(container.read(provider).hasError());
}

}  // namespace
}  // namespace state
