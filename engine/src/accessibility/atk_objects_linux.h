#pragma once

#include "engine/src/semantics/semantics_tree.h"

typedef struct _AtkObject AtkObject;

namespace engine {

class AtkBridge;

// The ATK objects AtkBridge hands to atk-bridge: GObject subclasses of AtkObject that answer
// every question from the bridge's tree as it is at the time of asking. Each holds a
// reference-counted instance of its own; the bridge holds one reference, clients take theirs.

// The application, parent of the frame.
AtkObject* makeApplicationObject(AtkBridge& bridge);
// The frame: the window, standing for the tree's root (AtkComponent, AtkAction, AtkWindow).
AtkObject* makeFrameObject(AtkBridge& bridge);
// Node `node` (AtkComponent, AtkAction, and AtkText where it shows text).
AtkObject* makeNodeObject(AtkBridge& bridge, const SemanticsNode& node);
// Whether `object` offers what `node` needs now: text or not is a type of its own.
bool objectFits(AtkObject* object, const SemanticsNode& node);
// From now on `object` is defunct: it has left the tree, or the bridge is gone.
void detachObject(AtkObject* object);
// ATK's AtkUtil answers `root()` for its root and names the toolkit; set before atk-bridge
// starts.
void installAtkUtil(AtkObject* (*root)());

}  // namespace engine
