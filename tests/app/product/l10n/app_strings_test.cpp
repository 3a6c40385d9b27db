/*
 * Checks the texts AppStrings gives for sixteen interface languages, and how the right set is
 * picked. Tests fetch a language's set through appStringsFor, call its members with fixed figures,
 * and compare the result either with a table of expected wording or with a property that holds
 * whatever the wording, such as a figure shown unchanged. Lookup is checked by address, because a
 * language has one shared instance and a value without an entry gets the English one. The provider
 * test goes a step further: it switches the language inside a container and counts the
 * notifications.
 */
#include "app/product/l10n/app_strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/locale_scope.h"

namespace app::product {
namespace {

using app::core::MirzolLocale;

// Names the language in failure messages. The result is also part of an expected value: the
// shared-text test compares against "id: Reset meter", so the Indonesian name has to stay "id".
std::string label(MirzolLocale locale) {
  return std::string(app::core::name(locale));
}

// The language-dependent lines that take arguments, for every language. The code points that
// are easily lost are written as escapes.
TEST(AppStrings, FormatsRefreshAndFrameTimeLinesInEveryLanguage) {
  struct Case {
    MirzolLocale locale;
    std::string currentHz60;
    std::string frameAvg;       // of "16.7"
    std::string frameWorst;     // of the placeholder "—"
    std::string lateFrames;     // of 12
    std::string ownLateFrames;  // of 12
  };
  // A language added to kMirzolLocales needs a row here and in the other full tables, or their
  // size checks stop the test. The whole line is compared, so blanks, colons and the unit count as
  // much as the words.
  const Case kCases[] = {
      {MirzolLocale::en, "60 Hz \u2014 current mode", "avg frame: 16.7 ms",
       "worst frame: \u2014 ms", "late frames: 12", "of which Velisto's own: 12"},
      {MirzolLocale::ru, "60 \u0413\u0446 \u2014 текущий режим", "средний кадр: 16.7 \u043c\u0441",
       "худший кадр: \u2014 \u043c\u0441", "опоздавшие кадры: 12", "из них по вине Velisto: 12"},
      {MirzolLocale::id, "60 Hz \u2014 mode saat ini", "rata-rata frame: 16.7 ms",
       "frame terburuk: \u2014 ms", "frame terlambat: 12", "di antaranya karena Velisto: 12"},
      {MirzolLocale::cs, "60 Hz \u2014 aktuální režim", "průměrný snímek: 16.7 ms",
       "nejhorší snímek: \u2014 ms", "opožděné snímky: 12", "z toho způsobené Velistem: 12"},
      {MirzolLocale::de, "60 Hz \u2014 aktueller Modus", "\u00D8 Frame: 16.7 ms",
       "schlechtester Frame: \u2014 ms", "verspätete Frames: 12", "davon Velistos eigene: 12"},
      {MirzolLocale::es, "60 Hz \u2014 modo actual", "fotograma medio: 16.7 ms",
       "peor fotograma: \u2014 ms", "fotogramas tardíos: 12", "de ellos, propios de Velisto: 12"},
      // Plain blanks (U+0020) before and after the colon.
      {MirzolLocale::fr, "60 Hz \u2014 mode actuel", "image moyenne : 16.7 ms",
       "pire image : \u2014 ms", "images en retard : 12", "dont ceux de Velisto : 12"},
      {MirzolLocale::it, "60 Hz \u2014 modalità attuale", "frame medio: 16.7 ms",
       "frame peggiore: \u2014 ms", "frame in ritardo: 12", "di cui dovuti a Velisto: 12"},
      {MirzolLocale::nl, "60 Hz \u2014 huidige modus", "gemiddeld frame: 16.7 ms",
       "slechtste frame: \u2014 ms", "te late frames: 12", "waarvan door Velisto zelf: 12"},
      {MirzolLocale::pl, "60 Hz \u2014 bieżący tryb", "średnia klatka: 16.7 ms",
       "najgorsza klatka: \u2014 ms", "spóźnione klatki: 12", "w tym z winy Velisto: 12"},
      {MirzolLocale::pt, "60 Hz \u2014 modo atual", "frame médio: 16.7 ms", "pior frame: \u2014 ms",
       "frames atrasados: 12", "dos quais do próprio Velisto: 12"},
      {MirzolLocale::sv, "60 Hz \u2014 aktuellt läge", "genomsnittlig bildruta: 16.7 ms",
       "sämsta bildruta: \u2014 ms", "sena bildrutor: 12", "varav Velistos egna: 12"},
      {MirzolLocale::tr, "60 Hz \u2014 geçerli mod", "ortalama kare: 16.7 ms",
       "en kötü kare: \u2014 ms", "geç kalan kareler: 12", "bunlardan Velisto kaynaklı: 12"},
      // Two em dashes without blanks; full-width colons without a blank after them.
      {MirzolLocale::zh, "60 赫兹\u2014\u2014当前模式", "平均帧\uFF1A16.7 毫秒",
       "最差帧\uFF1A\u2014 毫秒", "延迟帧\uFF1A12", "其中由 Velisto 自身造成\uFF1A12"},
      {MirzolLocale::ja, "60 ヘルツ \u2014 現在のモード", "平均フレーム\uFF1A16.7 ミリ秒",
       "最悪フレーム\uFF1A\u2014 ミリ秒", "遅延フレーム\uFF1A12",
       "うち Velisto 自身によるもの\uFF1A12"},
      {MirzolLocale::ko, "60 헤르츠 \u2014 현재 모드", "평균 프레임: 16.7 밀리초",
       "최악 프레임: \u2014 밀리초", "지연된 프레임: 12", "그중 Velisto 자체 원인: 12"},
  };
  // ASSERT rather than EXPECT: with a row missing, the loop would pass while leaving a language
  // unchecked, so the test ends here instead.
  ASSERT_EQ(std::size(kCases), app::core::kMirzolLocales.size());
  for (const auto& c : kCases) {
    const auto& strings = appStringsFor(c.locale);
    EXPECT_EQ(strings.currentHz("60"), c.currentHz60) << label(c.locale);
    EXPECT_EQ(strings.frameAvg("16.7"), c.frameAvg) << label(c.locale);
    // The placeholder goes in as ordinary text, so the unit still follows it: English gives "worst
    // frame: — ms".
    EXPECT_EQ(strings.frameWorst("\u2014"), c.frameWorst) << label(c.locale);
    EXPECT_EQ(strings.lateFrames(12), c.lateFrames) << label(c.locale);
    // back() reads the last byte, so this holds only if the line ends in the ASCII digit itself,
    // with no unit, full stop or native numeral after it. Zero also shows that an empty count is
    // still written out.
    EXPECT_EQ(strings.lateFrames(0).back(), '0') << label(c.locale) << ": plain digits at the end";
    EXPECT_EQ(strings.ownLateFrames(12), c.ownLateFrames) << label(c.locale);
  }
}

// The exact rate (or that it is not known) and the graph's label carry their figure unchanged, with
// the unit the frame-time lines use; the three timing lines differ, and the timer's says that it is
// not the monitor.
TEST(AppStrings, ExactRateGraphLabelAndTimingLinesInEveryLanguage) {
  struct Case {
    MirzolLocale locale;
    std::string exactRate;  // of "59.940"
    std::string graph;      // of "16.7"
    std::string exactRateUnknown;
  };
  // The figure goes in with three decimals and has to come out with all three: "59.940" must not
  // be shortened to "59.94".
  const Case kCases[] = {
      {MirzolLocale::en, "exact rate: 59.940 Hz", "16.7 ms", "exact rate: not known"},
      {MirzolLocale::ru, "точная частота: 59.940 \u0413\u0446", "16.7 \u043c\u0441",
       "точная частота: неизвестна"},
      {MirzolLocale::id, "frekuensi tepat: 59.940 Hz", "16.7 ms",
       "frekuensi tepat: tidak diketahui"},
      {MirzolLocale::cs, "přesná frekvence: 59.940 Hz", "16.7 ms", "přesná frekvence: neznámá"},
      {MirzolLocale::de, "genaue Rate: 59.940 Hz", "16.7 ms", "genaue Rate: unbekannt"},
      {MirzolLocale::es, "frecuencia exacta: 59.940 Hz", "16.7 ms",
       "frecuencia exacta: desconocida"},
      {MirzolLocale::fr, "fréquence exacte : 59.940 Hz", "16.7 ms", "fréquence exacte : inconnue"},
      {MirzolLocale::it, "frequenza esatta: 59.940 Hz", "16.7 ms", "frequenza esatta: sconosciuta"},
      {MirzolLocale::nl, "exacte frequentie: 59.940 Hz", "16.7 ms", "exacte frequentie: onbekend"},
      {MirzolLocale::pl, "dokładna częstotliwość: 59.940 Hz", "16.7 ms",
       "dokładna częstotliwość: nieznana"},
      {MirzolLocale::pt, "taxa exata: 59.940 Hz", "16.7 ms", "taxa exata: desconhecida"},
      {MirzolLocale::sv, "exakt frekvens: 59.940 Hz", "16.7 ms", "exakt frekvens: okänd"},
      {MirzolLocale::tr, "tam hız: 59.940 Hz", "16.7 ms", "tam hız: bilinmiyor"},
      {MirzolLocale::zh, "精确刷新率\uFF1A59.940 赫兹", "16.7 毫秒", "精确刷新率\uFF1A未知"},
      {MirzolLocale::ja, "正確なレート\uFF1A59.940 ヘルツ", "16.7 ミリ秒",
       "正確なレート\uFF1A不明"},
      {MirzolLocale::ko, "정확한 주사율: 59.940 헤르츠", "16.7 밀리초",
       "정확한 주사율: 알 수 없음"},
  };
  ASSERT_EQ(std::size(kCases), app::core::kMirzolLocales.size());
  for (const auto& c : kCases) {
    const auto& strings = appStringsFor(c.locale);
    EXPECT_EQ(strings.exactRate("59.940"), c.exactRate) << label(c.locale);
    EXPECT_EQ(strings.exactRateUnknown(), c.exactRateUnknown) << label(c.locale);
    // The unknown rate is said in the known one's words: the same text up to the figure.
    const std::string known = strings.exactRate("59.940");
    // find gives the length of the wording before the figure. In English "exact rate: 59.940 Hz"
    // is cut to "exact rate: ", and "exact rate: not known" has to begin with that. Changing the
    // label of one text therefore means changing the other.
    EXPECT_TRUE(strings.exactRateUnknown().starts_with(known.substr(0, known.find("59.940"))))
        << label(c.locale);
    // The graph's label is only the figure and the unit, without words, so many languages share
    // "16.7 ms"; Russian, Chinese, Japanese and Korean write the unit in their own script.
    EXPECT_EQ(strings.graphExpected("16.7"), c.graph) << label(c.locale);
    // The graph's unit is the frame-time lines' unit.
    const std::string unit = c.graph.substr(std::string("16.7 ").size());
    // The unit is what remains of the expected label after the five bytes of "16.7 ", for example
    // "ms". Looking for it at the end of the average line ties the two texts together, so a
    // translation cannot use two spellings of milliseconds.
    EXPECT_TRUE(strings.frameAvg("16.7").ends_with("16.7 " + unit)) << label(c.locale);
    // The set compares the views by content, so two sources with the same wording would collapse
    // into one entry and leave fewer than three.
    const std::set<std::string_view> lines{strings.timingSourceLine(TimingSource::display),
                                           strings.timingSourceLine(TimingSource::swapChain),
                                           strings.timingSourceLine(TimingSource::timer)};
    EXPECT_EQ(lines.size(), 3u) << label(c.locale);
  }
}

// Fixes the reporter argument, which gives the call the same shape as a member without arguments;
// that lets it stand in a table beside &AppStrings::infoText. Naming the reporter instead of
// calling reportedNone() keeps the result the same on every build.
std::string_view windowsReportedNone(const AppStrings& s) {
  return s.reportedNoneFrom(ModeReporter::windows);
}

// The counterpart for a system that is not named, so both wordings can be checked whichever one
// the build itself shows.
std::string_view unnamedReportedNone(const AppStrings& s) {
  return s.reportedNoneFrom(ModeReporter::unnamed);
}

TEST(AppStrings, KeepsPunctuationOfFixedTexts) {
  struct Case {
    MirzolLocale locale;
    // Takes either a pointer to a const member function or a free function: std::function calls
    // the first on the AppStrings it is given and passes the same object to the second.
    std::function<std::string_view(const AppStrings&)> member;
    std::string expected;
  };
  // A selection of texts whose punctuation is easily changed by accident, not a row for each
  // language, hence no size check against kMirzolLocales. Long texts are split into adjacent
  // literals that the compiler joins, so a blank at a break has to stand inside one of the quotes.
  const Case kCases[] = {
      {MirzolLocale::en, &AppStrings::infoText,
       "Measured FPS should match the reported Hz. Frame times that spike mean stutter \u2014 try "
       "the other refresh rates your display offers and keep the one that holds steady."},
      {MirzolLocale::en, &AppStrings::stripeHint,
       "Watch the bar: it should glide smoothly. Jumping or tearing points to dropped frames."},
      {MirzolLocale::en, windowsReportedNone, "Windows reports no modes for this resolution"},
      {MirzolLocale::en, &AppStrings::notDetected, "Could not read the display mode"},
      {MirzolLocale::en, &AppStrings::resetButton, "Reset meter"},
      // The typographic apostrophe in the French display messages.
      {MirzolLocale::fr, windowsReportedNone,
       "Windows n\u2019annonce aucun mode pour cette résolution"},
      {MirzolLocale::fr, unnamedReportedNone,
       "Aucun mode n\u2019est annoncé pour cette résolution"},
      {MirzolLocale::fr, &AppStrings::notDetected, "Impossible de lire le mode d\u2019affichage"},
      {MirzolLocale::fr, &AppStrings::stripeHint,
       "Observez la barre : elle doit glisser sans à-coups. Des sauts ou des déchirures "
       "signalent des images perdues."},
      {MirzolLocale::ru, &AppStrings::resetButton, "Сбросить сч\u0451тчик"},
      {MirzolLocale::es, &AppStrings::infoText,
       "Los FPS medidos deberían coincidir con los Hz notificados. Si los tiempos de fotograma se "
       "disparan, hay tirones: prueba las otras frecuencias que ofrece tu pantalla y quédate con "
       "la que se mantenga estable."},
      {MirzolLocale::zh, &AppStrings::infoText,
       "实测 FPS 应与报告的赫兹相符\u3002帧时间出现尖峰说明有卡顿\u2014\u2014试试显示器支持的其他"
       "刷新率\uFF0C保留最稳定的那个\u3002"},
      {MirzolLocale::ja, &AppStrings::stripeHint,
       "バーをよく見てください\u3002滑らかに動くはずです\u3002カクつきやティアリングはフレーム落"
       "ちのサインです\u3002"},
      {MirzolLocale::ko, windowsReportedNone,
       "Windows가 이 해상도에 대한 모드를 보고하지 않습니다"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.member(appStringsFor(c.locale)), c.expected) << label(c.locale);
  }
}

TEST(AppStrings, WritesResolutionAndFpsTheSameUngroupedWayInEveryLanguage) {
  struct Case {
    int width, height;
    std::string resolution;
  };
  // Widths of four and five digits would show a thousands separator if one crept in, as in
  // "15,360" or "15.360". Zero has to appear as a digit, not as a blank or a special text.
  const Case kResolutions[] = {
      {2560, 1440, "2560 \u00D7 1440"},
      {1920, 1080, "1920 \u00D7 1080"},
      {15360, 8640, "15360 \u00D7 8640"},
      {0, 0, "0 \u00D7 0"},
  };
  struct FpsCase {
    int fps;
    std::string line;
  };
  // 1000 is the smallest value that digit grouping would change; the smaller ones fix the plain
  // form.
  const FpsCase kFps[] = {{0, "0 FPS"}, {60, "60 FPS"}, {144, "144 FPS"}, {1000, "1000 FPS"}};
  for (const auto locale : app::core::kMirzolLocales) {
    const auto& strings = appStringsFor(locale);
    for (const auto& c : kResolutions) {
      EXPECT_EQ(strings.resolutionLine(c.width, c.height), c.resolution) << label(locale);
    }
    for (const auto& c : kFps) {
      EXPECT_EQ(strings.fpsLine(c.fps), c.line) << label(locale);
    }
    // Only the start is compared because the unit and the words after it are translated. Five
    // bytes cover "1000 ", so a grouped "1,000" fails.
    EXPECT_EQ(strings.currentHz("1000").substr(0, 5), "1000 ") << label(locale);
    // Six bytes cover "59.94 ". The decimal point must survive even in languages that usually
    // write a comma, since the figure arrives as finished text.
    EXPECT_EQ(strings.currentHz("59.94").substr(0, 6), "59.94 ") << label(locale);
  }
}

TEST(AppStrings, ShowsTheFrameTimeTextUnchanged) {
  // Splits a line made around "|" into the part before and the part after it.
  const auto around = [](const std::string& line) {
    // "avg frame: | ms" gives "avg frame: " and " ms". If a line lost its argument, find would
    // return npos, and npos + 1 wraps to 0; both parts would then be the whole line and the
    // rebuilt text would not match.
    const auto bar = line.find('|');
    return std::pair(line.substr(0, bar), line.substr(bar + 1));
  };
  for (const auto locale : app::core::kMirzolLocales) {
    const auto& strings = appStringsFor(locale);
    // The surrounding words come from the member itself, so this test needs no table of
    // translations and covers a new language as soon as it is in kMirzolLocales.
    const auto [avgBefore, avgAfter] = around(strings.frameAvg("|"));
    const auto [worstBefore, worstAfter] = around(strings.frameWorst("|"));
    // Declared as std::string so that the joins below work on the literals. The values cover the
    // usual case, a figure that could be grouped, one with a leading zero that could be dropped,
    // and the placeholder, which is not a number at all.
    for (const std::string ms : {"16.7", "1000.0", "0.1", "\u2014"}) {
      EXPECT_EQ(strings.frameAvg(ms), avgBefore + ms + avgAfter) << label(locale);
      EXPECT_EQ(strings.frameWorst(ms), worstBefore + ms + worstAfter) << label(locale);
    }
  }
}

// The texts a language shows, in member order, with fixed arguments for the formatting members
// whose wording depends on the language.
std::vector<std::string> languageTexts(const AppStrings& s) {
  // The position matters: callers compare entry i of one language with entry i of another. Lines
  // that may rightly agree between languages, such as resolutionLine, fpsLine and graphExpected,
  // stay out. Both reporter wordings are asked for by name, so the list does not depend on the
  // build.
  return {std::string(s.displayHeader()),
          s.currentHz("60"),
          std::string(s.currentHzNotReported()),
          std::string(s.reportedHeader()),
          std::string(windowsReportedNone(s)),
          std::string(unnamedReportedNone(s)),
          std::string(s.notDetected()),
          std::string(s.measuredHeader()),
          s.frameAvg("8.3"),
          s.frameWorst("8.3"),
          s.lateFrames(3),
          s.ownLateFrames(2),
          s.exactRate("143.856"),
          std::string(s.exactRateUnknown()),
          std::string(s.timingSourceLine(TimingSource::display)),
          std::string(s.timingSourceLine(TimingSource::swapChain)),
          std::string(s.timingSourceLine(TimingSource::timer)),
          std::string(s.infoText()),
          std::string(s.resetButton()),
          std::string(s.stripeHint())};
}

// Catches a text that was left in English. Matches are collected first and compared as one list,
// so a failure shows all of them together.
TEST(AppStrings, EveryTranslationHasItsOwnTextsExceptTheIndonesianResetLabel) {
  const auto english = languageTexts(appStringsFor(MirzolLocale::en));
  std::vector<std::string> sharedWithEnglish;
  for (const auto locale : app::core::kMirzolLocales) {
    const auto texts = languageTexts(appStringsFor(locale));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].empty()) << label(locale) << " text " << i;
      // English is skipped because it would match itself at each position.
      if (locale != MirzolLocale::en && texts[i] == english[i])
        sharedWithEnglish.push_back(label(locale) + ": " + texts[i]);
    }
  }
  // Comparing the whole list works both ways: a second untranslated text fails, and so does
  // translating the Indonesian label without updating this expectation.
  EXPECT_EQ(sharedWithEnglish, std::vector<std::string>{"id: Reset meter"});
  // The list above holds only the text, so this names the member it belongs to.
  EXPECT_EQ(appStringsFor(MirzolLocale::id).resetButton(), "Reset meter");
}

