#include "colour/DecimalText.h"

#include <charconv>
#include <cmath>

namespace colour {
namespace {

// Powers of ten a double holds exactly; with values below 1000 the scaled
// decimals stay far below 2^53.
constexpr std::array<double, mostDecimals + 1> powersOfTen{1,   1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                           1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

} // namespace

Decimal NearestDecimal(double value, int decimals) {
    return {std::llround(value * powersOfTen.at(decimals)), decimals};
}

Decimal NearestHueDecimal(double degrees, int decimals) {
    Decimal hue = NearestDecimal(degrees, decimals);
    // 359.96 at one decimal is 360, the same hue as 0.
    const auto fullTurn = static_cast<std::int64_t>(360 * powersOfTen.at(decimals));
    if (hue.scaled >= fullTurn) {
        hue.scaled -= fullTurn;
    }
    return hue;
}

double ValueOf(Decimal decimal) {
    // Both numbers are exact, so the quotient is the double nearest the
    // decimal, as reading its text gives.
    return static_cast<double>(decimal.scaled) / powersOfTen.at(decimal.decimals);
}

void AppendDecimalText(std::string& text, Decimal decimal) {
    std::int64_t scaled = decimal.scaled;
    int decimals = decimal.decimals;
    while (decimals > 0 && scaled % 10 == 0) {
        scaled /= 10;
        --decimals;
    }
    if (scaled < 0) {
        text += '-';
        scaled = -scaled;
    }
    std::array<char, 24> digits{};
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), scaled).ptr;
    const auto count = static_cast<std::size_t>(end - digits.data());
    const auto places = static_cast<std::size_t>(decimals);
    if (count <= places) {
        text += "0.";
        text.append(places - count, '0');
        text.append(digits.data(), count);
        return;
    }
    text.append(digits.data(), count - places);
    if (places > 0) {
        text += '.';
        text.append(end - places, places);
    }
}

} // namespace colour
