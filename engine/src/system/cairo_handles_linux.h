/*
 * Ties C library objects to their release calls, so that a unique_ptr going out of scope gives up
 * what it holds. The pointer type picks the overload, which lets one deleter serve several
 * aliases.
 */
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace engine {

// Owning handles for the Cairo, Pango and GObject objects the engine keeps.
struct CairoDeleter {
  // Contexts, surfaces and patterns are reference counted and lose one reference here; font
  // options are freed outright.
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
// Drops one reference, so a borrowed pointer needs g_object_ref before it is wrapped.
struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct PangoDeleter {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
  void operator()(PangoLayoutIter* iter) const { pango_layout_iter_free(iter); }
};

using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoDeleter>;
using CairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, CairoDeleter>;
// The deleter takes any pointer, so the compiler does not check that T is a GObject.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;
using PangoAttrListPtr = std::unique_ptr<PangoAttrList, PangoDeleter>;
using PangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, PangoDeleter>;
using PangoLayoutIterPtr = std::unique_ptr<PangoLayoutIter, PangoDeleter>;

}  // namespace engine
