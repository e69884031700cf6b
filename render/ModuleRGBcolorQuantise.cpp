#include "ModuleRGBcolor.h"

#include <array>

using forms::Add;
using forms::Integer;
using forms::Mul;
using forms::Sub;

Integer ModuleRGBcolor::BandToWebSafe(Integer value) const {
    const Integer step = state_.StepSize;
    if (value == 0) {
        return 0;
    }
    // Each band's bounds are worked out only when the bands below did not
    // hold the value, in 16-bit arithmetic, so a step too large overflows.
    for (Integer band = 0; band < 5; ++band) {
        const Integer low = band == 0 ? Integer{1} : Mul(band, step);
        const Integer high = Sub(Mul(Add(band, 1), step), 1);
        if (value >= low && value <= high) {
            return static_cast<Integer>(51 * band);
        }
    }
    return 255;
}

Integer ModuleRGBcolor::WebSafeToBandCenter(Integer level) const {
    static constexpr std::array<Integer, 6> levels{0, 51, 102, 153, 204, 255};
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (level == levels[k]) {
            const double factor = static_cast<double>(k) + 0.5;
            return forms::CInt(static_cast<double>(state_.StepSize) * factor);
        }
    }
    return 0;
}

Integer ModuleRGBcolor::NearestWebSafe(Integer value) {
    struct Bound {
        Integer upTo;
        Integer level;
    };
    // Bounds sit at the midpoints between levels, so no value is equally near two.
    static constexpr std::array<Bound, 6> bounds{
        {{25, 0}, {76, 51}, {127, 102}, {178, 153}, {229, 204}, {255, 255}}};
    if (value < 0) {
        return 0;
    }
    for (const Bound& bound : bounds) {
        if (value <= bound.upTo) {
            return bound.level;
        }
    }
    return 0;
}
