// The Windows backend's own windows under Wine: a capture that another window takes while a
// button is held reaches the layer as its loss, and the backend's own release does not.
#include "platform/backend/win32/native_windows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define UNICODE
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Type = NativeEvent::Type;

class NativeCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        m_native = NativeWindows::Open(error);
        ASSERT_NE(m_native, nullptr) << error;
        m_id = m_native->OpenWindow(40, 30, "capture", 0, m_pixels.data());
        ASSERT_NE(m_id, 0);
        m_hwnd = FindWindowW(L"Quillfen", L"capture");
        ASSERT_NE(m_hwnd, nullptr);
    }

    // What the window told the layer, up to the close request posted last.
    std::vector<Type> Events() {
        PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
        std::vector<Type> types;
        for (;;) {
            const std::optional<NativeEvent> e = m_native->WaitEvent(-1); // negative: no limit
            if (e->type == Type::Close)
                return types;
            if (e->type == Type::ButtonDown || e->type == Type::ButtonUp ||
                e->type == Type::CaptureLost)
                types.push_back(e->type);
        }
    }

    std::vector<std::uint32_t> m_pixels = std::vector<std::uint32_t>(40 * 30);
    std::unique_ptr<NativeWindows> m_native;
    int m_id = 0;
    HWND m_hwnd = nullptr;
};

TEST_F(NativeCapture, AnotherWindowTakingTheMouseEndsTheHeldButton) {
    SendMessageW(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), m_hwnd);
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP, 0, 0, 10, 10, nullptr,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetCapture(other);
    EXPECT_EQ(Events(), (std::vector<Type>{Type::ButtonDown, Type::CaptureLost}));
    DestroyWindow(other);
}

TEST_F(NativeCapture, ItsOwnReleaseAtTheButtonUpIsNoLoss) {
    SendMessageW(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Events(), (std::vector<Type>{Type::ButtonDown, Type::ButtonUp}));
}

} // namespace
