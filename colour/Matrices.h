// CSS Color 4's conversion matrices between linear-light RGB spaces and XYZ,
// and its Bradford adaptation between the D65 and D50 whites.
#pragma once

#include <array>

namespace colour {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

// Vectors are columns, so the right matrix acts first: Product(xyzToLinearSrgb, linearP3ToXyz)
// takes P3 to XYZ and then to sRGB. Swapping the arguments gives a different conversion that still
// compiles. Being constexpr, chains of constant matrices can be folded into one at compile time.
constexpr Matrix Product(const Matrix& left, const Matrix& right) {
    Matrix product{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            product[row][column] = left[row][0] * right[0][column] +
                                   left[row][1] * right[1][column] +
                                   left[row][2] * right[2][column];
        }
    }
    return product;
}

// Takes the vector as a column, one output per matrix row. Linear white (1, 1, 1) through
// linearSrgbToXyz adds up each row, and the middle row comes to 1, the luminance of white.
constexpr Vector Multiply(const Matrix& matrix, const Vector& vector) {
    Vector product{};
    for (std::size_t row = 0; row < 3; ++row) {
        product[row] =
            matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return product;
}

// Linear sRGB to XYZ (D65) and back, in CSS's rational form.
constexpr Matrix linearSrgbToXyz{{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
// The inverse of linearSrgbToXyz, so the two must change together or a colour sent through both
// will not come back the same. It expects XYZ relative to D65; D50 values have to go through
// xyzD50ToD65 first.
constexpr Matrix xyzToLinearSrgb{{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
// Display P3 (D65).
constexpr Matrix linearP3ToXyz{{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
// The inverse of linearP3ToXyz, for conversions that end in Display P3. The three RGB spaces below
// have a matrix towards XYZ and none back, so writing colours in them would need a new inverse
// here.
constexpr Matrix xyzToLinearP3{{
    {446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
    {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
    {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415},
}};
// A98 RGB (D65).
constexpr Matrix linearA98ToXyz{{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
// Rec. 2020 (D65).
constexpr Matrix linearRec2020ToXyz{{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314},
}};
// ProPhoto RGB (D50).
constexpr Matrix linearProPhotoToXyzD50{{
    {0.79776664490064230, 0.13518129740053308, 0.03134773412839220},
    {0.28807482881940130, 0.71183523424187300, 0.00008993693872564},
    {0.00000000000000000, 0.00000000000000000, 0.82510460251046020},
}};
// Bradford adaptation between the whites.
constexpr Matrix xyzD65ToD50{{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
// The inverse of xyzD65ToD50. ProPhoto's matrix ends in D50 XYZ, so this step has to stand between
// it and any matrix that starts from D65; skipping it would tint whites and greys.
constexpr Matrix xyzD50ToD65{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// The D50 white of CIE Lab, in XYZ.
constexpr Vector whiteD50{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

} // namespace colour
