#include "ui/theme/hct_solver.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "ui/theme/color_utils.h"
#include "ui/theme/viewing_conditions.h"

// Two strategies, both in linear RGB at a fixed luminance Y (which fixes the tone):
// - within the gamut, invert CAM16 for J and refine J by Newton's method until the colour's Y
//   matches;
// - otherwise the answer lies on the gamut surface, where the plane of constant Y cuts the RGB cube
//   in a polygon: find the edge the target hue crosses, then bisect along it, stepping over the
//   planes where an sRGB channel changes its 8-bit value, so the result is exact after rounding.
namespace ui {
namespace {

constexpr double kPi = std::numbers::pi;

// Linear RGB to CAM16's cone space with the standard adaptation (rgbD) and the FL / 100 scale
// already folded in, and its inverse.
constexpr Matrix3 kScaledDiscountFromLinrgb{{
    {0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
    {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
    {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076},
}};

constexpr Matrix3 kLinrgbFromScaledDiscount{{
    {1373.2198709594231, -1100.4251190754821, -7.278681089101213},
    {-271.815969077903, 559.6580465940733, -32.46047482791194},
    {1.9622899599665666, -57.173814538844006, 308.7233197812385},
}};

constexpr Vec3 kYFromLinrgb{0.2126, 0.7152, 0.0722};

double signum(double x) {
  return x < 0.0 ? -1.0 : x == 0.0 ? 0.0 : 1.0;
}

// Linear values (0..100) half way between neighbouring 8-bit sRGB codes: plane i separates code i
// from code i + 1.
const std::array<double, 255>& criticalPlanes() {
  static const std::array<double, 255> kPlanes = [] {
    std::array<double, 255> planes{};
    for (std::size_t i = 0; i < planes.size(); ++i) {
      const double normalized = (static_cast<double>(i) + 0.5) / 255.0;
      planes[i] = normalized <= 0.040449936 ? normalized / 12.92 * 100.0
                                            : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
    }
    return planes;
  }();
  return kPlanes;
}

double sanitizeRadians(double angle) {
  return std::fmod(angle + kPi * 8.0, kPi * 2.0);
}

// Linear 0..100 to an unrounded sRGB code 0..255.
double trueDelinearized(double component) {
  const double normalized = component / 100.0;
  const double encoded = normalized <= 0.0031308 ? normalized * 12.92
                                                 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return encoded * 255.0;
}

double chromaticAdaptation(double component) {
  const double af = std::pow(std::abs(component), 0.42);
  return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
  const double adaptedAbs = std::abs(adapted);
  const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
  return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// The CAM16 hue of a linear RGB colour, in radians (-pi, pi].
double hueOf(const Vec3& linrgb) {
  const Vec3 scaledDiscount = multiply(linrgb, kScaledDiscountFromLinrgb);
  const double rA = chromaticAdaptation(scaledDiscount[0]);
  const double gA = chromaticAdaptation(scaledDiscount[1]);
  const double bA = chromaticAdaptation(scaledDiscount[2]);
  const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
  const double b = (rA + gA - 2.0 * bA) / 9.0;
  return std::atan2(b, a);
}

// Whether going counter-clockwise from a, b is met before c.
bool areInCyclicOrder(double a, double b, double c) {
  return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

// The point where the segment source -> target has `coordinate` on `axis`.
Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, std::size_t axis) {
  const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
  return Vec3{source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
              source[2] + (target[2] - source[2]) * t};
}

bool isBounded(double x) {
  return 0.0 <= x && x <= 100.0;
}

// The n-th of the 12 places where the plane of luminance y may meet an edge of the RGB cube:
// two channels at 0 or 100, the third solved for. Nothing when it falls outside the cube.
std::optional<Vec3> nthVertex(double y, int n) {
  const double kR = kYFromLinrgb[0];
  const double kG = kYFromLinrgb[1];
  const double kB = kYFromLinrgb[2];
  const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
  const double coordB = n % 2 == 0 ? 0.0 : 100.0;
  Vec3 vertex{};
  double solved = 0.0;
  if (n < 4) {
    solved = (y - coordA * kG - coordB * kB) / kR;
    vertex = {solved, coordA, coordB};
  } else if (n < 8) {
    solved = (y - coordB * kR - coordA * kB) / kG;
    vertex = {coordB, solved, coordA};
  } else {
    solved = (y - coordA * kR - coordB * kG) / kB;
    vertex = {coordA, coordB, solved};
  }
  if (!isBounded(solved)) {
    return std::nullopt;
  }
  return vertex;
}

struct Segment {
  Vec3 left;
  Vec3 right;
};

// The edge of the constant-luminance polygon whose ends' hues enclose targetHue.
Segment bisectToSegment(double y, double targetHue) {
  Vec3 left{-1.0, -1.0, -1.0};
  Vec3 right = left;
  double leftHue = 0.0;
  double rightHue = 0.0;
  bool initialized = false;
  bool uncut = true;
  for (int n = 0; n < 12; ++n) {
    const std::optional<Vec3> mid = nthVertex(y, n);
    if (!mid) {
      continue;
    }
    const double midHue = hueOf(*mid);
    if (!initialized) {
      left = *mid;
      right = *mid;
      leftHue = midHue;
      rightHue = midHue;
      initialized = true;
      continue;
    }
    if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
      uncut = false;
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = *mid;
        rightHue = midHue;
      } else {
        left = *mid;
        leftHue = midHue;
      }
    }
  }
  return Segment{left, right};
}

int criticalPlaneBelow(double x) {
  return static_cast<int>(std::floor(x - 0.5));
}
int criticalPlaneAbove(double x) {
  return static_cast<int>(std::ceil(x - 0.5));
}

Vec3 bisectToLimit(double y, double targetHue) {
  const auto& planes = criticalPlanes();
  auto [left, right] = bisectToSegment(y, targetHue);
  double leftHue = hueOf(left);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (left[axis] == right[axis]) {
      continue;
    }
    int lPlane = 0;
    int rPlane = 0;
    if (left[axis] < right[axis]) {
      lPlane = criticalPlaneBelow(trueDelinearized(left[axis]));
      rPlane = criticalPlaneAbove(trueDelinearized(right[axis]));
    } else {
      lPlane = criticalPlaneAbove(trueDelinearized(left[axis]));
      rPlane = criticalPlaneBelow(trueDelinearized(right[axis]));
    }
    // 255 planes: eight halvings always reach neighbouring planes.
    for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
      const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
      const Vec3 mid = setCoordinate(left, planes[static_cast<std::size_t>(mPlane)], right, axis);
      const double midHue = hueOf(mid);
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rPlane = mPlane;
      } else {
        left = mid;
        leftHue = midHue;
        lPlane = mPlane;
      }
    }
  }
  return Vec3{(left[0] + right[0]) / 2.0, (left[1] + right[1]) / 2.0, (left[2] + right[2]) / 2.0};
}

