#include "ui/core/media.h"

#include "ui/core/element.h"

namespace ui {

const MediaData& MediaData::of(Element& context) {
  static const MediaData fallback;
  const MediaData* media = context.dependOn<MediaData>();
  return media != nullptr ? *media : fallback;
}

}  // namespace ui
