// The SDL2 backend's decisions that need no display: the cursor bits and the video driver.
#include "platform/backend/sdl2/cursor_bits.h"
#include "platform/backend/sdl2/video_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

TEST(CursorBits, EachMaskPairAndBitOrder) {
    // Row 0, pixels 0..3 in the high bits of byte 0: black, white, transparent, inverted.
    ScaledCursor cursor;
    cursor.andMask.assign(128, 0);
    cursor.xorMask.assign(128, 0);
    cursor.andMask[0] = 0b0011'0000;
    cursor.xorMask[0] = 0b0101'0000;
    const SdlCursorBits bits = ToSdlCursorBits(cursor);
    // SDL: data 1 mask 1 black, data 0 mask 1 white, data 0 mask 0 transparent, data 1 mask 0
    // inverted. The untouched pixels (AND 0, XOR 0) are black.
    EXPECT_EQ(bits.data[0], 0b1001'1111);
    EXPECT_EQ(bits.mask[0], 0b1100'1111);
    EXPECT_EQ(bits.data[127], 0xFF);
    EXPECT_EQ(bits.mask[127], 0xFF);
}

TEST(VideoDriver, ChoiceThenX11ThenWaylandWithTheOtherAsFallback) {
    using Order = std::vector<std::string>;
    struct Case {
        VideoEnvironment env; // choice, SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY
        Order order;
    };
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, {"x11"}}, // fails with DISPLAY's message
        {{nullptr, nullptr, ":0", nullptr}, {"x11"}},
        {{nullptr, nullptr, nullptr, "wayland-0"}, {"wayland"}},
        {{nullptr, nullptr, ":0", "wayland-0"}, {"x11", "wayland"}},
        {{nullptr, nullptr, "", "wayland-0"}, {"wayland"}}, // empty is unset
        {{"", nullptr, ":0", "wayland-0"}, {"x11", "wayland"}},
        {{"wayland", nullptr, ":0", "wayland-0"}, {"wayland", "x11"}},
        {{"wayland", nullptr, nullptr, nullptr}, {"wayland"}}, // SDL's default socket
        {{"x11", nullptr, nullptr, "wayland-0"}, {"x11", "wayland"}},
        {{"wayland", "x11,wayland", nullptr, "wayland-0"}, {"x11,wayland"}}, // SDL's own word
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(VideoDriverOrder(c.env, error), c.order)
            << (c.env.choice ? c.env.choice : "-") << " " << (c.env.display ? c.env.display : "-")
            << " " << (c.env.waylandDisplay ? c.env.waylandDisplay : "-");
        EXPECT_EQ(error, "");
    }
    for (const char* choice : {"mir", "Wayland", "x11,wayland"}) {
        std::string error;
        EXPECT_TRUE(VideoDriverOrder({choice, nullptr, ":0", "wayland-0"}, error).empty());
        EXPECT_EQ(error,
                  "QUILLFEN_VIDEO is \"" + std::string(choice) + "\"; it takes x11 or wayland");
    }
}

TEST(VideoDriver, TheWaylandSocketIsLookedForAsTheLibraryLooks) {
    char scratch[] = "/tmp/quillfen-socket-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    const std::string dir = scratch;
    const std::string socketPath = dir + "/wayland-7";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::fclose(std::fopen((dir + "/wayland-0").c_str(), "w")); // a file, not a socket

    struct Case {
        const char* display;
        const char* runtimeDir;
        const char* handedDown;
        std::string missing;
    };
    const Case cases[] = {
        {"wayland-7", scratch, nullptr, ""},
        {socketPath.c_str(), nullptr, nullptr, ""}, // a path from the root
        {nullptr, scratch, nullptr, "no socket at " + dir + "/wayland-0"},
        {"wayland-8", scratch, nullptr, "no socket at " + dir + "/wayland-8"},
        {"wayland-7", nullptr, nullptr, "XDG_RUNTIME_DIR is not set"},
        {"wayland-7", "", nullptr, "XDG_RUNTIME_DIR is not set"},
        {nullptr, nullptr, "3", ""}, // a connection handed down needs no socket
    };
    for (const Case& c : cases) {
        VideoEnvironment env;
        env.waylandDisplay = c.display;
        env.runtimeDir = c.runtimeDir;
        env.waylandSocket = c.handedDown;
        EXPECT_EQ(MissingWaylandSocket(env), c.missing) << (c.display ? c.display : "-");
    }
    close(listener);
    std::remove(socketPath.c_str());
    std::remove((dir + "/wayland-0").c_str());
    rmdir(scratch);
}

} // namespace
