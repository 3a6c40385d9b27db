#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "state/provider_entry.h"
#include "state/scope.h"

namespace state {

// A plain (derived) provider: its value is computed from other providers it watches and is
// recomputed when one of them changes.
template <class T>
class Provider : public ProviderBase {
 public:
  using Create = std::function<T(Ref&)>;

  class Entry : public detail::ValueEntry<T> {
   public:
    Entry(Container& container, Create create)
        : detail::ValueEntry<T>(container), create_(std::move(create)) {}
    void create() override { compute(); }
    void dependencyChanged() override { compute(); }

   private:
    void compute() {
      // Dependencies are watched afresh by each computation.
      ref_ = std::make_unique<Ref>(this->container(), [this] { dependencyChanged(); });
      this->store([this] { return create_(*ref_); });
    }
    Create create_;
    std::unique_ptr<Ref> ref_;
  };

  Provider(std::string name, Create create)
      : ProviderBase(std::move(name)), create_(std::move(create)) {}

  Override overrideWithValue(T value) const {
    return Override{this, [value = std::move(value)](Container& container) {
                      return std::make_shared<Entry>(container, [value](Ref&) { return value; });
                    }};
  }

  std::shared_ptr<detail::ProviderEntry> makeEntry(Container& container) const override {
    return std::make_shared<Entry>(container, create_);
  }
  const T& valueOf(Entry& entry) const { return entry.value(); }

 private:
  Create create_;
};

}  // namespace state
