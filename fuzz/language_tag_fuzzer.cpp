// Properties of reading the interface language from its sources.
// The input is text, one source per line, in the order LC_ALL, LC_MESSAGES, LANG, MIRZOL_LOCALE,
// the saved setting and the installer's value; a missing line or the line "<unset>" is a
// source that is not there. The whole input is also parsed as one tag.
// - _parse yields a language exactly when the first piece of the trimmed, lower-cased tag is a
//   language code or "english" / "russian"; the same text always gives the same result;
//   a language's own name parses back to it; letter case and surrounding white space do not
//   matter, and nothing after a separator does;
// - the system locale name is the first of LC_ALL, LC_MESSAGES and LANG that is set and not
//   the C locale, without its encoding and modifier;
// - the resolved language is one of the sixteen and comes from the first source that names one,
//   in the order environment, saved, installer, system, else English;
// - start-up asks the installer and saves the result only when nothing is saved, and what it
//   saves parses back to the language shown; set() switches and saves the chosen language.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/mirzol_locale.h"
#include "app/core/app/system_locale_linux.h"
#include "app/core/text/white_space.h"
#include "state/container.h"
#include "state/task_runner.h"
#include "tests/support/fake_settings.h"

namespace {

using app::core::MirzolLocale;
using Text = std::optional<std::string>;

void check(bool property) {
  if (!property)
    __builtin_trap();
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}
char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The parser's rule written from its description: trim, lower-case, first piece, look up.
std::optional<MirzolLocale> expectedParse(const Text& text) {
  if (!text)
    return std::nullopt;
  const std::string_view trimmed = app::core::trimWhiteSpace(*text);
  std::string piece;
  for (const char c : trimmed) {
    if (c == '-' || c == '_')
      break;
    piece.push_back(lowerAscii(c));
  }
  if (piece == "english")
    return MirzolLocale::en;
  if (piece == "russian")
    return MirzolLocale::ru;
  for (const MirzolLocale locale : app::core::kMirzolLocales) {
    if (piece == app::core::name(locale))
      return locale;
  }
  return std::nullopt;
}

bool isSupported(MirzolLocale locale) {
  return std::find(app::core::kMirzolLocales.begin(), app::core::kMirzolLocales.end(), locale) !=
         app::core::kMirzolLocales.end();
}

void checkParse(const Text& text) {
  const auto parsed = app::core::_parse(text);
  check(parsed == expectedParse(text));
  check(app::core::_parse(text) == parsed);
  if (!parsed || !text)
    return;
  check(isSupported(*parsed));
  check(app::core::_parse(std::string(app::core::name(*parsed))) == parsed);

  std::string upper = *text;
  std::transform(upper.begin(), upper.end(), upper.begin(), upperAscii);
  check(app::core::_parse(upper) == parsed);
  // A blank, a no-break space, an ideographic space and a byte-order mark around it.
  check(app::core::_parse(" \u00A0" + *text + "\u3000\t") == parsed);
  check(app::core::_parse("\uFEFF" + *text) == parsed);
  const std::string_view trimmed = app::core::trimWhiteSpace(*text);
  if (trimmed.find_first_of("-_") == std::string_view::npos) {
    check(app::core::_parse(std::string(trimmed) + "-" + *text) == parsed);
    check(app::core::_parse(std::string(trimmed) + "_x") == parsed);
  }
}

Text expectedSystemLocale(const std::vector<Text>& variables) {
  for (const Text& variable : variables) {
    if (!variable)
      continue;
    std::string value = variable->c_str();
    value.resize(std::min(value.size(), value.find_first_of(".@")));
    if (!value.empty() && value != "C" && value != "POSIX")
      return value;
  }
  return std::nullopt;
}

const char* cString(const Text& text) {
  return text ? text->c_str() : nullptr;
}

std::vector<Text> sourcesOf(std::string_view input) {
  std::vector<Text> sources;
  while (sources.size() < 6 && !input.empty()) {
    const auto end = input.find('\n');
    const std::string line(input.substr(0, end));
    input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    sources.push_back(line == "<unset>" ? Text{} : Text{line});
  }
  sources.resize(6);
  return sources;
}

void checkStartUp(const Text& environment, const Text& saved, const Text& installer,
                  const Text& system, MirzolLocale chosen) {
  state::ManualTaskRunner runner;
  auto settings = std::make_shared<app::core::testing::FakeSettings>(runner);
  if (saved)
    settings->values["locale"] = *saved;
  int installerReads = 0;
  const app::core::LocaleSources sources{
      [&] { return environment; },
      [&] { return system; },
      [&](const std::string&) {
        ++installerReads;
        return installer;
      },
  };
  app::core::AppSpec spec;
  spec.id = "velisto";
  state::Container container(std::vector<state::Override>{
      app::core::appSpecProvider.overrideWithValue(spec),
      app::core::settingsServiceProvider.overrideWithValue(settings),
      app::core::localeSourcesProvider.overrideWithValue(sources),
  });

  const MirzolLocale shown = container.read(app::core::mirzolLocaleProvider);
  check(isSupported(shown));
  check(shown == app::core::resolveLocale(environment, saved ? Text{} : installer, saved, system));
  if (saved) {
    check(installerReads == 0);
    check(settings->saves.empty());
    check(settings->values["locale"] == *saved);
  } else {
    check(installerReads == 1);
    check(settings->saves.size() == 1);
    check(app::core::_parse(settings->values["locale"]) == shown);
  }

  settings->saves.clear();
  container.notifier(app::core::mirzolLocaleProvider).set(chosen);
  check(container.read(app::core::mirzolLocaleProvider) == chosen);
  check(settings->saves.size() == 1 && app::core::_parse(settings->values["locale"]) == chosen);
  runner.runUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkParse(std::string(input));

  const std::vector<Text> sources = sourcesOf(input);
  for (const Text& source : sources)
    checkParse(source);
  const Text& lcAll = sources[0];
  const Text& lcMessages = sources[1];
  const Text& lang = sources[2];
  const Text& environment = sources[3];
  const Text& saved = sources[4];
  const Text& installer = sources[5];

  const Text system =
      app::core::localeNameFromEnvironment(cString(lcAll), cString(lcMessages), cString(lang));
  check(system == expectedSystemLocale({lcAll, lcMessages, lang}));
  if (system) {
    check(system->find_first_of(".@") == std::string::npos);
    checkParse(system);
  }

  const MirzolLocale resolved = app::core::resolveLocale(environment, installer, saved, system);
  check(isSupported(resolved));
  std::optional<MirzolLocale> first;
  for (const Text* source : {&environment, &saved, &installer, &system}) {
    first = app::core::_parse(*source);
    if (first)
      break;
  }
  check(resolved == first.value_or(MirzolLocale::en));
  // A readable environment value wins whatever else is there; a readable saved value wins
  // over the installer and the system.
  if (const auto forced = app::core::_parse(environment))
    check(app::core::resolveLocale(environment, "ru", "de", "fr-FR") == *forced);
  if (const auto kept = app::core::_parse(saved); kept && !app::core::_parse(environment))
    check(app::core::resolveLocale(environment, "ru", saved, "fr-FR") == *kept);

  checkStartUp(environment, saved, installer, system,
               app::core::kMirzolLocales[size % app::core::kMirzolLocales.size()]);
  return 0;
}
