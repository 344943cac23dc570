#include "ui/attributes.h"

#include <gtest/gtest.h>

#include "ui/screen.h"

using namespace quillery::ui;

TEST(MonoAttr, PcMonochromeForms) {
    struct Case {
        uint8_t colour;
        uint8_t mono;
    };
    const Case cases[] = {
        {0x17, 0x07},  // list text: light grey on blue
        {0x1F, 0x0F},  // highlight: bright white on blue
        {0x07, 0x07}, {0x0F, 0x0F}, {0x70, 0x70},
        {0x7F, 0x70},  // bright white on grey: the cursor bar
        {0x4F, 0x70},  // file names in prompts stand out in reverse
        {0x30, 0x70}, {0x2E, 0x70},
        {0x1E, 0x0F},  // yellow on blue is bright text
        {0x00, 0x00}, {0x11, 0x00},  // text in its own background stays unseen
        {0x10, 0x07},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonoAttr(c.colour), c.mono) << std::hex << int(c.colour);
}

TEST(MonoAttr, MonochromeAttributesMapToThemselves) {
    for (int a = 0; a < 256; ++a) {
        const uint8_t once = MonoAttr(static_cast<uint8_t>(a));
        EXPECT_EQ(MonoAttr(once), once) << std::hex << a;
    }
}

TEST(MonoAttr, AttrFollowsTheScreen) {
    Screen& screen = TheScreen();
    const bool wasMono = screen.Mono();
    screen.SetMono(false);
    EXPECT_EQ(Attr(0x1F, 0x70), 0x1F);
    EXPECT_EQ(Attr(0x17), 0x17);
    screen.SetMono(true);
    EXPECT_EQ(Attr(0x1F, 0x70), 0x70);
    EXPECT_EQ(Attr(0x17), 0x07);
    screen.SetMono(wasMono);
}
