/*
 * Supplies the Russian wording for a screen that measures and switches refresh rates. The class
 * implements the AppStrings interface, and appStringsRu() is the way to its single const object.
 * Unit names are part of the wording here: callers pass bare numbers as text, and the methods
 * append the Cyrillic forms of Hz, ms and s, while FPS stays in Latin letters. Views returned for
 * fixed texts refer to string literals and never to a temporary; texts with inserted values are
 * returned as std::string, since a view of a locally built string would dangle.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Russian texts of the measurement screen.
class AppStringsRu final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Дисплей"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Гц — текущий режим";
  }
  std::string_view currentHzNotReported() const override { return "Текущая частота не сообщается"; }
  std::string_view reportedHeader() const override { return "Доступные частоты"; }
  // The two literals differ in length, but both decay to const char* in the conditional and are
  // then turned into a view, so nothing is allocated. Any reporter other than windows gets the
  // sentence that names no system.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows не сообщает режимы для этого разрешения"
                                             : "Для этого разрешения режимы не сообщаются";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Гц"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Переключить на ") + std::string(hz) + " Гц";
  }
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    // "120", "60" and 15 give "Оставить 120 Гц? Возврат к 60 Гц через 15 с". The last letter is
    // the Cyrillic с, not the Latin c that looks the same. The no-break space before it is written
    // as an escape because it could not be told from a normal space in the source.
    return std::string("Оставить ") + std::string(hz) + " Гц? Возврат к " + std::string(fromHz) +
           " Гц через " + std::to_string(seconds) + "\u00a0с";
  }
  std::string_view keepButton() const override { return "Оставить"; }
  std::string_view returnButton() const override { return "Вернуть"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Система не переключилась на ") + std::string(hz) + " Гц";
      case RateSwitchProblem::monitorGone:
        return "Монитор отключён; ничего не изменено";
      case RateSwitchProblem::notKept:
        return std::string("Система не сохранила ") + std::string(hz) + " Гц";
      // Breaks out to the sentence after the switch, which is also the fallback for a value
      // without a case. It needs hz to be the rate that should have been restored.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Не удалось вернуться к ") + std::string(hz) + " Гц";
  }
  std::string_view sweepButton() const override { return "Проверить все частоты"; }
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Проверка ") + std::string(hz) + " Гц — " + std::to_string(index) + " из " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Отмена"; }
  std::string_view sweepHeader() const override { return "Все частоты проверены"; }
  std::string_view sweepBest() const override { return "лучшая стабильная частота"; }
  std::string_view sweepNotSwitched() const override { return "не переключено: система отказала"; }
  std::string_view sweepTimerNote() const override {
    return "Кадры задавал таймер, а не монитор: на этой системе частоты подтвердить нельзя";
  }
  std::string_view notDetected() const override { return "Не удалось прочитать режим дисплея"; }
  std::string_view measuredHeader() const override { return "Измерено"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "средний кадр: " + std::string(ms) + " мс";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "худший кадр: " + std::string(ms) + " мс";
  }
  // With the count after a colon the noun need not agree with it. Russian would otherwise want
  // different forms for 1, 2 and 5.
  std::string lateFrames(int count) const override {
    return "опоздавшие кадры: " + std::to_string(count);
  }
  std::string ownLateFrames(int count) const override {
    return "из них по вине Velisto: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "точная частота: " + std::string(hz) + " Гц";
  }
  // Repeats the label of exactRate with a word in place of the number. Edit both together, or the
  // line will change its name when the rate becomes known.
  std::string_view exactRateUnknown() const override { return "точная частота: неизвестна"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " мс"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "тайминг: вертикальные гасящие интервалы дисплея";
      case TimingSource::display:
        return "тайминг: сам дисплей";
      case TimingSource::swapChain:
        return "тайминг: пробуждения цепочки обмена";
      // Timer and unlisted values end in the text that says the monitor is not the source, so a
      // TimingSource value added without a case would be shown as a timer.
      case TimingSource::timer:
        break;
    }
    return "тайминг: таймер, а не монитор (нет vsync)";
  }
  std::string_view infoText() const override {
    // The pieces are joined by the compiler with nothing between them, so the space at the end of
    // each broken piece is what separates the words. Keep it when the text is wrapped anew.
    return "Измеренные FPS должны совпадать с заявленными Гц. Скачки времени кадра означают "
           "микрорывки — попробуйте другие частоты, которые предлагает дисплей, и оставьте ту, что "
           "держится ровно.";
  }
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("измеренная частота: ") + std::string(hz) + " ± " + std::string(margin) +
           " Гц";
  }
  std::string_view measuringRate() const override { return "частота измеряется…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("кадры приходят с частотой ") + std::string(hz) + " Гц";
  }
  // Two kinds insert values: differs uses hz and modeHz, fraction uses divisor and modeHz. The
  // rest return fixed text, whatever is passed.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Дисплей выдаёт частоту своего режима";
      case VerdictKind::differs:
        return std::string("Дисплей работает на ") + std::string(hz) + " Гц, а не на " +
               std::string(modeHz) + " Гц режима";
      // Divisor 2 and modeHz "60" end in "1/2 от 60 Гц". The rate given is that of the mode, not
      // the slower one at which frames appear.
      case VerdictKind::fraction:
        return std::string("Кадры попадают на экран с частотой 1/") + std::to_string(divisor) +
               " от " + std::string(modeHz) + " Гц";
      case VerdictKind::timer:
        return "Здесь кадры задаёт таймер: частоту дисплея на этой системе подтвердить нельзя";
      case VerdictKind::unknown:
        return "Нет частоты режима для сравнения";
      // Measuring has no sentence in the switch and takes the one after it, so a kind without a
      // case reads as a measurement still under way.
      case VerdictKind::measuring:
        break;
    }
    return "Измерение продолжается";
  }
  std::string_view copyButton() const override { return "Копировать результаты"; }
  std::string_view copiedNote() const override { return "Скопировано"; }
  std::string_view copyFailed() const override { return "Не скопировано"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — результаты";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("система: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("режим дисплея: ") + std::string(text);
  }
  std::string reportSpan(std::string_view text) const override {
    return std::string("за ") + std::string(text) + " с";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("дата: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Сбросить счётчик"; }
  std::string_view stripeHint() const override {
    return "Следите за полосой: она должна двигаться плавно. Рывки или разрывы — признак "
           "пропущенных кадров.";
  }
};

}  // namespace

// Each call returns the same const object, built on first use under the language's own guard
// against concurrent initialisation. As the class adds no fields, there is nothing here for
// callers on different threads to disturb.
const AppStrings& appStringsRu() {
  static const AppStringsRu kStrings;
  return kStrings;
}

}  // namespace app::product
