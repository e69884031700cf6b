// How the tests that walk every colour walk them.
#pragma once

#include "colour/ColourFormats.h"

#include <cstdint>

namespace colour_tests {

// Under the sanitizers every colour would take minutes: there a spread-out
// subset (every 61st, which walks every channel value) stands in for the whole.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t colourStride = 61;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr std::uint32_t colourStride = 61;
#else
constexpr std::uint32_t colourStride = 1;
#endif
#else
constexpr std::uint32_t colourStride = 1;
#endif

constexpr std::uint32_t colourCount = 1U << 24;

// The colour of a packed 0xRRGGBB.
constexpr colour::Rgb8 Unpacked(std::uint32_t packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

} // namespace colour_tests
