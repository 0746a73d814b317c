/*
 * Checks how overlapping on-screen blocks are pushed apart: each call returns a free height and
 * adds its box to the list that later calls must avoid.
 */
#include "client/UiRenderer.h"

#include <gtest/gtest.h>

using Client::ScreenBox;
using Client::UiRenderer;

// Numbers (and bars) of a crowd land on one spot: each is lifted clear of those placed before.
TEST(UiRendererLiftClear, BlocksOnOneSpotStackUpwardsAndOnesApartStay) {
    std::vector<ScreenBox> placed;
    const Core::Vector2 size{40, 20};
    EXPECT_FLOAT_EQ(UiRenderer::LiftClear(placed, {100, 300}, size), 300);
    // Screen y grows downwards, so lifting lowers the value by the block height of 20. The third
    // block overlaps sideways and clears both, ending at 260.
    EXPECT_FLOAT_EQ(UiRenderer::LiftClear(placed, {100, 300}, size), 280);
    EXPECT_FLOAT_EQ(UiRenderer::LiftClear(placed, {110, 305}, size), 260);
    EXPECT_FLOAT_EQ(UiRenderer::LiftClear(placed, {300, 300}, size), 300) << "apart: not moved";
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const ScreenBox& a = placed[i];
            const ScreenBox& b = placed[j];
            const bool apart = a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
}
