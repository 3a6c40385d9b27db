#include "state/container.h"

namespace state {

namespace detail {

void ProviderEntry::ensureCreated() {
  if (created_)
    return;
  if (creating_)
    throw std::logic_error("provider depends on itself");
  creating_ = true;
  create();
  creating_ = false;
  created_ = true;
}

void ProviderEntry::notifyListeners() {
  // A listener may drop the last hold on this entry while it is told.
  const auto keepAlive = shared_from_this();
  listeners_.tell();
}

}  // namespace detail

Container::Container(std::vector<Override> overrides) {
  for (auto& o : overrides)
    overrides_.insert_or_assign(o.provider, std::move(o));
}

Container::~Container() {
  // Entries unsubscribe from each other as they go; drop the references first, then the
  // entries, so no entry is told of a change while the map is being torn down.
  auto entries = std::move(entries_);
  entries_.clear();
  entries.clear();
}

detail::ProviderEntry& Container::entryOf(const ProviderBase& provider) {
  auto it = entries_.find(&provider);
  if (it == entries_.end()) {
    auto o = overrides_.find(&provider);
    auto entry = o != overrides_.end() ? o->second.makeEntry(*this) : provider.makeEntry(*this);
    it = entries_.emplace(&provider, std::move(entry)).first;
  }
  auto& entry = *it->second;
  entry.ensureCreated();
  return entry;
}

}  // namespace state