// What the display section says when the system gives no rate, and the empty list's text for a
// system that is not named.
TEST(AppStrings, SaysInEveryLanguageWhenNoRateOrNoModeIsReported) {
  struct Case {
    MirzolLocale locale;
    std::string currentHzNotReported;
    std::string unnamedReportedNone;
  };
  const Case kCases[] = {
      {MirzolLocale::en, "Current refresh rate not reported",
       "No modes reported for this resolution"},
      {MirzolLocale::ru, "Текущая частота не сообщается",
       "Для этого разрешения режимы не сообщаются"},
      {MirzolLocale::id, "Refresh rate saat ini tidak dilaporkan",
       "Tidak ada mode yang dilaporkan untuk resolusi ini"},
      {MirzolLocale::cs, "Aktuální obnovovací frekvence není hlášena",
       "Pro toto rozlišení nejsou hlášeny žádné režimy"},
      {MirzolLocale::de, "Aktuelle Bildwiederholrate nicht gemeldet",
       "Für diese Auflösung werden keine Modi gemeldet"},
      {MirzolLocale::es, "No se notifica la frecuencia actual",
       "No se notifica ningún modo para esta resolución"},
      {MirzolLocale::fr, "Fréquence actuelle non annoncée",
       "Aucun mode n\u2019est annoncé pour cette résolution"},
      {MirzolLocale::it, "Frequenza attuale non dichiarata",
       "Nessuna modalità dichiarata per questa risoluzione"},
      {MirzolLocale::nl, "Huidige verversingssnelheid niet gemeld",
       "Geen modi gerapporteerd voor deze resolutie"},
      {MirzolLocale::pl, "Bieżąca częstotliwość nie jest zgłaszana",
       "Dla tej rozdzielczości nie są zgłaszane żadne tryby"},
      {MirzolLocale::pt, "Taxa de atualização atual não reportada",
       "Nenhum modo reportado para esta resolução"},
      {MirzolLocale::sv, "Aktuell frekvens rapporteras inte",
       "Inga lägen rapporteras för den här upplösningen"},
      {MirzolLocale::tr, "Geçerli yenileme hızı bildirilmiyor",
       "Bu çözünürlük için hiçbir mod bildirilmiyor"},
      {MirzolLocale::zh, "未报告当前刷新率", "此分辨率下未报告任何模式"},
      {MirzolLocale::ja, "現在のリフレッシュレートは未報告",
       "この解像度のモードは報告されていません"},
      {MirzolLocale::ko, "현재 주사율이 보고되지 않습니다",
       "이 해상도에 대해 보고된 모드가 없습니다"},
  };
  ASSERT_EQ(std::size(kCases), app::core::kMirzolLocales.size());
  for (const auto& c : kCases) {
    const auto& strings = appStringsFor(c.locale);
    EXPECT_EQ(strings.currentHzNotReported(), c.currentHzNotReported) << label(c.locale);
    EXPECT_EQ(unnamedReportedNone(strings), c.unnamedReportedNone) << label(c.locale);
    // Only the Windows wording names a system; neither says a figure.
    EXPECT_EQ(unnamedReportedNone(strings).find("Windows"), std::string_view::npos)
        << label(c.locale);
    // The product name stays in Latin letters in every translation, Korean "Windows가" included, so
    // one search fits them all.
    EXPECT_NE(windowsReportedNone(strings).find("Windows"), std::string_view::npos)
        << label(c.locale);
    // Searches the table's text, which the comparison above ties to the one shown. A digit here
    // would look like a rate that the system never gave.
    EXPECT_EQ(c.currentHzNotReported.find_first_of("0123456789"), std::string::npos)
        << label(c.locale);
  }
}

