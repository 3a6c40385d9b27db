#include "state/listener_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace state {
namespace {

using Heard = std::vector<std::string>;

// Appended, not concatenated: GCC's -O3 misreads a literal plus a temporary string.
std::string said(std::string name, int value) {
  name += std::to_string(value);
  return name;
}

// Listeners that write down what they hear, under their names.
struct Told {
  ListenerList<void(int)> list;
  Heard heard;

  Subscription add(const std::string& name) {
    return list.add([this, name](int value) { heard.push_back(said(name, value)); });
  }
};

TEST(ListenerList, TellsEachListenerInTheOrderAddedUntilItsSubscriptionEnds) {
  Told t;
  Subscription a = t.add("a");
  Subscription b = t.add("b");
  Subscription c = t.add("c");
  t.list.tell(1);
  b.reset();
  t.list.tell(2);
  Subscription d = t.add("d");
  t.list.tell(3);
  EXPECT_EQ(t.heard, (Heard{"a1", "b1", "c1", "a2", "c2", "a3", "c3", "d3"}));
}

TEST(ListenerList, IsEmptyOnceEverySubscriptionEnded) {
  Told t;
  EXPECT_TRUE(t.list.empty());
  std::optional<Subscription> a(t.add("a"));
  EXPECT_FALSE(t.list.empty());
  a.reset();
  EXPECT_TRUE(t.list.empty());
}

// What a listener does while it is told, and what the listeners after it then hear.
TEST(ListenerList, ListenersMayEndSubscriptionsWhileBeingTold) {
  struct Case {
    const char* what;
    int ends;  // the listener the second one ends: 0, 1 or 2
    Heard heard;
  };
  const Case kCases[] = {
      {"itself: it finishes its call and hears nothing more",
       1,
       {"0:1", "1:1", "2:1", "0:2", "2:2"}},
      {"one told before it: that one heard this telling", 0, {"0:1", "1:1", "2:1", "1:2", "2:2"}},
      {"one not told yet: that one is left out at once", 2, {"0:1", "1:1", "0:2", "1:2"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ListenerList<void(int)> list;
    Heard heard;
    Subscription subscriptions[3];
    bool ended = false;
    for (int i = 0; i < 3; ++i) {
      subscriptions[i] = list.add([&, i](int value) {
        if (i == 1 && !ended) {
          ended = true;
          subscriptions[c.ends].reset();
        }
        // Still running after its own removal: its captures must be alive.
        heard.push_back(said(std::to_string(i) + ":", value));
      });
    }
    list.tell(1);
    list.tell(2);
    EXPECT_EQ(heard, c.heard);
  }
}

TEST(ListenerList, AListenerAddedWhileTellingHearsFromTheNextTelling) {
  Told t;
  std::vector<Subscription> added;
  Subscription a = t.list.add([&](int value) {
    t.heard.push_back(said("a", value));
    if (value == 1) {
      // Enough to make the list grow while a listener runs.
      for (int i = 0; i < 8; ++i)
        added.push_back(t.add("new"));
    }
  });
  Subscription b = t.add("b");
  t.list.tell(1);
  EXPECT_EQ(t.heard, (Heard{"a1", "b1"}));
  t.heard.clear();
  t.list.tell(2);
  ASSERT_EQ(t.heard.size(), 10u);
  EXPECT_EQ(t.heard[0], "a2");
  EXPECT_EQ(t.heard[1], "b2");
  EXPECT_EQ(t.heard[9], "new2");
}

// A listener may cause the same event again: that telling runs in full, with the listeners there
// then, and the outer one goes on with the ones it had left.
TEST(ListenerList, ATellingInsideATellingReachesEveryListenerThere) {
  Told t;
  Subscription late;
  Subscription a = t.list.add([&](int value) {
    t.heard.push_back(said("a", value));
    if (value == 1) {
      late = t.add("late");
      t.list.tell(2);
    }
  });
  Subscription b = t.add("b");
  t.list.tell(1);
  EXPECT_EQ(t.heard, (Heard{"a1", "a2", "b2", "late2", "b1"}));
}

TEST(ListenerList, ASubscriptionMayOutliveItsList) {
  Subscription kept;
  Subscription moved;
  {
    ListenerList<void()> list;
    kept = list.add([] {});
    moved = list.add([] {});
  }
  kept.reset();  // does nothing, the list has gone
  Subscription later = std::move(moved);
  SUCCEED();  // and neither ending touched the list's storage (checked under the sanitizers)
}

TEST(ListenerList, AListenerMayEndTheListWhileItIsTold) {
  auto list = std::make_unique<ListenerList<void()>>();
  Heard heard;
  Subscription first = list->add([&] {
    list.reset();
    heard.push_back("first");  // its own captures outlive the list until its call returns
  });
  Subscription second = list->add([&] { heard.push_back("second"); });
  list->tell();
  EXPECT_EQ(heard, (Heard{"first", "second"}));
  first.reset();
  second.reset();
}

TEST(ListenerList, AMovedSubscriptionEndsItsListenerOnceFromItsNewPlace) {
  Told t;
  Subscription a = t.add("a");
  Subscription b = t.add("b");
  Subscription held = std::move(a);
  a.reset();  // moved from: ends nothing
  t.list.tell(1);
  // Assigned over, the subscription `held` had ends first.
  held = std::move(b);
  t.list.tell(2);
  held.reset();
  t.list.tell(3);
  EXPECT_EQ(t.heard, (Heard{"a1", "b1", "b2"}));
  EXPECT_TRUE(t.list.empty());
}

// Handlers that may take an event: the latest added is asked first, and the first to take it
// ends the asking.
TEST(ListenerList, HandlersAreAskedLatestFirstUntilOneTakesTheEvent) {
  ListenerList<bool(int)> handlers;
  Heard asked;
  Subscription added;
  Subscription early = handlers.add([&](int value) {
    asked.push_back(said("early", value));
    return true;
  });
  Subscription odd = handlers.add([&](int value) {
    asked.push_back(said("odd", value));
    return value % 2 == 1;
  });
  Subscription late = handlers.add([&](int value) {
    asked.push_back(said("late", value));
    if (value == 2) {
      // Neither heard in this asking: one removed, one added.
      odd.reset();
      added = handlers.add([&](int v) {
        asked.push_back(said("added", v));
        return false;
      });
    }
    return false;
  });
  EXPECT_TRUE(handlers.askLatestFirst(1));
  EXPECT_TRUE(handlers.askLatestFirst(2));
  early.reset();
  EXPECT_FALSE(handlers.askLatestFirst(3));
  EXPECT_EQ(asked, (Heard{"late1", "odd1", "late2", "early2", "added3", "late3"}));
}

}  // namespace
}  // namespace state
