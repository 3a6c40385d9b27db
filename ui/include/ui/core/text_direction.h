#pragma once

namespace ui {

class Element;

// The reading direction of the interface. The toolkit lays out left to right only.
enum class TextDirection { ltr };

TextDirection textDirectionOf(Element& context);

}  // namespace ui
