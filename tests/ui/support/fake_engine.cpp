#include "tests/ui/support/fake_engine.h"

#include <algorithm>
#include <cmath>

#include "ui/core/layer_compositor.h"
#include "ui/core/render_box.h"

namespace ui::testing {
namespace {

FakeEngine& self(void* engine) {
  return *static_cast<FakeEngine*>(engine);
}

// Moves a command's window geometry by (dx, dy); translations are relative and stay.
VlCommand moved(VlCommand c, float dx, float dy) {
  switch (c.kind) {
    case VL_CLIP_RRECT:
    case VL_FILL_RRECT:
    case VL_STROKE_RRECT:
    case VL_ARC:
    case VL_BEGIN_LAYER:
      c.rect.x += dx;
      c.rect.y += dy;
      break;
    case VL_FILL_GRADIENT:
      c.rect.x += dx;
      c.rect.y += dy;
      c.x0 += dx;
      c.y0 += dy;
      c.x1 += dx;
      c.y1 += dy;
      break;
    case VL_LINE:
      c.x0 += dx;
      c.y0 += dy;
      c.x1 += dx;
      c.y1 += dy;
      break;
    case VL_PARAGRAPH:
      c.x0 += dx;
      c.y0 += dy;
      break;
    default:
      break;
  }
  return c;
}

std::size_t codePoints(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80)
      ++n;
  }
  return n;
}

}  // namespace

FakeEngine::FakeEngine() {
  services_.abiVersion = VELISTO_APP_ABI_VERSION;
  services_.engine = this;
  services_.requestFrame = [](void* e) { ++self(e).frameRequests; };
  services_.submitFrame = [](void* e, const VlCommand* commands, size_t count) {
    self(e).submit(commands, count);
  };
  services_.layoutParagraph = &FakeEngine::layout;
  services_.releaseParagraph = [](void* e, uint64_t handle) {
    if (self(e).live_.erase(handle) == 0)
      ++self(e).badReleases;
  };
  services_.platformBrightness = [](void* e) { return self(e).brightness; };
  services_.contrast = [](void* e, VlContrast* out) { *out = self(e).contrast; };
  services_.textScaleFactor = [](void* e) { return self(e).textScale; };
  services_.setCursor = [](void* e, uint32_t shape) { self(e).cursor = shape; };
  services_.timingSource = [](void* e) { return self(e).timingSource; };
  services_.nativeWindow = [](void* e) { return self(e).nativeWindow; };
  services_.frameFlags = [](void* e) { return self(e).frameFlags; };
  services_.setClipboardText = [](void* e, const char* text, size_t length) {
    FakeEngine& fake = self(e);
    if (!fake.clipboardWorks)
      return 0;
    fake.clipboard.assign(text, length);
    return 1;
  };
  services_.warmLanguages = [](void* e, const char* const* languages, size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      self(e).warmedLanguages.emplace_back(languages[i]);
  };
  services_.updateSemantics = [](void* e, const VlSemanticsNode* nodes, size_t count) {
    FakeEngine& fake = self(e);
    ++fake.semanticsUpdates;
    fake.semantics.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const VlSemanticsNode& n = nodes[i];
      fake.semantics.push_back({n.id, n.parent, semanticsRoleFromEngine(n.role), n.flags, n.actions,
                                Rect{n.rect.x, n.rect.y, n.rect.width, n.rect.height},
                                std::string(n.name, n.nameLength),
                                std::string(n.value, n.valueLength)});
    }
  };
}

const FakeSemanticsNode* FakeEngine::semanticsNode(SemanticsRole role,
                                                   const std::string& name) const {
  for (const FakeSemanticsNode& n : semantics) {
    if (n.role == role && n.name == name)
      return &n;
  }
  return nullptr;
}

const FakeSemanticsNode* FakeEngine::semanticsNode(std::uint64_t id) const {
  for (const FakeSemanticsNode& n : semantics) {
    if (n.id == id)
      return &n;
  }
  return nullptr;
}

