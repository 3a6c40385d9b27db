/*
 * Supplies the Indonesian wording of the refresh rate screen behind the AppStrings interface.
 * Callers reach one shared object through appStringsId and ask it for texts by virtual call. Fixed
 * texts come back as views of string literals, which live as long as the program, while texts with
 * figures are built as a new std::string on each call. Rates and times arrive as ready-made text
 * and go in unchanged, so rounding and the decimal separator are settled before the call. The
 * class holds no data, so no call influences a later one.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Indonesian texts of the measurement screen.
class AppStringsId final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Layar"; }
  // 2560 and 1440 give "2560 × 1440". The separator is the multiplication sign, not the letter x,
  // so the source encoding has to preserve it.
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // An empty hz is not caught here and would leave a bare " Hz — mode saat ini"; the caller has to
  // choose currentHzNotReported when there is no rate.
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — mode saat ini";
  }
  std::string_view currentHzNotReported() const override {
    return "Refresh rate saat ini tidak dilaporkan";
  }
  std::string_view reportedHeader() const override { return "Refresh rate yang dilaporkan"; }
  // Windows is named only when it was the reporter; any other reporter gets the neutral sentence.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows tidak melaporkan mode untuk resolusi ini"
                                             : "Tidak ada mode yang dilaporkan untuk resolusi ini";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Beralih ke ") + std::string(hz) + " Hz";
  }
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("Pertahankan ") + std::string(hz) + " Hz? Kembali ke " +
           std::string(fromHz) + " Hz dalam " + std::to_string(seconds) + "\u00a0dtk";
  }
  std::string_view keepButton() const override { return "Pertahankan"; }
  std::string_view returnButton() const override { return "Kembalikan"; }
  // The meaning of hz depends on the problem: the rate that was asked for in notSwitched and
  // notKept, the rate to go back to in notReturned. monitorGone ignores it.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Sistem tidak beralih ke ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        return "Monitor tidak ada lagi; tidak ada yang diubah";
      case RateSwitchProblem::notKept:
        return std::string("Sistem tidak mau mempertahankan ") + std::string(hz) + " Hz";
      // Leaves the switch for the return below, which also serves a value that matches no case, so
      // the method returns a text on every path.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Tidak dapat kembali ke ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Uji semua frekuensi"; }
  // index is printed as given, so it has to count from 1: "120", 3 and 8 end in "120 Hz — 3 dari
  // 8".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Menguji ") + std::string(hz) + " Hz — " + std::to_string(index) + " dari " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Batal"; }
  std::string_view sweepHeader() const override { return "Semua frekuensi diuji"; }
  std::string_view sweepBest() const override { return "frekuensi stabil terbaik"; }
  std::string_view sweepNotSwitched() const override { return "tidak beralih: sistem menolak"; }
  std::string_view sweepTimerNote() const override {
    return "Bingkai diatur oleh pewaktu, bukan monitor: frekuensi ini tidak dapat dipastikan di "
           "sistem ini";
  }
  std::string_view notDetected() const override { return "Tidak dapat membaca mode layar"; }
  std::string_view measuredHeader() const override { return "Terukur"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "rata-rata frame: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "frame terburuk: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "frame terlambat: " + std::to_string(count);
  }
  // Opens with "di antaranya" (of these), so it makes sense only right after the lateFrames line,
  // and its count is a part of that total.
  std::string ownLateFrames(int count) const override {
    return "di antaranya karena Velisto: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "frekuensi tepat: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "frekuensi tepat: tidak diketahui"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  // There is no default case, which lets a compiler that warns about unhandled enumerators point
  // out a newly added source.
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "pewaktuan: jeda vertikal layar";
      case TimingSource::display:
        return "pewaktuan: dari layar sendiri";
      case TimingSource::swapChain:
        return "pewaktuan: sinyal bangun swap chain";
      // The timer text sits after the switch, so an unmatched value is also described as a timer
      // and does not claim the monitor as its source.
      case TimingSource::timer:
        break;
    }
    return "pewaktuan: timer, bukan monitor (tanpa vsync)";
  }
  std::string_view infoText() const override {
    return "FPS terukur harus sesuai dengan Hz yang dilaporkan. Lonjakan waktu frame berarti "
           "tersendat — coba refresh rate lain yang ditawarkan layar dan pertahankan yang paling "
           "stabil.";
  }
  // margin goes in without a sign because the ± is part of the text: "143.98" and "0.02" give
  // "143.98 ± 0.02 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("frekuensi terukur: ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "mengukur frekuensi…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("frame tiba pada ") + std::string(hz) + " Hz";
  }
  // Only differs uses hz, only fraction uses divisor, and modeHz is used by both; the other kinds
  // return fixed sentences and ignore the figures.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Layar memberikan frekuensi modenya";
      case VerdictKind::differs:
        return std::string("Layar berjalan pada ") + std::string(hz) + " Hz, bukan " +
               std::string(modeHz) + " Hz milik mode";
      // Nothing is divided here: divisor 2 with modeHz "120" reads "1/2 dari 120 Hz", not 60 Hz.
      case VerdictKind::fraction:
        return std::string("Frame sampai ke layar pada 1/") + std::to_string(divisor) + " dari " +
               std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Di sini frame diatur oleh timer: frekuensi layar tidak dapat dipastikan di sistem "
               "ini";
      case VerdictKind::unknown:
        return "Tidak ada frekuensi mode untuk dibandingkan";
      case VerdictKind::measuring:
        break;
    }
    return "Masih mengukur";
  }
  std::string_view copyButton() const override { return "Salin hasil"; }
  std::string_view copiedNote() const override { return "Tersalin"; }
  std::string_view copyFailed() const override { return "Gagal disalin"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — hasil";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("sistem: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("mode layar: ") + std::string(text);
  }
  // Adds the unit "dtk" itself, so text must be a bare number of seconds.
  std::string reportSpan(std::string_view text) const override {
    return std::string("selama ") + std::string(text) + " dtk";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("tanggal: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Reset meter"; }
  std::string_view stripeHint() const override {
    return "Perhatikan bilahnya: harus bergerak mulus. Tersendat atau robek menandakan frame yang "
           "terlewat.";
  }
};

}  // namespace

const AppStrings& appStringsId() {
  // Built on the first call and shared from then on; C++11 and later make this initialization
  // thread-safe. Callers get a reference to it and must not delete it.
  static const AppStringsId kStrings;
  return kStrings;
}

}  // namespace app::product
