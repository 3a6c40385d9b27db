#pragma once

#include <atk/atk.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/src/semantics/semantics_tree.h"

namespace engine {

// How a semantics node reads to an AT-SPI client through ATK: its role, its states and the
// actions it offers, worked out from the node alone so the bridge and its tests share them.

AtkRole atkRole(const SemanticsNode& node);

// The states of `node` as a set of bits, bit n for AtkStateType n (all fit in 64).
uint64_t atkStates(const SemanticsNode& node);
inline constexpr uint64_t atkState(AtkStateType state) {
  return uint64_t{1} << static_cast<unsigned>(state);
}

// An AtkAction entry: the name a client sees and the semantics action it asks of the app.
struct AtkNodeAction {
  std::string_view name;
  uint32_t action = 0;
  bool operator==(const AtkNodeAction&) const = default;
};
// In order, the default action first. A disabled node lists them too and refuses each.
std::vector<AtkNodeAction> atkActions(const SemanticsNode& node);

// Whether `node` opens and closes (a menu button, or a node marked expandable).
bool expandable(const SemanticsNode& node);

// Whether `node` shows text a client may read character by character: a text node, or one with
// a value or a live region. The text is its value, else its name.
bool hasText(const SemanticsNode& node);
std::string_view textOf(const SemanticsNode& node);

}  // namespace engine
