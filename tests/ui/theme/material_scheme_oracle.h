#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

// The reference colours in fixtures/material_scheme_oracle.json, produced by an independent
// implementation of the Material 3 colour rules. Read its "format" notes for what each part means.
namespace ui::testing {

const nlohmann::json& materialSchemeOracle();

// "0xFF3D5AFE" -> 0xFF3D5AFE.
std::uint32_t argbFromHex(const nlohmann::json& text);
std::string hexFromArgb(std::uint32_t argb);

// Whether `actual` is within a relative 1e-9 of `expected` (absolute 1e-9 near zero). Every HCT
// value passes through a chain of roughly thirty pow / atan2 / cbrt steps, each correct to a few
// ulps in any C library, so independent implementations agree to about 1e-13; 1e-9 leaves room for
// a less careful libm (the Windows build) while a wrong constant or formula shows up far above it.
::testing::AssertionResult closeTo(double expected, double actual);

}  // namespace ui::testing
