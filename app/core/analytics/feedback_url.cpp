/*
 * Trims a view of the website before building the string, so "host//" with `de` gives
 * "host/de/feedback/" and with `en` "host/feedback/".
 */
#include "app/core/analytics/feedback_url.h"

#include <string_view>

namespace app::core {

std::string mirzolFeedbackUrl(MirzolLocale language, const AppSpec& spec) {
  std::string_view base = spec.website;
  while (base.ends_with('/'))
    base.remove_suffix(1);
  std::string url(base);
  if (language != MirzolLocale::en) {
    url += '/';
    url += name(language);
  }
  url += "/feedback/";
  return url;
}

}  // namespace app::core
