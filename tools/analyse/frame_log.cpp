/*
 * Turns the text of a frame log into microsecond times that never decrease, or into one error that
 * names a line. The text is cut into numbered lines, and the first early line with a known column
 * name decides the layout. The non-blank lines below it become the rows of a Table, which one of
 * three parsers reads. A parser stops at the first value it cannot accept, so a partial log is
 * never returned. Lines are views into the caller's text, which must stay alive until parsing
 * ends.
 */
#include "tools/analyse/frame_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace tools::analyse {
namespace {

using app::product::TimingSource;

// Headers are looked for this far into a file: MangoHud puts its system lines first.
constexpr int kHeaderSearchLines = 20;

// The number is 1-based and travels with the text, so errors still name the right line after blank
// rows have been left out.
struct Line {
  int number = 0;
  std::string_view text;
};

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back({++number, line});
    start = end + 1;
  }
  return lines;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// Comma-separated fields; a field in double quotes may hold commas and "" for a quote.
std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // A doubled quote must be tested before a closing one, or the first of the pair would end
      // the field. After x, the text "a,""b""" in its quotes becomes the single field a,"b". A
      // quote that is never closed takes in the rest of the line without an error.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && trim(field).empty()) {
      // A quote opens a quoted field only when nothing but spaces or tabs came before it, and
      // those are dropped here. A quote in the middle of a value is kept as an ordinary character.
      field.clear();
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back(trim(field));
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no comma after it, so it is added here. An empty line therefore gives one
  // empty field rather than none.
  fields.emplace_back(trim(field));
  return fields;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool blank(std::string_view line) {
  return trim(line).empty();
}

// A value as an error message may quote it: short, printable, on one line.
std::string quote(std::string_view value) {
  // The limit counts bytes of the value, without the quotes: a value of 30 bytes shows its first
  // 24 followed by "...". Control characters become '?', so a stray one cannot break up the
  // message.
  constexpr std::size_t kMax = 24;
  std::string out = "'";
  for (std::size_t i = 0; i < value.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  }
  if (value.size() > kMax)
    out += "...";
  return out + "'";
}

// Maps lower-cased column names to their positions. Lookups do not lower-case the name they are
// given, so callers must pass it in lower case already.
class Header {
 public:
  explicit Header(std::vector<std::string> names) {
    // Since emplace leaves an existing key alone, the first of two columns with the same name is
    // the one used.
    for (std::size_t i = 0; i < names.size(); ++i)
      index_.emplace(lower(names[i]), i);
  }
  std::optional<std::size_t> find(std::string_view name) const {
    const auto it = index_.find(std::string(name));
    if (it == index_.end())
      return std::nullopt;
    return it->second;
  }
  bool has(std::string_view name) const { return find(name).has_value(); }

 private:
  std::map<std::string, std::size_t> index_;
};

// The number must fill the whole text: "12.5" stops at the point and is refused, and so is a value
// too large for the type. For an unsigned type a minus sign is refused too.
template <class Number>
std::optional<Number> parseInteger(std::string_view s) {
  Number value{};
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc{} || end != s.data() + s.size() || s.empty())
    return std::nullopt;
  return value;
}

// A leading plus is removed first because std::from_chars does not accept one. It does accept
// "inf" and "nan", hence the check for a finite value. The decimal separator is a point whatever
// the locale.
std::optional<double> parseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+')
    s.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc{} || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Times beyond this (about 30 years in µs) are no capture's: refused before they overflow.
constexpr double kLargestUs = 1e15;

// The range is checked before rounding because std::llround has no defined result for a value that
// does not fit.
std::optional<std::int64_t> toMicroseconds(double us) {
  if (!std::isfinite(us) || std::fabs(us) > kLargestUs)
    return std::nullopt;
  return std::llround(us);
}

LogError error(int line, std::string what) {
  return {line, std::move(what)};
}

