/*
 * Checks the shared Clipboard() object on the headless backend with text, raw handles and
 * graphics, in part against the plain Windows clipboard calls, which show who has the clipboard
 * open and which handle it holds. The contents are global state, so each test starts by clearing
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/controls/core/clipboard_object.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/headless_backend.h"

namespace {

class TClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        Clipboard()->Clear();
    }
};

TEST_F(TClipboardTest, TextGoesInAndOutAsUtf8) {
    EXPECT_EQ(Clipboard()->AsText(), "");
    Clipboard()->SetAsText("Añadir €5");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard()->AsText(), "Añadir €5");
    EXPECT_EQ(Clipboard()->FormatCount(), 1);
    EXPECT_EQ(Clipboard()->Formats(0), CF_TEXT);
    // With one format held, 0 is the only valid index.
    EXPECT_THROW(Clipboard()->Formats(1), EListError);
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
}

TEST_F(TClipboardTest, OpensNestAndAnotherOpenerIsRefused) {
    Clipboard()->Open();
    Clipboard()->Open();
    Clipboard()->SetAsText("a");  // works inside the caller's open
    Clipboard()->Close();
    // Two opens and one close leave one open outstanding, so a different window is still refused;
    // the second Close lets it in.
    EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(1)));  // still open for us
    Clipboard()->Close();
    ASSERT_TRUE(OpenClipboard(reinterpret_cast<HWND>(1)));
    // While the other opener holds the clipboard the write throws, and the earlier "a" survives,
    // as the last check shows.
    EXPECT_THROW(Clipboard()->SetAsText("b"), Exception);
    CloseClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "a");
}

TEST_F(TClipboardTest, HandlesAreKeptAndRefusedOnesStayTheCallers) {
    const Word format = RegisterClipboardFormat("QZ_TEST_BYTES");
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "xyz", 3);
    GlobalUnlock(block);
    Clipboard()->SetAsHandle(format, block);
    // Windows hands out clipboard data only while the clipboard is open, so the read is wrapped in
    // an open and a close.
    const auto heldHandle = [](Word f) {
        OpenClipboard(nullptr);
        const HANDLE held = GetClipboardData(f);
        CloseClipboard();
        return held;
    };
    // The very same handle is held, not a copy. The block now belongs to the clipboard, so the
    // test must not free it.
    EXPECT_EQ(heldHandle(format), block);
    EXPECT_EQ(heldHandle(CF_TEXT), HANDLE(0));
    // A refused handle stays the caller's, and the clipboard keeps what it held.
    HGLOBAL refused = GlobalAlloc(GMEM_MOVEABLE, 1);
    // Format 0 is refused, so ownership doesn't pass and the test frees this block itself below.
    EXPECT_THROW(Clipboard()->SetAsHandle(0, refused), Exception);
    EXPECT_EQ(heldHandle(format), block);
    GlobalFree(refused);
}

TEST_F(TClipboardTest, GraphicsGoOnAndComeBackThroughPictures) {
    TBitmap bitmap;
    bitmap.SetSize(5, 3);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect({0, 0, 5, 3});
    Clipboard()->Assign(&bitmap);
    EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
    EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));

    TPicture picture;
    picture.Assign(Clipboard());
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(picture.Height(), 3);
    TBitmap copy;
    copy.Assign(Clipboard());
    // The last pixel of a 5 by 3 bitmap, so the whole area came across and not just its first
    // corner.
    EXPECT_EQ(copy.Canvas()->Pixels(4, 2), clRed);

    // Text alone gives a picture nothing to read.
    Clipboard()->SetAsText("no picture");
    EXPECT_THROW(picture.Assign(Clipboard()), EInvalidGraphic);
    // The failed Assign leaves the picture with the bitmap it had.
    EXPECT_EQ(picture.Width(), 5);
    // Only graphics and pictures go on the clipboard.
    EXPECT_THROW(Clipboard()->Assign(Clipboard()), Exception);
}

}  // namespace
