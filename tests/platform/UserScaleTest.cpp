/*
 * Checks the conversion between a user-defined coordinate system and the pixels of a surface, in
 * both directions. The table of scales, with axes that run backwards, start off zero or span very
 * different lengths, serves the round trip and corner tests; the last test fixes single values
 * worked out by hand.
 */
#include "platform/UserScale.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

constexpr double tolerance = 1e-9;

struct NamedScale {
    const char* name;
    UserScale scale;
};

const NamedScale scales[] = {
    {"map 0..255", {0, 0, 255, 255}},
    {"flipped vertically", {0, 255, 255, -255}},
    {"flipped horizontally", {100, 0, -100, 50}},
    {"offset top", {0, -10, 255, 275}},
    {"fractional", {-0.25, 3.5, 0.001, 1e6}},
};

// The tolerance for y grows with the expected value: near 1000003.5, the far edge of the last
// scale, it is about 0.001.
void expectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance * std::max(1.0, std::abs(expected.y())));
}

TEST(UserScaleTest, SurfaceAndUserRoundTrip) {
    const QSizeF extent(209, 418);
    // The last point lies outside the surface and must come back unchanged too, so neither
    // direction may clamp.
    const QPointF surfacePoints[] = {{0, 0}, {209, 418}, {0.5, 417.5}, {104.5, 7}, {-30, 500}};
    for (const NamedScale& named : scales) {
        SCOPED_TRACE(named.name);
        for (const QPointF surface : surfacePoints) {
            expectNear(named.scale.toSurface(named.scale.toUser(surface, extent), extent), surface);
        }
        for (const QPointF user : {QPointF(0, 0), QPointF(17.25, -3), QPointF(255, 265)}) {
            const QPointF back = named.scale.toUser(named.scale.toSurface(user, extent), extent);
            EXPECT_NEAR(back.x(), user.x(), 1e-9);
            EXPECT_NEAR(back.y(), user.y(), 1e-9);
        }
    }
}

// The scale's corners are the surface's corners, whichever way the axes run.
TEST(UserScaleTest, CornersMapToTheSurfaceEdges) {
    const QSizeF extent(209, 209);
    for (const NamedScale& named : scales) {
        SCOPED_TRACE(named.name);
        const UserScale& scale = named.scale;
        expectNear(scale.toSurface({scale.left, scale.top}, extent), {0, 0});
        expectNear(scale.toSurface({scale.left + scale.width, scale.top + scale.height}, extent),
                   {209, 209});
        expectNear(scale.toUser({209, 0}, extent), {scale.left + scale.width, scale.top});
    }
}

TEST(UserScaleTest, FlippedAndOffsetAxesPlaceValuesWhereExpected) {
    const QSizeF extent(209, 209);
    const UserScale flipped{0, 255, 255, -255};
    expectNear(flipped.toSurface({0, 255}, extent), {0, 0});
    expectNear(flipped.toSurface({255, 0}, extent), {209, 209});
    expectNear(flipped.toUser({0, 209}, extent), {0, 0});

    const UserScale offset{0, -10, 255, 275};
    // User 0 lies 10 units below the top of -10, out of 275, so it lands at 10 * 209 / 275 = 7.6.
    // Back from the middle, 104.5 gives -10 + 137.5 = 127.5.
    expectNear(offset.toSurface({0, 0}, extent), {0, 10 * 209.0 / 275});
    expectNear(offset.toSurface({0, 265}, extent), {0, 209});
    expectNear(offset.toUser({0, 104.5}, extent), {0, 127.5});
}

} // namespace
} // namespace forms