struct Table {
  int headerLine = 0;
  Header header;
  // The data lines after the header, blank ones left out.
  std::vector<Line> rows;
};

// A row shorter than the header reads as empty in its absent columns. The static string gives that
// case something lasting to refer to; otherwise the reference points into the caller's fields and
// lives only as long as they do.
const std::string& field(const std::vector<std::string>& fields, std::size_t index) {
  static const std::string kEmpty;
  return index < fields.size() ? fields[index] : kEmpty;
}

// ---- The product's frame log ------------------------------------------------------------

std::optional<TimingSource> sourceNamed(std::string_view name) {
  if (name == "vblank")
    return TimingSource::vblank;
  if (name == "display")
    return TimingSource::display;
  if (name == "swapchain")
    return TimingSource::swapChain;
  if (name == "timer")
    return TimingSource::timer;
  return std::nullopt;
}

std::variant<FrameLog, LogError> parseVelisto(const Table& table) {
  // Dereferenced without a check: parseFrameLog picks this parser only when the header has the
  // column. The other columns are optional.
  const auto timeColumn = *table.header.find("timestamp_us");
  const auto refreshColumn = table.header.find("refreshes");
  const auto sourceColumn = table.header.find("source");
  const auto ownColumn = table.header.find("own");
  FrameLog log{LogFormat::velisto, {}};
  log.times.reserve(table.rows.size());
  bool anyRefreshes = false;
  for (const Line& line : table.rows) {
    const auto fields = splitFields(line.text);
    if (timeColumn >= fields.size())
      return error(line.number, "no timestamp_us value");
    const auto time = parseInteger<std::int64_t>(fields[timeColumn]);
    if (!time)
      return error(line.number, "timestamp_us is not an integer: " + quote(fields[timeColumn]));
    // Equal times are allowed and only a step back is refused. This upholds the order FrameLog
    // promises, as the times are not sorted afterwards.
    if (!log.times.empty() && *time < log.times.back().timeUs)
      return error(line.number, "timestamp_us goes back: " + fields[timeColumn] + " after " +
                                    std::to_string(log.times.back().timeUs));
    LoggedTime logged{*time, 0, TimingSource::swapChain};
    if (refreshColumn) {
      const std::string& text = field(fields, *refreshColumn);
      if (!text.empty()) {
        const auto refreshes = parseInteger<std::uint32_t>(text);
        if (!refreshes)
          return error(line.number, "refreshes is not a whole number: " + quote(text));
        logged.refreshes = *refreshes;
        anyRefreshes = anyRefreshes || *refreshes > 0;
      }
    }
    if (sourceColumn) {
      const std::string& text = field(fields, *sourceColumn);
      // Unlike an empty refreshes or own value, an empty source is an error once the column
      // exists, since no source has an empty name.
      const auto source = sourceNamed(text);
      if (!source)
        return error(line.number,
                     "unknown source " + quote(text) + " (vblank, display, swapchain or timer)");
      logged.source = *source;
    }
    if (ownColumn) {
      const std::string& text = field(fields, *ownColumn);
      if (text != "" && text != "0" && text != "1")
        return error(line.number, "own is not 0 or 1: " + quote(text));
      logged.own = text == "1";
    }
    log.times.push_back(logged);
  }
  // Without a source column the counts tell: only the display counts its refreshes.
  if (!sourceColumn && anyRefreshes)
    for (LoggedTime& t : log.times)
      t.source = TimingSource::display;
  return log;
}

// ---- PresentMon ---------------------------------------------------------------------------

struct Present {
  int line = 0;
  double time = 0;  // seconds, or ticks for the QPC columns
  std::optional<double> untilDisplayedMs;
  std::optional<double> betweenPresentsMs;
};

struct SwapChain {
  std::string application;
  std::vector<Present> presents;
  int displayed = 0;
};

