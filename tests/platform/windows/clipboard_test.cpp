/*
 * Checks the clipboard functions, the global memory blocks they carry, and the exchange of text
 * with the desktop. The fixture opens and empties the clipboard for one window before each of its
 * tests and empties it again afterwards. Ownership is the main thread: a block belongs to the
 * caller until SetClipboardData accepts it, and from then on the clipboard frees it. A fake
 * desktop stands in for other programs, so text can change without a call to the clipboard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "frame_fixture.h"
#include "platform/graphics/bitmap_surface.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/clipboard.h"

namespace {

// Makes a movable block with the text and its closing zero. The caller has to hand it to the
// clipboard successfully or free it.
HGLOBAL TextBlock(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
    std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Copies the text before unlocking, since the pointer is meant for use only while locked. A
// missing block gives a readable text instead of a crash, so a failed check shows what happened.
std::string BlockText(HANDLE block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) return "<no block>";
    std::string text(bytes);
    GlobalUnlock(block);
    return text;
}

// A freed handle has size 0. The blocks of TextBlock hold at least their closing zero, so a living
// one cannot be mistaken for a freed one.
bool Alive(HGLOBAL block) { return GlobalSize(block) != 0; }

// A desktop clipboard another program can change behind our back.
class TFakeDesktop : public TDesktopClipboard {
public:
    std::optional<String> Text() override { return FText; }
    void SetText(const String& text) override {
        ++Writes;
        // Empty text is stored as no text, so a desktop that was cleared no longer offers a text
        // format.
        FText = text.empty() ? std::nullopt : std::optional<String>(text);
    }
    // Tests write here directly to play another program, which leaves the clipboard without any
    // notice of the change.
    std::optional<String> FText;
    int Writes = 0;
};

class Clipboard : public TFrameTest {
protected:
    void SetUp() override {
        TFrameTest::SetUp();
        Owner = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 100, 100));
        Other = MakeWindow(WS_OVERLAPPEDWINDOW, Bounds(0, 0, 100, 100));
        ASSERT_TRUE(OpenClipboard(Owner));
        ASSERT_TRUE(EmptyClipboard());
    }
    void TearDown() override {
        // Has to come first: the fake desktop is a local variable of the test body and no longer
        // exists here, and the emptying below would otherwise reach it.
        SetDesktopClipboard(nullptr);
        CloseClipboard();  // whoever has it
        // The test may have left the clipboard closed or open for the other window. Emptying needs
        // it open, so it is closed and taken again for Owner.
        OpenClipboard(Owner);
        EmptyClipboard();
        CloseClipboard();
        TFrameTest::TearDown();
    }
    HWND Owner = nullptr;
    HWND Other = nullptr;
};

}  // namespace

TEST_F(Clipboard, HoldsOneHandlePerFormatInTheOrderSet) {
    const Word custom = RegisterClipboardFormat("QZ_IMAGE");
    HGLOBAL text = TextBlock("hello");
    HGLOBAL image = TextBlock("IMQZ");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    EXPECT_EQ(SetClipboardData(custom, image), image);
    EXPECT_EQ(GetClipboardData(CF_TEXT), text);
    EXPECT_EQ(BlockText(GetClipboardData(custom)), "IMQZ");
    EXPECT_EQ(GetClipboardData(CF_ENHMETAFILE), 0u);
    EXPECT_TRUE(IsClipboardFormatAvailable(custom));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    // Enumeration starts with 0, passes each returned format back in to get the next, and ends
    // when 0 is returned.
    EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_TEXT));
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), UINT(custom));
    EXPECT_EQ(EnumClipboardFormats(custom), 0u);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "asking needs no open clipboard";
}

TEST_F(Clipboard, OwnsWhatItIsGivenAndFreesItWhenReplacedOrEmptied) {
    HGLOBAL first = TextBlock("one");
    HGLOBAL second = TextBlock("two");
    SetClipboardData(CF_TEXT, first);
    SetClipboardData(CF_TEXT, second);
    EXPECT_FALSE(Alive(first)) << "replaced data is freed";
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "two");

    // The count before creation is the baseline: the bitmap raises it by one, and emptying has to
    // bring it back. A bitmap is no global memory block, so Alive cannot be used for it.
    const int handles = GdiHandleCount();
    HBITMAP bitmap = CreateBitmapSurface(4, 4, sfRGB);
    ASSERT_EQ(GdiHandleCount(), handles + 1);
    SetClipboardData(CF_BITMAP, reinterpret_cast<HANDLE>(bitmap));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), reinterpret_cast<HANDLE>(bitmap));

    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(Alive(second));
    EXPECT_EQ(GdiHandleCount(), handles) << "the bitmap is deleted as a GDI object";
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
}

TEST_F(Clipboard, NeedsToBeOpenAndOpensForOneWindowAtATime) {
    // The fixture left the clipboard open, so it is closed first to see the calls fail; the second
    // close below finds nothing to close.
    ASSERT_TRUE(CloseClipboard());
    HGLOBAL block = TextBlock("kept by the caller");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0u);
    EXPECT_TRUE(Alive(block)) << "a refused handle stays the caller's";
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(Owner));
    EXPECT_FALSE(OpenClipboard(Other));
    EXPECT_TRUE(OpenClipboard(Owner)) << "the same window may open it again";
    // With the clipboard open, format 0 and a null handle are still refused, so the block stays
    // with the caller.
    EXPECT_EQ(SetClipboardData(0, block), 0u);
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0u);
    // One close is enough although Owner opened twice: opens are not counted, and the other window
    // can take over at once.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(Other));
    EXPECT_TRUE(CloseClipboard());
    // No call accepted this block, so the test still owns it and has to free it.
    GlobalFree(block);
}

TEST_F(Clipboard, TextTravelsToAndFromTheDesktopAsUtf8) {
    TFakeDesktop desktop;
    SetDesktopClipboard(&desktop);
    // Setting text passes it on to the desktop at once, converted: the byte E9 becomes C3 A9, and
    // 80 becomes E2 82 AC.
    SetClipboardData(CF_TEXT, TextBlock("caf\xE9 \x80"));  // Windows-1252: "café €"
    EXPECT_EQ(desktop.FText, std::optional<String>("caf\xC3\xA9 \xE2\x82\xAC"));

    desktop.FText = "na\xC3\xAFve";  // another program copied "naïve"
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // The desktop's newer text wins over the block set earlier and comes back in Windows-1252,
    // with C3 AF turned into the single byte EF.
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "na\xEFve");
    HANDLE pasted = GetClipboardData(CF_TEXT);
    EXPECT_EQ(GetClipboardData(CF_TEXT), pasted) << "unchanged desktop text keeps its block";

    // Once the desktop has no text, the text set here earlier is not offered again.
    desktop.FText.reset();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);

    desktop.FText = "x";
    SetClipboardData(CF_DIB, TextBlock("dib"));
    // The clipboard's own formats are listed first, and the desktop's text follows them.
    EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_DIB));
    EXPECT_EQ(EnumClipboardFormats(CF_DIB), UINT(CF_TEXT)) << "the desktop's text counts as a format";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(desktop.FText.has_value()) << "emptying empties the desktop's text too";
}

TEST(GlobalMemory, BlocksAreSizedZeroedLockedAndFreed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GlobalSize(block), 16u);
    const Byte* bytes = static_cast<const Byte*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 16, 0), 16);
    // Locks are counted. This second lock means the first unlock reports the block as still
    // locked, and the second returns false because the count reached zero, not because it failed.
    EXPECT_NE(GlobalLock(block), nullptr);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block)) << "no longer locked";
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block) << "a stale handle comes back";
}

TEST(ClipboardFormats, TheSameNameGivesTheSameNumber) {
    const Word image = RegisterClipboardFormat("QZ_IMAGE");
    EXPECT_GE(image, 0xC000);
    // Names are compared without regard to case, and the spelling registered first is the one
    // reported below. An empty name gets 0, which is no format.
    EXPECT_EQ(RegisterClipboardFormat("qz_image"), image);
    EXPECT_NE(RegisterClipboardFormat("QZ_OTHER"), image);
    EXPECT_EQ(RegisterClipboardFormat(""), 0);
    EXPECT_EQ(GetClipboardFormatName(image), "QZ_IMAGE");
}