std::uint64_t FakeEngine::layout(void* engine, const VlParagraphDesc* desc,
                                 VlParagraphMetrics* out) {
  FakeEngine& fake = self(engine);
  ++fake.layoutCalls;
  const VlTextRun& run = desc->runs[0];
  FakeParagraph p;
  p.text.assign(run.text, run.textLength);
  p.family = run.families != nullptr ? run.families : "";
  p.language = desc->language != nullptr ? desc->language : "";
  p.size = run.size;
  p.weight = run.weight;
  p.letterSpacing = run.letterSpacing;
  p.lineHeight = run.height;
  p.color = run.color;
  p.underline = run.underline != 0;
  p.maxWidth = desc->maxWidth;
  p.maxLines = desc->maxLines;
  p.ellipsis = desc->ellipsis != 0;
  p.align = desc->align;

  const float natural = 0.5f * run.size * static_cast<float>(codePoints(p.text));
  int lines = 1;
  float width = natural;
  if (desc->maxWidth >= 0 && natural > desc->maxWidth && desc->maxWidth > 0) {
    lines = static_cast<int>(std::ceil(natural / desc->maxWidth));
    width = desc->maxWidth;
  }
  int exceeded = 0;
  if (desc->maxLines > 0 && lines > desc->maxLines) {
    lines = desc->maxLines;
    exceeded = 1;
  }
  const float lineHeight = run.size * (run.height > 0 ? run.height : 1.2f) * fake.lineHeightScale;
  p.metrics.width = width;
  p.metrics.height = lineHeight * static_cast<float>(lines);
  p.metrics.baseline = run.size;
  p.metrics.lineCount = lines;
  p.metrics.exceeded = exceeded;
  p.metrics.ink = fake.ink;
  *out = p.metrics;
  const std::uint64_t handle = fake.nextHandle_++;
  fake.live_.emplace(handle, std::move(p));
  return handle;
}

void FakeEngine::submit(const VlCommand* commands, std::size_t count) {
  ++submits;
  lastSubmission.assign(commands, commands + count);
  lastDefinitions.clear();
  // First the definitions at the top level, so a draw may come before its layer's definition.
  std::vector<VlCommand>& top = lastTopLevel;
  top.clear();
  int depth = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const VlCommand& c = commands[i];
    if (depth == 0 && c.kind == VL_BEGIN_LAYER && c.layer != 0) {
      StoredLayer layer{c.version, {}};
      int inner = 0;
      for (++i; i < count; ++i) {
        const VlCommand& d = commands[i];
        if (d.kind == VL_BEGIN_LAYER)
          ++inner;
        if (d.kind == VL_END_LAYER && inner-- == 0)
          break;
        layer.commands.push_back(d);
      }
      auto found = layers_.find(c.layer);
      if (found != layers_.end() && found->second.version >= c.version)
        ++staleDefinitions;
      layers_[c.layer] = std::move(layer);
      lastDefinitions.push_back(c.layer);
      continue;
    }
    if (c.kind == VL_SAVE || c.kind == VL_BEGIN_LAYER)
      ++depth;
    if (c.kind == VL_RESTORE || c.kind == VL_END_LAYER)
      --depth;
    top.push_back(c);
  }
  lastFrame.clear();
  lastFrameLayers.clear();
  std::set<std::uint64_t> drawn;
  for (const VlCommand& c : top) {
    if (c.kind == VL_DRAW_LAYER) {
      draw(c.layer, c.x0, c.y0, drawn, 0);
    } else {
      lastFrame.push_back(c);
      lastFrameLayers.push_back(0);
    }
  }
  // A layer this frame did not draw is forgotten.
  std::erase_if(layers_, [&](const auto& entry) { return drawn.count(entry.first) == 0; });
}

void FakeEngine::draw(std::uint64_t id, float dx, float dy, std::set<std::uint64_t>& drawn,
                      int depth) {
  auto found = layers_.find(id);
  if (found == layers_.end() || depth > 64) {
    ++unknownLayerDraws;
    return;
  }
  drawn.insert(id);
  for (const VlCommand& c : found->second.commands) {
    if (c.kind == VL_DRAW_LAYER) {
      draw(c.layer, dx + c.x0, dy + c.y0, drawn, depth + 1);
    } else {
      lastFrame.push_back(moved(c, dx, dy));
      lastFrameLayers.push_back(id);
    }
  }
}

std::set<std::uint64_t> FakeEngine::keptLayers() const {
  std::set<std::uint64_t> out;
  for (const auto& entry : layers_)
    out.insert(entry.first);
  return out;
}

std::uint64_t FakeEngine::layerOf(const RenderBox& box) {
  const LayerRecord* layer = box.layerRecord();
  return layer != nullptr ? layer->id : 0;
}

std::uint64_t FakeEngine::rootLayer() const {
  for (const VlCommand& c : lastTopLevel) {
    if (c.kind == VL_DRAW_LAYER)
      return c.layer;
  }
  return 0;
}

const std::vector<VlCommand>* FakeEngine::layerCommands(std::uint64_t layer) const {
  auto found = layers_.find(layer);
  return found != layers_.end() ? &found->second.commands : nullptr;
}

bool FakeEngine::redefined(std::uint64_t layer) const {
  return std::find(lastDefinitions.begin(), lastDefinitions.end(), layer) != lastDefinitions.end();
}

const FakeParagraph* FakeEngine::paragraph(std::uint64_t handle) const {
  auto it = live_.find(handle);
  return it != live_.end() ? &it->second : nullptr;
}

std::vector<std::string> FakeEngine::drawnTexts() const {
  std::vector<std::string> texts;
  for (const VlCommand& c : lastFrame) {
    if (c.kind != VL_PARAGRAPH)
      continue;
    const FakeParagraph* p = paragraph(c.paragraph);
    texts.push_back(p != nullptr ? p->text : "<released>");
  }
  return texts;
}