// The wanted name may leave out ".exe": "game" matches "Game.exe", but "game.exe" does not match
// "game". Only ASCII letters are compared without regard to case.
bool sameApplication(std::string_view wanted, std::string_view application) {
  const std::string a = lower(wanted), b = lower(application);
  return a == b || a + ".exe" == b;
}

bool missing(std::string_view value) {
  return value.empty() || value == "NA" || value == "na" || value == "N/A";
}

// Ticks per second of the QPC columns, from the file itself: each present's tick difference
// against the milliseconds PresentMon printed beside it. The median is robust to presents
// whose columns disagree; the ratio of sums over those near it averages away the printed
// rounding.
std::optional<double> tickRate(const SwapChain& chain) {
  std::vector<double> ratios;
  struct Pair {
    double ticks, seconds;
  };
  std::vector<Pair> pairs;
  // Each present is measured against the one before it in the same chain. For example, 166,667
  // ticks beside 16.6667 ms give 166,667 / 0.0166667 = 10,000,000 ticks per second. Skipping very
  // small millisecond values also rules out a division by zero.
  for (std::size_t i = 1; i < chain.presents.size(); ++i) {
    const auto& ms = chain.presents[i].betweenPresentsMs;
    const double ticks = chain.presents[i].time - chain.presents[i - 1].time;
    if (!ms || *ms < 0.05 || ticks <= 0)
      continue;
    pairs.push_back({ticks, *ms / 1000});
    ratios.push_back(ticks / (*ms / 1000));
  }
  if (ratios.empty())
    return std::nullopt;
  // Only the middle element has to be in place, so a partial ordering is enough. With an even
  // number of ratios this takes the upper of the two middle ones.
  auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  const double median = *middle;
  double ticks = 0, seconds = 0;
  // The pair that gave the median always passes this 1% test, so the sum of seconds cannot be zero
  // in the division below.
  for (const Pair& p : pairs)
    if (std::fabs(p.ticks / p.seconds / median - 1) < 0.01) {
      ticks += p.ticks;
      seconds += p.seconds;
    }
  const double rate = ticks / seconds;
  if (!std::isfinite(rate) || rate <= 0)
    return std::nullopt;
  return rate;
}