// The build picks the wording of the system its modes come from.
TEST(AppStrings, EmptyListTextFollowsTheBuildsReporter) {
  for (const auto locale : app::core::kMirzolLocales) {
    const auto& strings = appStringsFor(locale);
    // Holds on any platform because both sides depend on kModeReporter. Which value that constant
    // has is checked separately by the Linux and Windows ModeReporter tests.
    EXPECT_EQ(strings.reportedNone(), strings.reportedNoneFrom(kModeReporter)) << label(locale);
  }
}

TEST(AppStrings, LooksLanguagesUpInTheEnumerationOrder) {
  struct Case {
    MirzolLocale locale;
    std::string reportedHeader;
  };
  // The sixteen headers all differ, so a lookup shifted by one place would return a neighbour's
  // text and fail.
  const Case kCases[] = {
      {MirzolLocale::en, "Reported refresh rates"},
      {MirzolLocale::ru, "Доступные частоты"},
      {MirzolLocale::id, "Refresh rate yang dilaporkan"},
      {MirzolLocale::cs, "Hlášené obnovovací frekvence"},
      {MirzolLocale::de, "Gemeldete Bildwiederholraten"},
      {MirzolLocale::es, "Frecuencias de actualización notificadas"},
      {MirzolLocale::fr, "Fréquences de rafraîchissement annoncées"},
      {MirzolLocale::it, "Frequenze di aggiornamento dichiarate"},
      {MirzolLocale::nl, "Gerapporteerde verversingssnelheden"},
      {MirzolLocale::pl, "Zgłaszane częstotliwości odświeżania"},
      {MirzolLocale::pt, "Taxas de atualização reportadas"},
      {MirzolLocale::sv, "Rapporterade uppdateringsfrekvenser"},
      {MirzolLocale::tr, "Bildirilen yenileme hızları"},
      {MirzolLocale::zh, "报告的刷新率"},
      {MirzolLocale::ja, "報告されているリフレッシュレート"},
      {MirzolLocale::ko, "보고된 주사율"},
  };
  // Collects addresses, not texts: two languages served by one object would count once.
  std::set<const AppStrings*> instances;
  for (const auto& c : kCases) {
    EXPECT_EQ(appStringsFor(c.locale).reportedHeader(), c.reportedHeader) << label(c.locale);
    // One shared instance per language.
    EXPECT_EQ(&appStringsFor(c.locale), &appStringsFor(c.locale));
    instances.insert(&appStringsFor(c.locale));
  }
  // Also stands in for a size check on the table, since a missing or repeated row leaves the set
  // smaller than the list of languages.
  EXPECT_EQ(instances.size(), app::core::kMirzolLocales.size());
}

