/*
 * Sets fill amounts inside and outside the range on one image and checks what is stored.
 */
#include "platform/ui/Image.h"

#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace UI;

namespace {

TEST(UiImage, TheFillIsKeptWithinZeroAndOne) {
    struct Case {
        float Set, Stored;
    };
    // Not a number needs its own case because it fails every ordered comparison; it is stored as
    // 0, infinity as 1.
    const Case cases[] = {{0.25f, 0.25f}, {-1, 0}, {1.5f, 1}, {std::nanf(""), 0}, {INFINITY, 1}};
    TestSupport::TestWorld T;
    auto& image = T.CreateWith<Image>("mask");
    for (const Case& c : cases) {
        image.SetFillAmount(c.Set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.Stored) << "set " << c.Set;
    }
}

} // namespace