std::variant<FrameLog, LogError> parsePresentMon(const Table& table, const ParseOptions& options) {
  const Header& h = table.header;
  // The present's time and the milliseconds from it until the display showed the frame.
  std::optional<std::size_t> timeColumn, untilColumn;
  // Set when the time column counts QPC ticks, whose length has to be worked out from the rows. A
  // column from the first list wins over a QPC one when the header has both, and then no tick rate
  // is needed.
  bool ticks = false;
  for (const char* name : {"timeinseconds", "cpustarttime"})
    if (!timeColumn)
      timeColumn = h.find(name);
  for (const char* name : {"timeinqpc", "cpustartqpc"})
    if (!timeColumn && (timeColumn = h.find(name)))
      ticks = true;
  if (!timeColumn)
    return error(table.headerLine, "no TimeInSeconds, TimeInQPC or CPUStartQPC column");
  // True only if the CPU start column was really chosen, not merely present: with TimeInQPC in the
  // same header this is false. It decides which of the two latency columns is preferred below,
  // with the other as fallback.
  const bool fromCpuStart = h.has("cpustartqpc") && *timeColumn == *h.find("cpustartqpc");
  // Each display time is counted from its own column's start of the frame.
  const auto latency = h.find("displaylatency"), untilShown = h.find("msuntildisplayed");
  untilColumn =
      fromCpuStart ? (latency ? latency : untilShown) : (untilShown ? untilShown : latency);
  if (!untilColumn)
    return error(table.headerLine, "no MsUntilDisplayed or DisplayLatency column");
  const auto applicationColumn = h.find("application");
  const auto processColumn = h.find("processid");
  const auto swapChainColumn = h.find("swapchainaddress");
  const auto droppedColumn = h.find("dropped");
  const auto betweenColumn = h.find("msbetweenpresents");
  if (ticks && !betweenColumn)
    return error(table.headerLine, "no MsBetweenPresents column to tell the QPC tick rate by");

  std::map<std::string, SwapChain> chains;
  for (const Line& line : table.rows) {
    const auto fields = splitFields(line.text);
    const std::string& application = applicationColumn ? field(fields, *applicationColumn) : "";
    if (!options.process.empty() && !sameApplication(options.process, application))
      continue;
    // Presents are grouped by application, process and swap chain, so interleaved rows of several
    // programs do not mix. A newline is a sure separator, since lines were split at newlines and
    // no field can hold one.
    const std::string key = application + '\n' +
                            (processColumn ? field(fields, *processColumn) : "") + '\n' +
                            (swapChainColumn ? field(fields, *swapChainColumn) : "");
    const std::string& timeText = field(fields, *timeColumn);
    const auto time = parseNumber(timeText);
    if (!time)
      return error(line.number, "the present's time is not a number: " + quote(timeText));
    Present present{line.number, *time, std::nullopt, std::nullopt};
    bool dropped = false;
    if (droppedColumn) {
      const std::string& text = field(fields, *droppedColumn);
      const auto value = parseNumber(text);
      // A missing Dropped value counts as not dropped, while any other text that is not a number
      // is an error.
      if (!missing(text) && !value)
        return error(line.number, "Dropped is not a number: " + quote(text));
      dropped = value && *value != 0;
    }
    const std::string& untilText = field(fields, *untilColumn);
    if (!missing(untilText)) {
      const auto until = parseNumber(untilText);
      if (!until)
        return error(line.number, "the time until displayed is not a number: " + quote(untilText));
      // The value is checked even for a dropped frame but stored only for one that was shown, so
      // the displayed count and the times built later leave dropped frames out.
      if (!dropped)
        present.untilDisplayedMs = *until;
    }
    if (betweenColumn) {
      const std::string& text = field(fields, *betweenColumn);
      if (!missing(text)) {
        const auto between = parseNumber(text);
        if (!between)
          return error(line.number, "MsBetweenPresents is not a number: " + quote(text));
        present.betweenPresentsMs = *between;
      }
    }
    SwapChain& chain = chains[key];
    chain.application = application;
    chain.displayed += present.untilDisplayedMs ? 1 : 0;
    chain.presents.push_back(present);
  }
  if (chains.empty())
    return error(table.headerLine,
                 options.process.empty()
                     ? std::string("no presents after the header")
                     : "no presents of the application " + quote(options.process));
  const SwapChain* chosen = nullptr;
  // The strict comparison keeps the first chain on a tie, and the map's order makes that the
  // smallest key, so the choice does not depend on the order of the rows.
  for (const auto& [key, chain] : chains)
    if (!chosen || chain.displayed > chosen->displayed)
      chosen = &chain;
  // Guarantees at least one time in the result, as FrameLog promises.
  if (chosen->displayed == 0)
    return error(table.headerLine, "no displayed frames");

  double scaleUs = 1e6;  // per unit of the time column
  if (ticks) {
    const auto rate = tickRate(*chosen);
    if (!rate)
      return error(
          table.headerLine,
          "cannot tell the QPC tick rate: no MsBetweenPresents with ticks between presents");
    scaleUs = 1e6 / *rate;
  }
  // Times are taken relative to the chain's first present, shown or not. Subtracting before
  // scaling keeps the numbers small, so large tick counts lose no precision in the conversion.
  const double origin = chosen->presents.front().time;
  FrameLog log{LogFormat::presentmon, {}};
  for (const Present& p : chosen->presents) {
    if (!p.untilDisplayedMs)
      continue;
    // Start of the frame plus its delay to the screen. At 10,000,000 ticks per second scaleUs is
    // 0.1, so a present 50,000 ticks after the origin and shown 20 ms later lands at 5,000 +
    // 20,000 = 25,000 µs.
    const auto us = toMicroseconds((p.time - origin) * scaleUs + *p.untilDisplayedMs * 1000);
    if (!us)
      return error(p.line, "the displayed time is out of range");
    log.times.push_back({*us, 0, TimingSource::display});
  }
  // Frames reach the screen in order; the columns of a present may put one a hair early.
  std::stable_sort(log.times.begin(), log.times.end(),
                   [](const LoggedTime& a, const LoggedTime& b) { return a.timeUs < b.timeUs; });
  // The sort above is what gives this layout its order, since the rows are not checked for going
  // back.
  return log;
}