TEST(AppStrings, ValueWithoutEntryFallsBackToEnglish) {
  // 16 equals the number of languages and so lies just past the last index, 99 is well beyond it,
  // and -1 would turn into a huge index if it were converted to unsigned without a check.
  for (const int raw : {16, 99, -1}) {
    // Compares addresses, so the fallback has to be the English instance itself and not a copy
    // with the same texts.
    EXPECT_EQ(&appStringsFor(static_cast<MirzolLocale>(raw)), &appStringsFor(MirzolLocale::en))
        << raw;
  }
}

TEST(AppStringsProvider, FollowsTheInterfaceLanguage) {
  app::core::testing::LocaleScope scope(MirzolLocale::ru);
  auto& container = scope.container();
  EXPECT_EQ(container.read(appStringsProvider), &appStringsFor(MirzolLocale::ru));

  // Declared before the subscription whose callback refers to it. Locals are destroyed in reverse
  // order, so the counter outlives the subscription, and the scope that owns the container
  // outlives both.
  int changes = 0;
  const auto subscription = container.listen(appStringsProvider, [&] { ++changes; });
  scope.select(MirzolLocale::de);
  EXPECT_EQ(changes, 1);
  // Reads again after the switch: the provider now hands out a pointer to another instance, while
  // one read earlier would still point at the Russian texts.
  EXPECT_EQ(container.read(appStringsProvider)->measuredHeader(), "Gemessen");
  EXPECT_EQ(container.read(appStringsProvider)->frameAvg("16.7"), "\u00D8 Frame: 16.7 ms");

  // Choosing the current language again changes nothing.
  scope.select(MirzolLocale::de);
  EXPECT_EQ(changes, 1);

  scope.select(MirzolLocale::ja);
  // Two, not three: the repeated choice of German did not count, and it did not stop the next real
  // change from being announced.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(container.read(appStringsProvider), &appStringsFor(MirzolLocale::ja));
}

}  // namespace
}  // namespace app::product

