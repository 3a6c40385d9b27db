/*
 * Supplies the wording that the Turkish interface shows while it displays modes, switches and
 * sweeps refresh rates, measures frames and copies a report. Callers get one shared object from
 * appStringsTr and use it through the AppStrings interface. Fixed texts come back as views of
 * string literals, while texts with values are built as new strings on each call. The class has no
 * state and does no rounding or unit conversion: rates and times arrive as finished text, counts
 * as whole numbers, and the methods only place them in the sentence.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Turkish texts of the measurement screen.
class AppStringsTr final : public AppStrings {
 public:
  // A view may be returned here because a literal lives as long as the program. A text put
  // together at run time has to be returned as std::string instead, or the view would outlive its
  // characters.
  std::string_view displayHeader() const override { return "Ekran"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    // The explicit std::string is needed because adding a string_view to a literal does not
    // compile.
    return std::string(hz) + " Hz — geçerli mod";
  }
  std::string_view currentHzNotReported() const override {
    return "Geçerli yenileme hızı bildirilmiyor";
  }
  std::string_view reportedHeader() const override { return "Bildirilen yenileme hızları"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    // Only the windows reporter is named in the text; any other value gets the neutral sentence.
    return reporter == ModeReporter::windows ? "Windows bu çözünürlük için hiçbir mod bildirmiyor"
                                             : "Bu çözünürlük için hiçbir mod bildirilmiyor";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  // The suffix after the apostrophe belongs to "Hz", not to the number, so it stays the same for
  // any rate.
  std::string switchTo(std::string_view hz) const override { return std::string(hz) + " Hz'e geç"; }
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    // The no-break space keeps the number and "sn" on one line. With hz "144", fromHz "60" and
    // seconds 15 the text reads "144 Hz korunsun mu? 15 sn içinde 60 Hz'e dönülecek".
    return std::string(hz) + " Hz korunsun mu? " + std::to_string(seconds) + "\u00a0sn içinde " +
           std::string(fromHz) + " Hz'e dönülecek";
  }
  std::string_view keepButton() const override { return "Koru"; }
  std::string_view returnButton() const override { return "Geri dön"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    // There is no default label, so a compiler that checks switches over enums can point out a
    // newly added problem that has no text here.
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Sistem ") + std::string(hz) + " Hz'e geçmedi";
      case RateSwitchProblem::monitorGone:
        return "Monitör artık yok; hiçbir şey değiştirilmedi";
      case RateSwitchProblem::notKept:
        return std::string("Sistem ") + std::string(hz) + " Hz'i korumadı";
      case RateSwitchProblem::notReturned:
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enum.
        break;
    }
    // Here hz is the rate that could not be restored, whereas in the notSwitched and notKept texts
    // it is the rate that was asked for.
    return std::string(hz) + " Hz'e geri dönülemedi";
  }
  std::string_view sweepButton() const override { return "Tüm hızları test et"; }
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    // The index is printed as passed, so counting has to start at 1: index 2 of count 5 with hz
    // "75" gives "75 Hz test ediliyor — 2/5".
    return std::string(hz) + " Hz test ediliyor — " + std::to_string(index) + "/" +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "İptal"; }
  std::string_view sweepHeader() const override { return "Tüm hızlar test edildi"; }
  std::string_view sweepBest() const override { return "en iyi kararlı hız"; }
  std::string_view sweepNotSwitched() const override { return "geçilmedi: sistem reddetti"; }
  std::string_view sweepTimerNote() const override {
    return "Kareleri monitör değil bir zamanlayıcı belirledi: bu sistemde hızlar doğrulanamıyor";
  }
  std::string_view notDetected() const override { return "Ekran modu okunamadı"; }
  std::string_view measuredHeader() const override { return "Ölçülen"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "ortalama kare: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "en kötü kare: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "geç kalan kareler: " + std::to_string(count);
  }
  std::string ownLateFrames(int count) const override {
    // "bunlardan" means "of these", so the line makes sense only after the lateFrames line, and
    // its count is a part of that one.
    return "bunlardan Velisto kaynaklı: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "tam hız: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "tam hız: bilinmiyor"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    // The timer source has no case text of its own; it breaks out to the last return, which serves
    // as the fallback too.
    switch (source) {
      case TimingSource::vblank:
        return "zamanlama: ekranın dikey karartma aralıkları";
      case TimingSource::display:
        return "zamanlama: ekranın kendisi";
      case TimingSource::swapChain:
        return "zamanlama: takas zincirinin uyanışları";
      case TimingSource::timer:
        break;
    }
    return "zamanlama: bir zamanlayıcı, monitör değil (vsync yok)";
  }
  std::string_view infoText() const override {
    // The two literals are joined by the compiler, so the space at the end of the first one
    // separates the words.
    return "Ölçülen FPS bildirilen Hz ile eşleşmelidir. Kare sürelerindeki sıçramalar takılma "
           "demektir — ekranınızın sunduğu diğer yenileme hızlarını deneyin ve sabit kalanı seçin.";
  }
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    // Both numbers share the unit at the end: hz "59.94" and margin "0.01" give "ölçülen hız:
    // 59.94 ± 0.01 Hz".
    return std::string("ölçülen hız: ") + std::string(hz) + " ± " + std::string(margin) + " Hz";
  }
  std::string_view measuringRate() const override { return "hız ölçülüyor…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("kareler ") + std::string(hz) + " Hz ile geliyor";
  }
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    // Each kind uses only the arguments its sentence needs: differs takes both rates, fraction
    // takes modeHz and divisor, and the others ignore all three.
    switch (kind) {
      case VerdictKind::delivers:
        return "Ekran modunun hızını veriyor";
      case VerdictKind::differs:
        // Turkish names the mode's rate first and the actual one second, the reverse of the
        // parameter order. With hz "60" and modeHz "144" the screen is said to run not at 144 Hz
        // but at 60 Hz.
        return std::string("Ekran modun ") + std::string(modeHz) + " Hz hızında değil, " +
               std::string(hz) + " Hz ile çalışıyor";
      case VerdictKind::fraction:
        // The divisor is shown as a fraction and nothing is calculated: modeHz "120" and divisor 2
        // give "120 Hz hızının 1/2 kadarıyla".
        return std::string("Kareler ekrana ") + std::string(modeHz) + " Hz hızının 1/" +
               std::to_string(divisor) + " kadarıyla ulaşıyor";
      case VerdictKind::timer:
        return "Burada kareleri bir zamanlayıcı belirliyor: ekranın hızı bu sistemde "
               "doğrulanamıyor";
      case VerdictKind::unknown:
        return "Karşılaştırılacak mod hızı yok";
      case VerdictKind::measuring:
        // A measurement still in progress takes the return below, so an unexpected kind is also
        // shown as unfinished, not as a result.
        break;
    }
    return "Ölçüm sürüyor";
  }
  std::string_view copyButton() const override { return "Sonuçları kopyala"; }
  std::string_view copiedNote() const override { return "Kopyalandı"; }
  std::string_view copyFailed() const override { return "Kopyalanamadı"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — sonuçlar";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("sistem: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("ekran modu: ") + std::string(text);
  }
  std::string reportSpan(std::string_view text) const override {
    // The unit is part of this text, so the argument must be a bare number of seconds: "10"
    // becomes "10 sn boyunca".
    return std::string(text) + " sn boyunca";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("tarih: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Ölçeri sıfırla"; }
  std::string_view stripeHint() const override {
    return "Çubuğu izleyin: akıcı bir şekilde kaymalı. Takılma veya yırtılma, düşen karelerin "
           "işaretidir.";
  }
};

}  // namespace

const AppStrings& appStringsTr() {
  // Built on the first call, with initialisation that is thread-safe by the language, and kept
  // until the program ends, so callers may hold on to the reference.
  static const AppStringsTr kStrings;
  return kStrings;
}

}  // namespace app::product
