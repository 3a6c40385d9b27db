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

std::uint64_t ProviderEntry::addListener(std::function<void()> listener) {
  const auto id = nextListenerId_++;
  listeners_.emplace(id, std::make_shared<const std::function<void()>>(std::move(listener)));
  return id;
}

void ProviderEntry::removeListener(std::uint64_t id) {
  listeners_.erase(id);
}

void ProviderEntry::notifyListeners() {
  // Listeners may subscribe or unsubscribe while being told; call only those present now
  // and still present when their turn comes. A listener may also change this provider again:
  // that nested notification takes a list of its own.
  std::vector<std::uint64_t> nested;
  const bool outer = !inNotify_;
  std::vector<std::uint64_t>& ids = outer ? notifying_ : nested;
  ids.clear();
  for (const auto& [id, listener] : listeners_)
    ids.push_back(id);
  auto keepAlive = shared_from_this();
  struct Guard {
    bool& flag;
    bool restore;
    ~Guard() { flag = restore; }
  } guard{inNotify_, inNotify_};
  inNotify_ = true;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto it = listeners_.find(ids[i]);
    if (it == listeners_.end())
      continue;
    const auto listener = it->second;
    (*listener)();
  }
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
