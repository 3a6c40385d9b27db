/*
 * Assembles the product's about box from its spec and the translated strings. The caller supplies
 * the year and the opener: the year goes into the legal line, and the opener travels into the
 * website link, which calls it with the tracked address when activated.
 */
#include "app/core/app/shell/mirzol_about_box.h"

#include <ctime>
#include <string>
#include <utility>

#include "app/core/analytics/tracked_url.h"
#include "ui/material/about_box.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/builder.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace app::core {
namespace {

constexpr const char* kAboutMedium = "about";

// Shows the plain website but opens the address with the utm parameters; for version "1.2" the
// campaign is "v1.2". The builder captures copies, since it can run after the references passed in
// here are gone.
ui::AnyView websiteLink(const AppSpec& spec, UrlOpener open) {
  const std::string website = spec.website;
  const std::string address = mirzolTrackedUrl(website, kAboutMedium, spec);
  return ui::Builder([website, address, open = std::move(open)](ui::BuildContext& context) {
    // Looked up inside the builder, so the colour comes from the theme at the link's own place in
    // the tree.
    const ui::Color color = ui::Theme::of(context).link;
    // Only the text itself is the link, not the whole line.
    auto openLink = [open, address] { open(address); };
    return ui::Align(
        ui::Alignment::centerLeft(),
        ui::Semantics(
            {.role = ui::SemanticsRole::link,
             .name = website,
             .value = address,
             .focusable = true,
             .onInvoke = openLink},
            ui::TapArea({.onTap = openLink},
                        ui::Text(website, {.style = {.color = color, .underline = true}}))));
  });
}

}  // namespace

std::string mirzolLegalLine(int year, const AppSpec& spec, const MirzolShellStrings& strings) {
  return "\u00A9 " + std::to_string(year) + " " + spec.vendor + " \u2014 " + strings.vendorTagline;
}

std::shared_ptr<ui::OverlayEntry> showMirzolAboutBox(ui::BuildContext& context, const AppSpec& spec,
                                                     const MirzolShellStrings& strings,
                                                     UrlOpener open, int year) {
  return ui::showAboutBox(context,
                          {.applicationName = spec.name,
                           .applicationVersion = spec.version,
                           .applicationLegalese = mirzolLegalLine(year, spec, strings),
                           .children = {websiteLink(spec, std::move(open)), ui::SizedBox::height(8),
                                        ui::Text(strings.aboutText)}});
}

// The local time zone decides, so around New Year the result can differ from the UTC year.
int currentLocalYear() {
  const std::time_t now = std::time(nullptr);
  // Only the UI thread asks, so the shared result of localtime is safe here.
  const std::tm* local = std::localtime(&now);
  // tm_year counts from 1900, so 125 gives 2025; a time that cannot be converted gives 1970.
  return local != nullptr ? local->tm_year + 1900 : 1970;
}

}  // namespace app::core
