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

// root 1: header 2 (theme menu button 3, language menu button 4), the figures 5 (a polite live
// text), dialog 6 (close 7): what a bridge to a screen reader sees of a page.
inline std::vector<Node> samplePage(std::string figuresName, std::string figuresValue) {
  return {
      {1, 0, VL_ROLE_GROUP, 0, 0, "", "", {0, 0, 400, 300}},
      {2, 1, VL_ROLE_GROUP, 0, 0, "", "", {0, 0, 400, 40}},
      {3,
       2,
       VL_ROLE_MENU_BUTTON,
       VL_SEM_FOCUSABLE | VL_SEM_EXPANDABLE,
       VL_ACTION_INVOKE | VL_ACTION_FOCUS,
       "Theme",
       "",
       {300, 4, 32, 32}},
      {4,
       2,
       VL_ROLE_MENU_BUTTON,
       VL_SEM_FOCUSABLE | VL_SEM_FOCUSED | VL_SEM_EXPANDABLE,
       VL_ACTION_EXPAND | VL_ACTION_COLLAPSE | VL_ACTION_INVOKE,
       "Language",
       "",
       {340, 4, 32, 32}},
      {5,
       1,
       VL_ROLE_TEXT,
       VL_SEM_LIVE_POLITE,
       0,
       std::move(figuresName),
       std::move(figuresValue),
       {10, 60, 100, 20}},
      {6, 1, VL_ROLE_DIALOG, VL_SEM_MODAL, 0, "About", "", {50, 50, 200, 150}},
      {7, 6, VL_ROLE_BUTTON, VL_SEM_FOCUSABLE, VL_ACTION_INVOKE, "Close", "", {60, 160, 60, 30}},
  };
}

}  // namespace engine::testing