namespace app::product {
namespace {

// The measured rate, its verdict and the copy texts: in every language its own words, the
// figures handed in shown unchanged, each verdict different from the others.
TEST(AppStrings, RateVerdictAndCopyTextsInEveryLanguage) {
  // A new VerdictKind has to be added here by hand, because the distinctness check below only
  // covers the kinds listed.
  const VerdictKind kinds[] = {VerdictKind::measuring, VerdictKind::delivers, VerdictKind::differs,
                               VerdictKind::fraction,  VerdictKind::timer,    VerdictKind::unknown};
  const AppStrings& english = appStringsFor(MirzolLocale::en);
  for (const auto locale : app::core::kMirzolLocales) {
    SCOPED_TRACE(label(locale));
    const AppStrings& s = appStringsFor(locale);
    // The surrounding words differ by language, so the figures are searched for, not compared as a
    // whole line. The sign and the blanks around it belong to the search and have to be the same
    // everywhere.
    const std::string rate = s.measuredRate("143.857", "0.002");
    EXPECT_NE(rate.find("143.857 ± 0.002"), std::string::npos) << rate;
    EXPECT_NE(s.framesArrive("71.928").find("71.928"), std::string::npos);
    // The last argument is the divisor that the fraction verdict uses; for a differing rate only
    // the two figures matter, so 0 is passed.
    const std::string differs = s.verdict(VerdictKind::differs, "120.000", "143.856", 0);
    EXPECT_NE(differs.find("120.000"), std::string::npos) << differs;
    EXPECT_NE(differs.find("143.856"), std::string::npos) << differs;
    // 143.856 / 2 = 71.928, so the measured rate is exactly half the expected one, and the divisor
    // 2 has to appear as "1/2".
    const std::string fraction = s.verdict(VerdictKind::fraction, "71.928", "143.856", 2);
    EXPECT_NE(fraction.find("1/2"), std::string::npos) << fraction;
    EXPECT_NE(fraction.find("143.856"), std::string::npos) << fraction;
    // Each kind gets the same figures and divisor, so any difference between the texts comes from
    // the wording. Two kinds that read alike would leave fewer than six entries.
    std::set<std::string> verdicts;
    for (const VerdictKind kind : kinds)
      verdicts.insert(s.verdict(kind, "60.000", "59.940", 2));
    EXPECT_EQ(verdicts.size(), std::size(kinds));
    EXPECT_NE(s.reportSpan("10.0").find("10.0"), std::string::npos);
    EXPECT_NE(s.reportDate("2027-01-04").find("2027-01-04"), std::string::npos);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // title begins with the product and version, and npos means that it does not.
    EXPECT_EQ(s.reportTitle("Velisto 1.2.3").rfind("Velisto 1.2.3", 0), 0u);
    const std::string texts[] = {std::string(s.measuringRate()), std::string(s.copyButton()),
                                 std::string(s.copiedNote()), std::string(s.copyFailed()),
                                 s.verdict(VerdictKind::timer, "", "", 0)};
    for (const std::string& text : texts)
      EXPECT_FALSE(text.empty());
    // English cannot differ from itself. For the others, both verdicts are made with identical
    // arguments, so only a translation can tell them apart.
    if (locale != MirzolLocale::en) {
      EXPECT_NE(s.copyButton(), english.copyButton());
      EXPECT_NE(s.verdict(VerdictKind::delivers, "", "", 0),
                english.verdict(VerdictKind::delivers, "", "", 0));
    }
  }
}

}  // namespace
}  // namespace app::product