const VlCommand* FakeEngine::paragraphCommand(const std::string& text) const {
  for (const VlCommand& c : lastFrame) {
    if (c.kind != VL_PARAGRAPH)
      continue;
    const FakeParagraph* p = paragraph(c.paragraph);
    if (p != nullptr && p->text == text)
      return &c;
  }
  return nullptr;
}

std::optional<Offset> FakeEngine::textPosition(const std::string& text) const {
  const VlCommand* c = paragraphCommand(text);
  if (c == nullptr)
    return std::nullopt;
  return Offset{c->x0, c->y0};
}

const FakeParagraph* FakeEngine::drawnParagraph(const std::string& text) const {
  const VlCommand* c = paragraphCommand(text);
  return c != nullptr ? paragraph(c->paragraph) : nullptr;
}

std::optional<Rect> FakeEngine::textRect(const std::string& text) const {
  const VlCommand* c = paragraphCommand(text);
  if (c == nullptr)
    return std::nullopt;
  const FakeParagraph& p = *paragraph(c->paragraph);
  return Rect{c->x0, c->y0, p.metrics.width, p.metrics.height};
}

std::vector<std::string> FakeEngine::textsWithin(const Rect& area) const {
  std::vector<std::string> texts;
  for (const VlCommand& c : lastFrame) {
    if (c.kind != VL_PARAGRAPH || !area.contains({c.x0, c.y0}))
      continue;
    if (const FakeParagraph* p = paragraph(c.paragraph))
      texts.push_back(p->text);
  }
  return texts;
}

std::vector<VlCommand> FakeEngine::commandsFrom(std::uint64_t layer, VlCommandKind kind) const {
  std::vector<VlCommand> out;
  for (std::size_t i = 0; i < lastFrame.size(); ++i) {
    if (lastFrame[i].kind == static_cast<std::uint32_t>(kind) && lastFrameLayers[i] == layer)
      out.push_back(lastFrame[i]);
  }
  return out;
}

std::vector<VlCommand> FakeEngine::fills(std::uint32_t color) const {
  return commandsIn(VL_FILL_RRECT, color);
}

std::vector<VlCommand> FakeEngine::strokes(std::uint32_t color) const {
  return commandsIn(VL_STROKE_RRECT, color);
}

std::vector<VlCommand> FakeEngine::commandsIn(VlCommandKind kind, std::uint32_t color) const {
  std::vector<VlCommand> out;
  for (const VlCommand& c : lastFrame) {
    if (c.kind == static_cast<std::uint32_t>(kind) && c.color == color)
      out.push_back(c);
  }
  return out;
}

std::vector<DrawnRect> FakeEngine::filledRects() const {
  std::vector<DrawnRect> out;
  for (const PlacedCommand& placed : placedCommands({})) {
    if (placed.command.kind == VL_FILL_RRECT)
      out.push_back({placed.rect, placed.command.color});
  }
  return out;
}

std::vector<PlacedCommand> FakeEngine::placedCommands(const Rect& room) const {
  struct Saved {
    Offset origin;
    Rect clip;
  };
  std::vector<PlacedCommand> out;
  std::vector<Saved> saved;
  Offset origin{0, 0};
  Rect clip = room;
  for (const VlCommand& c : lastFrame) {
    Rect rect{origin.x + c.rect.x, origin.y + c.rect.y, c.rect.width, c.rect.height};
    switch (c.kind) {
      case VL_SAVE:
      case VL_BEGIN_LAYER:
        saved.push_back({origin, clip});
        break;
      case VL_RESTORE:
      case VL_END_LAYER:
        if (!saved.empty()) {
          origin = saved.back().origin;
          clip = saved.back().clip;
          saved.pop_back();
        }
        break;
      case VL_TRANSLATE:
        origin = {origin.x + c.x0, origin.y + c.y0};
        break;
      case VL_CLIP_RRECT: {
        const float left = std::max(clip.x, rect.x);
        const float top = std::max(clip.y, rect.y);
        const float right = std::min(clip.right(), rect.right());
        const float bottom = std::min(clip.bottom(), rect.bottom());
        clip = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
        break;
      }
      case VL_PARAGRAPH: {
        const FakeParagraph* p = paragraph(c.paragraph);
        rect = {origin.x + c.x0, origin.y + c.y0, p != nullptr ? p->metrics.width : 0,
                p != nullptr ? p->metrics.height : 0};
        break;
      }
      default:
        break;
    }
    out.push_back({c, rect, clip});
  }
  return out;
}

std::vector<VlCommand> FakeEngine::commands(VlCommandKind kind) const {
  std::vector<VlCommand> out;
  for (const VlCommand& c : lastFrame) {
    if (c.kind == static_cast<std::uint32_t>(kind))
      out.push_back(c);
  }
  return out;
}

}  // namespace ui::testing