// The in-gamut answer by inverting CAM16 at the target chroma; nothing when that colour is out of
// gamut (or the iteration does not settle).
std::optional<std::uint32_t> findResultByJ(double hueRadians, double chroma, double y) {
  const ViewingConditions& vc = ViewingConditions::standard();
  // J is close to sqrt(Y) * 11 for the standard conditions: a good first guess.
  double j = std::sqrt(y) * 11.0;
  const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double hSin = std::sin(hueRadians);
  const double hCos = std::cos(hueRadians);
  for (int iterationRound = 0; iterationRound < 5; ++iterationRound) {
    const double jNormalized = j / 100.0;
    const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
    const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
    const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
    const double p2 = ac / vc.nbb;
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
    const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
    const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
    const Vec3 scaled{inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                      inverseChromaticAdaptation(bA)};
    const Vec3 linrgb = multiply(scaled, kLinrgbFromScaledDiscount);
    if (linrgb[0] < 0.0 || linrgb[1] < 0.0 || linrgb[2] < 0.0) {
      return std::nullopt;
    }
    const double fnj =
        kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
    if (fnj <= 0.0) {
      return std::nullopt;
    }
    if (iterationRound == 4 || std::abs(fnj - y) < 0.002) {
      if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) {
        return std::nullopt;
      }
      return argbFromLinrgb(linrgb);
    }
    // Newton's step on J, using dY/dJ ~ 2Y/J (Y grows about with J squared).
    j = j - (fnj - y) * j / (2.0 * fnj);
  }
  return std::nullopt;
}

}  // namespace

std::uint32_t solveHctToArgb(double hue, double chroma, double tone) {
  // Greys, and the ends of the tone scale where every hue collapses to black or white.
  if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) {
    return argbFromLstar(tone);
  }
  const double hueRadians = sanitizeDegrees(hue) / 180.0 * kPi;
  const double y = yFromLstar(tone);
  if (const std::optional<std::uint32_t> exact = findResultByJ(hueRadians, chroma, y)) {
    return *exact;
  }
  return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

}  // namespace ui
