// Screenshots on disk, and which store links the client hands to the desktop.
#include <gtest/gtest.h>

#include "client/ClientHost.h"
#include "client/Png.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

// The round trip goes through a real file and compares sizes and bytes exactly. The failures that
// follow are told apart by their message, since an empty string means success.
TEST(Png, APictureWrittenReadsBackPixelForPixelAndBadFilesAreNamed) {
    TempDir dir("fd_png");
    client::Image image;
    image.width = 3;
    image.height = 2;
    // Six pixels of four bytes, 24 in all. The half-transparent (40, 50, 60, 128) would come back
    // changed if alpha were dropped or multiplied into the colours.
    image.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0, 0, 255, 255,
                  10,  20, 30, 255, 40, 50,  60, 128, 0, 0, 0,   0};
    const auto file = dir.path / "p.png";
    ASSERT_EQ(client::WritePng(file, image), "");
    client::Image back;
    ASSERT_EQ(client::ReadPng(file, back), "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);

    // The folder "none" is never made, so the file cannot be created. Finding the text at position
    // 0 checks only how the message begins.
    const auto missing = dir.path / "none" / "p.png";
    EXPECT_EQ(client::WritePng(missing, image).rfind(missing.string() + ": cannot write the PNG", 0), 0u);
    WriteFile(dir.path / "text.png", "not a picture");
    EXPECT_EQ(client::ReadPng(dir.path / "text.png", back)
                  .rfind((dir.path / "text.png").string() + ": not a readable PNG", 0),
              0u);
    client::Image empty;
    EXPECT_EQ(client::WritePng(file, empty), file.string() + ": no picture to write");
}

// The scheme must stand at the very start: plain http, an empty string and a market address behind
// a space are all refused.
TEST(Links, OnlyMarketAndHttpsAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"market://details?id=com.example.game", true},
        {"market://search?q=pub:Example", true},
        {"https://example.org/privacy", true},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"; rm -rf ~", false},
        {"", false},
        {" market://details?id=x", false},
    };
    for (const auto& [url, open] : cases) EXPECT_EQ(client::MayOpenLink(url), open) << url;
}

}  // namespace
}  // namespace fd::test
