#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app_abi.h"

namespace engine::testing {

// A semantics node as a test writes it; `view` points the ABI struct at its strings.
struct Node {
  Node(uint64_t nodeId, uint64_t parentId, uint32_t nodeRole = VL_ROLE_GROUP,
       uint32_t nodeFlags = 0, uint32_t nodeActions = 0, std::string nodeName = {},
       std::string nodeValue = {}, VlRect nodeRect = {0, 0, 0, 0})
      : id(nodeId),
        parent(parentId),
        role(nodeRole),
        flags(nodeFlags),
        actions(nodeActions),
        name(std::move(nodeName)),
        value(std::move(nodeValue)),
        rect(nodeRect) {}

  uint64_t id = 0;
  uint64_t parent = 0;
  uint32_t role = VL_ROLE_GROUP;
  uint32_t flags = 0;
  uint32_t actions = 0;
  std::string name;
  std::string value;
  VlRect rect{0, 0, 0, 0};

  VlSemanticsNode view() const {
    return VlSemanticsNode{id,   parent,      role,        flags,        actions,
                           rect, name.data(), name.size(), value.data(), value.size()};
  }
};

// The ABI array for `nodes`; valid while `nodes` lives.
inline std::vector<VlSemanticsNode> views(const std::vector<Node>& nodes) {
  std::vector<VlSemanticsNode> out;
  out.reserve(nodes.size());
  for (const Node& node : nodes)
    out.push_back(node.view());
  return out;
}

}  // namespace engine::testing
