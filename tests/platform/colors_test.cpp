#include <gtest/gtest.h>

#include "platform/colors.h"

TEST(Colors, BgrValuesBecomeRgb) {
    static_assert(platform::from_bgr(0x2A00CC) == 0xCC002A);
    EXPECT_EQ(platform::from_bgr(0xBDBEBD), 0xBDBEBDu);
    EXPECT_EQ(platform::from_bgr(0x01FF0000), 0x0000FFu);  // the byte above the colour is dropped
    EXPECT_EQ(platform::to_hex(platform::from_bgr(0x2A00CC)), "#CC002A");
}
