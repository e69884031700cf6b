// Prints every copy text of a sample of colours, a line each:
// "RRGGBB<TAB>FORMAT<TAB>TEXT", for the browsers and Color.js to read back.
// The sample: every grey, every named colour, the web cube, then random
// colours of a fixed seed up to the count asked for (50,000 by default).
// Each colour also gets "oklch-full": its OKLCH at full precision, what
// Chromium's own floor is measured with.
#include "colour/ColourSpaces.h"
#include "colour/CopyFormats.h"

#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using colour::Rgb8;

std::uint32_t Packed(Rgb8 colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 |
           static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

Rgb8 Unpacked(std::uint32_t packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

std::vector<Rgb8> Sample(std::size_t count) {
    std::vector<Rgb8> colours;
    std::set<std::uint32_t> seen;
    const auto add = [&](Rgb8 colour) {
        if (seen.insert(Packed(colour)).second) {
            colours.push_back(colour);
        }
    };
    for (int level = 0; level < 256; ++level) {
        const auto channel = static_cast<std::uint8_t>(level);
        add({channel, channel, channel});
    }
    for (std::uint32_t packed = 0; packed < 1U << 24; ++packed) {
        if (colour::CssName(Unpacked(packed))) {
            add(Unpacked(packed));
        }
    }
    for (int red = 0; red < 256; red += 51) {
        for (int green = 0; green < 256; green += 51) {
            for (int blue = 0; blue < 256; blue += 51) {
                add({static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                     static_cast<std::uint8_t>(blue)});
            }
        }
    }
    std::mt19937 random(20260104);
    while (colours.size() < count) {
        add(Unpacked(random() & 0xFFFFFFU));
    }
    return colours;
}

std::string FullOklch(Rgb8 colour) {
    const colour::Oklch oklch =
        colour::OklchFrom(colour::OklabFrom(colour::LinearRgbFrom(colour::SrgbFrom(colour))));
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), "oklch(%.17g %.17g %.17g)", oklch.lightness,
                  oklch.chroma, oklch.hue);
    return text.data();
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 50000;
    for (const Rgb8 colour : Sample(count)) {
        std::array<char, 8> hex{};
        std::snprintf(hex.data(), hex.size(), "%06X", static_cast<unsigned>(Packed(colour)));
        for (const colour::CopyFormatEntry& format : colour::CopyFormats()) {
            if (const auto text = colour::CopyText(format.format, colour)) {
                std::printf("%s\t%s\t%s\n", hex.data(), std::string(format.shape).c_str(),
                            text->c_str());
            }
        }
        std::printf("%s\toklch-full\t%s\n", hex.data(), FullOklch(colour).c_str());
    }
    return 0;
}
