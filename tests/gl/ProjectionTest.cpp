/*
 * Checks the matrices that carry window points to surface pixels. The parameterized test sets up
 * the shared Director, converts a touch to a scene point, projects that point and expects to land
 * back under the touch, so input and drawing cannot drift apart. The other tests leave the
 * Director alone: one pins the landscape-left mapping to fixed numbers, the other compares a 4 x 4
 * matrix with the affine transform it was built from.
 */
#include <gtest/gtest.h>

#include "platform/core/Director.h"
#include "platform/gl/Projection.h"

namespace platform {
namespace {

struct DirectorDisplay {
    Size surface;
    Size design;
    int orientation;
};

// The Director is a singleton, so its display settings are saved before each case and put back
// after it; otherwise one orientation would leak into later tests.
class ProjectionTest : public ::testing::TestWithParam<DirectorDisplay> {
protected:
    void SetUp() override {
        Director& d = Director::instance();
        m_saved = {d.getSurfaceSize(), d.getDesignSize(), d.getDeviceOrientation()};
    }
    void TearDown() override {
        Director& d = Director::instance();
        d.setSurfaceSize(int(m_saved.surface.width), int(m_saved.surface.height));
        d.setDesignSize(m_saved.design.width, m_saved.design.height);
        d.setDeviceOrientation(m_saved.orientation);
    }
    DirectorDisplay m_saved;
};

// A touch at a view point (portrait surface points, y down) converts to a scene point; that
// scene point must be drawn exactly under the finger.
TEST_P(ProjectionTest, SceneUnderTheTouchIsDrawnUnderTheTouch) {
    const DirectorDisplay& display = GetParam();
    Director& director = Director::instance();
    director.setSurfaceSize(int(display.surface.width), int(display.surface.height));
    director.setDesignSize(display.design.width, display.design.height);
    director.setDeviceOrientation(display.orientation);
    // Takes no arguments and works from the Director's state, so it must come after the three
    // setters.
    Matrix4 projection = directorProjection();

    // The axes are scaled separately because the shapes differ slightly: 480 / 320 is 1.5, but 854
    // / 570 is about 1.498.
    float sx = display.surface.width / display.design.width;
    float sy = display.surface.height / display.design.height;
    const Vec2 views[] = {{0, 0}, {display.design.width, display.design.height}, {10, 200}, {300, 17.5f}};
    for (Vec2 view : views) {
        Vec2 scene = director.convertToGL(view);
        Vec2 pixel = projectToSurface(projection, scene, display.surface);
        EXPECT_NEAR(pixel.x, view.x * sx, 1e-2) << "view " << view.x << "," << view.y;
        // View y runs down while the projected pixel's y runs up, hence the subtraction. On the
        // 854-pixel surface with 570 design points, view y 570 gives 0 and view y 17.5 gives about
        // 827.8.
        EXPECT_NEAR(pixel.y, display.surface.height - view.y * sy, 1e-2) << "view " << view.x << "," << view.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, ProjectionTest,
                         ::testing::Values(DirectorDisplay{{480, 854}, {320, 570}, ORIENTATION_LANDSCAPE_LEFT},
                                           DirectorDisplay{{480, 800}, {320, 534}, ORIENTATION_LANDSCAPE_LEFT},
                                           DirectorDisplay{{480, 854}, {320, 570}, ORIENTATION_LANDSCAPE_RIGHT},
                                           DirectorDisplay{{480, 854}, {320, 570}, ORIENTATION_PORTRAIT},
                                           DirectorDisplay{{480, 854}, {320, 570},
                                                           ORIENTATION_PORTRAIT_UPSIDE_DOWN}));

TEST(WindowProjection, LandscapeLeftTurnsTheWindowOntoThePortraitSurface) {
    // 570 x 320 landscape points on a 480 x 854 portrait surface: the window's x runs down the
    // surface from its top, its y runs across from the left.
    Matrix4 p = windowProjection({570, 320}, ORIENTATION_LANDSCAPE_LEFT);
    Size surface{480, 854};
    struct Case {
        Vec2 scene;
        Vec2 pixel;  // from the lower-left
    } cases[] = {
        {{0, 0}, {0, 854}},
        {{570, 0}, {0, 0}},
        {{0, 320}, {480, 854}},
        {{285, 160}, {240, 427}},
    };
    // The cases follow pixel.x = y * 480 / 320 and pixel.y = 854 - x * 854 / 570, so (285, 160)
    // lands on (240, 427), the middle of both.
    for (const Case& c : cases) {
        Vec2 got = projectToSurface(p, c.scene, surface);
        EXPECT_NEAR(got.x, c.pixel.x, 1e-3);
        EXPECT_NEAR(got.y, c.pixel.y, 1e-3);
    }
}

// The matrix is column-major, as GL takes it: for a point with z = 0 and w = 1, x comes from m[0],
// m[4] and m[12]. All six coefficients differ, so swapping two of them would show.
TEST(AffineMatrix, MatchesTheTransformOnPoints) {
    AffineTransform t{0.5f, 0.8f, -1.2f, 2.0f, 30, -7};
    Matrix4 m = affineMatrix(t);
    Vec2 p{3, -4};
    Vec2 expected = t.apply(p);
    EXPECT_FLOAT_EQ(m.m[0] * p.x + m.m[4] * p.y + m.m[12], expected.x);
    EXPECT_FLOAT_EQ(m.m[1] * p.x + m.m[5] * p.y + m.m[13], expected.y);
    EXPECT_FLOAT_EQ(m.m[10], 1);
    EXPECT_FLOAT_EQ(m.m[15], 1);
}

}  // namespace
}  // namespace platform
