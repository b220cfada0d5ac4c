// Rotations as the card-turning and page components use them.
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace pb {
namespace {

TEST(Quat, EulerRoundTripAndRotation) {
    const Quat half = Quat::fromEuler({180, 0, 0});
    const Vec3 up = half.rotate({0, 1, 0});
    EXPECT_NEAR(up.y, -1, 1e-5f);
    EXPECT_NEAR(up.z, 0, 1e-5f);
    const Vec3 e = Quat::fromEuler({30, 40, 50}).toEuler();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, 40, 1e-3f);
    EXPECT_NEAR(e.z, 50, 1e-3f);
    // z turns first: a quarter turn about z then x maps x-axis to y.
    const Vec3 r = Quat::fromEuler({0, 0, 90}).rotate({1, 0, 0});
    EXPECT_NEAR(r.y, 1, 1e-5f);
}

TEST(Quat, AngleBetween) {
    EXPECT_FLOAT_EQ(Quat::angle(Quat{}, Quat{}), 0);
    EXPECT_NEAR(Quat::angle(Quat{}, Quat::fromEuler({180, 0, 0})), 180, 1e-3f);
    EXPECT_NEAR(Quat::angle(Quat::fromEuler({0, 0, 10}), Quat::fromEuler({0, 0, 35})), 25, 1e-3f);
}

TEST(Quat, RotateTowardsStepsByAtMostTheLimitThenLands) {
    // A half turn in steps of 25 degrees takes 8 steps, the last one landing exactly.
    const Quat target = Quat::fromEuler({180, 0, 0});
    Quat q;
    int steps = 0;
    while (!(q == target) && steps < 20) {
        const Quat next = Quat::rotateTowards(q, target, 25);
        EXPECT_LE(Quat::angle(q, next), 25.001f);
        q = next;
        ++steps;
    }
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(Quat::rotateTowards(target, target, 25), target);
}

TEST(Mat4, InverseUndoesTrs) {
    const Mat4 m = Mat4::trs({3, -2, 1}, Quat::fromEuler({0, 0, 30}), {2, 0.5f, 1});
    const Vec3 p{1.5f, 4, 0};
    const Vec3 back = m.inverse().point(m.point(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
}

}  // namespace
}  // namespace pb