// ---- MangoHud ------------------------------------------------------------------------------

std::variant<FrameLog, LogError> parseMangoHud(const Table& table) {
  const auto column = *table.header.find("frametime");
  FrameLog log{LogFormat::mangohud, {}};
  log.times.reserve(table.rows.size());
  double us = 0;
  for (const Line& line : table.rows) {
    const auto fields = splitFields(line.text);
    if (column >= fields.size())
      return error(line.number, "no frametime value");
    const auto ms = parseNumber(fields[column]);
    if (!ms)
      return error(line.number, "frametime is not a number: " + quote(fields[column]));
    if (*ms < 0)
      return error(line.number, "frametime is negative: " + quote(fields[column]));
    // The sum stays unrounded and only each result is rounded, so errors do not build up: three
    // frames of 6.9444 ms end at 20,833 µs, where adding rounded frames would give 20,832. The
    // first time is the end of the first frame, not zero.
    us += *ms * 1000;
    const auto time = toMicroseconds(us);
    if (!time)
      return error(line.number, "the frame times add up beyond any capture");
    log.times.push_back({*time, 0, TimingSource::swapChain});
  }
  return log;
}

}  // namespace

std::variant<FrameLog, LogError> parseFrameLog(std::string_view text, const ParseOptions& options) {
  const auto lines = splitLines(text);
  // Also true when there are no lines at all, so an empty text gets the same error as one of blank
  // lines.
  if (std::all_of(lines.begin(), lines.end(), [](const Line& l) { return blank(l.text); }))
    return error(1, "the file is empty");

  std::optional<LogFormat> format;
  std::size_t headerAt = 0;
  // The limit is on line numbers, so blank lines use it up too. The search stops at the first
  // matching line, and within one line timestamp_us is tested first, then frametime, then the
  // PresentMon names.
  for (std::size_t i = 0; i < lines.size() && lines[i].number <= kHeaderSearchLines; ++i) {
    const Header header(splitFields(lines[i].text));
    if (header.has("timestamp_us"))
      format = LogFormat::velisto;
    else if (header.has("frametime"))
      format = LogFormat::mangohud;
    else if (header.has("timeinseconds") || header.has("timeinqpc") || header.has("cpustartqpc") ||
             header.has("cpustarttime"))
      format = LogFormat::presentmon;
    if (format) {
      headerAt = i;
      break;
    }
  }
  if (!format)
    return error(1, "no header: expected a timestamp_us column, a PresentMon or a MangoHud header");

  Table table{lines[headerAt].number, Header(splitFields(lines[headerAt].text)), {}};
  for (std::size_t i = headerAt + 1; i < lines.size(); ++i)
    if (!blank(lines[i].text))
      table.rows.push_back(lines[i]);
  // The parsers rely on this check: with no rows, the two that do not test for it would return a
  // log without times.
  if (table.rows.empty())
    return error(table.headerLine, "no frames after the header");

  switch (*format) {
    case LogFormat::velisto:
      return parseVelisto(table);
    case LogFormat::presentmon:
      return parsePresentMon(table, options);
    case LogFormat::mangohud:
      return parseMangoHud(table);
  }
  return error(1, "unknown layout");
}

}  // namespace tools::analyse
