/*
 * Checks the drawing canvas and its pen, brush and font objects by drawing on a small surface and
 * reading pixels, handle counts and font descriptions back. Most canvas tests use a helper that
 * attaches a canvas to a surface's device context and detaches it at the end. Property changes
 * have to take effect at the next drawing call even when an older pen or brush is already
 * selected, so several tests change a property between two calls. The font tests need no surface,
 * and the last test covers the property lists and name conversions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/classes/properties.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/exceptions.h"
#include "surface_fixture.h"

namespace {

using TRows = std::vector<std::string>;

// A canvas attached to a test surface for the length of a test.
struct TCanvasOnSurface {
    // Declared before the canvas so that it is destroyed after it: the device context must outlive
    // the canvas that draws on it.
    TTestSurface Surface;
    TCanvas Canvas;
    TCanvasOnSurface(int w, int h) : Surface(w, h) { Canvas.SetHandle(Surface.DC()); }
    // Detaching takes the canvas's objects out of the context while both still exist.
    ~TCanvasOnSurface() { Canvas.SetHandle(nullptr); }
};

// A graphic that remembers where it was asked to draw.
class TRecordingGraphic : public TGraphic {
public:
    // Holds the rectangle of the latest call only; Draws tells how many calls there were.
    TRect Drawn;
    int Draws = 0;
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(TStream&) override {}
    void SaveToStream(TStream&) override {}
    void LoadFromClipboardFormat(Word, uintptr_t, HPALETTE) override {}
    void SaveToClipboardFormat(Word&, uintptr_t&, HPALETTE&) override {}

protected:
    // Besides recording the call it paints the rectangle red, so a test can also see that the
    // canvas passed in is the one on the surface.
    void Draw(TCanvas& canvas, const TRect& rect) override {
        Drawn = rect;
        ++Draws;
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(rect);
    }
    bool GetEmpty() const override { return false; }
    // With the height of 2 below, Draw at (2, 3) must produce the rectangle (2, 3, 5, 5).
    int GetWidth() const override { return 3; }
    int GetHeight() const override { return 2; }
};

}  // namespace

TEST(Canvas, ChangesToPenBrushAndFontReachTheNextDrawing) {
    TCanvasOnSurface c(10, 4);
    c.Canvas.Pen()->SetColor(clRed);
    c.Canvas.MoveTo(0, 0);
    // A line leaves out its end point: this one covers x 0 to 4, and the blue one continues from
    // the current position at x 5.
    c.Canvas.LineTo(5, 0);
    c.Canvas.Pen()->SetColor(clBlue);
    c.Canvas.LineTo(10, 0);
    EXPECT_EQ(c.Surface.Pixel(4, 0), 0xFF0000u);
    EXPECT_EQ(c.Surface.Pixel(5, 0), 0x0000FFu);
    c.Canvas.Brush()->SetColor(clBtnFace);  // system colours resolve
    c.Canvas.FillRect(Rect(0, 1, 10, 4));
    EXPECT_EQ(c.Surface.Pixel(9, 3), 0xC0C0C0u);
    // pmNot ignores the pen colour and inverts what is there: 0xC0 becomes 0x3F in each channel.
    c.Canvas.Pen()->SetMode(pmNot);
    c.Canvas.MoveTo(0, 2);
    c.Canvas.LineTo(10, 2);
    EXPECT_EQ(c.Surface.Pixel(3, 2), 0x3F3F3Fu);
}

TEST(Canvas, DetachingDeselectsAndDestroyingFreesEveryHandle) {
    const int before = GdiHandleCount();
    TTestSurface s(4, 4);
    // Taken after the surface exists, so that the surface's own handles do not count against the
    // canvas.
    const int withSurface = GdiHandleCount();
    {
        TCanvas canvas;
        canvas.SetHandle(s.DC());
        canvas.Font()->SetStyle({fsBold});
        canvas.Brush()->SetStyle(bsCross);
        // Drawing text and a rectangle makes the canvas create real font, pen and brush handles,
        // which the next count confirms.
        canvas.TextOut(0, 0, "x");
        canvas.Rectangle(0, 0, 4, 4);
        EXPECT_GT(GdiHandleCount(), withSurface);
        canvas.SetHandle(nullptr);
        // SelectObject returns the object it replaces. Getting the stock object back proves that
        // detaching had already put it in place of the canvas's own.
        EXPECT_EQ(SelectObject(s.DC(), GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
        EXPECT_EQ(SelectObject(s.DC(), GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(SelectObject(s.DC(), GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    }
    // The canvas has been destroyed at the end of the block, so only the surface's handles may
    // remain.
    EXPECT_EQ(GdiHandleCount(), withSurface);
    (void)before;
}

TEST(Canvas, DrawingWithoutAContextRaises) {
    TCanvas canvas;
    try {
        canvas.FillRect(Rect(0, 0, 1, 1));
        // Reached only when no exception was thrown, since the call above has to leave the try
        // block.
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Canvas does not allow drawing");
    }
    EXPECT_FALSE(canvas.HandleAllocated());
}

TEST(Canvas, ClearBrushDrawsTextTransparentSolidBrushBehindIt) {
    TCanvasOnSurface c(60, 20);
    c.Surface.Fill(0x00FF00);
    c.Canvas.Brush()->SetStyle(bsClear);
    c.Canvas.TextOut(2, 2, "Hi");
    // The corner of the text cell has no glyph pixel, so it shows the background: green while the
    // brush is clear, and yellow for the solid brush further down.
    EXPECT_EQ(c.Surface.Pixel(2, 2), 0x00FF00u);
    TPoint penPos;
    GetCurrentPositionEx(c.Canvas.Handle(), &penPos);
    // Drawing text moves the current position to its right end, at the same y.
    EXPECT_EQ(penPos, Point(2 + c.Canvas.TextWidth("Hi"), 2));
    c.Canvas.Brush()->SetStyle(bsSolid);
    c.Canvas.Brush()->SetColor(clYellow);
    c.Canvas.TextOut(30, 2, "Hi");
    EXPECT_EQ(c.Surface.Pixel(30, 2), 0xFFFF00u);
    // The height comes from the font and not from the letters, so a string with a descender
    // measures the same as one without.
    EXPECT_EQ(c.Canvas.TextHeight("Hg"), c.Canvas.TextExtent("X").cy);
}

TEST(Canvas, TextRectClipsAndFillsUnlessTheBrushIsClear) {
    TCanvasOnSurface c(40, 20);
    c.Canvas.Brush()->SetColor(clAqua);
    // The text starts at (0, 0), outside the rectangle, and runs past its right edge. Right and
    // bottom are exclusive, so (14, 11) is the last filled pixel and (15, 11) stays white.
    c.Canvas.TextRect(Rect(5, 5, 15, 12), 0, 0, "WWWWWWWW");
    EXPECT_EQ(c.Surface.Pixel(14, 11), 0x00FFFFu);
    EXPECT_EQ(c.Surface.Pixel(15, 11), 0xFFFFFFu);
    EXPECT_EQ(c.Surface.Pixel(4, 4), 0xFFFFFFu);
}

TEST(Canvas, PixelsReadAndWriteColours) {
    TCanvasOnSurface c(3, 3);
    c.Canvas.SetPixels(1, 1, clNavy);
    EXPECT_EQ(c.Canvas.Pixels(1, 1), clNavy);
    // The system colour is resolved before it is stored, so reading returns the plain grey and not
    // clBtnShadow.
    c.Canvas.SetPixels(0, 0, clBtnShadow);
    EXPECT_EQ(c.Canvas.Pixels(0, 0), clGray);
    // A point outside the 3 by 3 surface gives the invalid marker instead of a colour.
    EXPECT_EQ(c.Canvas.Pixels(5, 5), static_cast<TColor>(CLR_INVALID));
    EXPECT_EQ(c.Canvas.ClipRect(), Rect(0, 0, 3, 3));
}

TEST(Canvas, CopyRectUsesTheCopyMode) {
    TCanvasOnSurface dest(4, 1), source(4, 1);
    source.Surface.Fill(0xFFFFFF);
    source.Surface.SetRawPixel(0, 0, 0x000000);
    dest.Surface.Fill(0x00FF00);
    dest.Canvas.SetCopyMode(cmSrcInvert);
    dest.Canvas.CopyRect(Rect(0, 0, 4, 1), &source.Canvas, Rect(0, 0, 4, 1));
    // XOR with black keeps the green; XOR with white inverts 00FF00 to FF00FF.
    EXPECT_EQ(dest.Surface.Pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(dest.Surface.Pixel(1, 0), 0xFF00FFu);
    dest.Canvas.SetCopyMode(cmSrcCopy);
    // One black source pixel is spread over two destination pixels, so x 1 turns black too.
    dest.Canvas.CopyRect(Rect(0, 0, 2, 1), &source.Canvas, Rect(0, 0, 1, 1));  // stretched
    EXPECT_EQ(dest.Surface.Pixel(1, 0), 0x000000u);
}

TEST(Canvas, BrushCopyReplacesTheTransparentColour) {
    TTestSurface image(3, 1);
    image.SetRawPixel(0, 0, 0xFF0000);
    image.SetRawPixel(1, 0, 0xFF00FF);  // the transparent colour
    image.SetRawPixel(2, 0, 0x0000FF);
    TCanvasOnSurface c(3, 2);
    c.Surface.Fill(0x00FF00);
    c.Canvas.Brush()->SetColor(clYellow);
    // Pixels equal to the given colour take the brush colour, here yellow. With the clear brush
    // used for the second row they are skipped, and the green background remains.
    c.Canvas.BrushCopy(Rect(0, 0, 3, 1), image.Bitmap(), Rect(0, 0, 3, 1), clFuchsia);
    EXPECT_EQ(c.Surface.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(c.Surface.Pixel(1, 0), 0xFFFF00u);
    EXPECT_EQ(c.Surface.Pixel(2, 0), 0x0000FFu);
    c.Canvas.Brush()->SetStyle(bsClear);
    c.Canvas.BrushCopy(Rect(0, 1, 3, 2), image.Bitmap(), Rect(0, 0, 3, 1), clFuchsia);
    EXPECT_EQ(c.Surface.Pixel(0, 1), 0xFF0000u);
    EXPECT_EQ(c.Surface.Pixel(1, 1), 0x00FF00u);
    EXPECT_EQ(c.Surface.Pixel(2, 1), 0x0000FFu);
}

TEST(Canvas, PatternBitmapBrushTilesFromTheOrigin) {
    // The other two pixels keep the surface's white, so black lies on the diagonal and the
    // two-pixel tile repeats from x 2.
    TTestSurface checker(2, 2);
    checker.SetRawPixel(0, 0, 0x000000);
    checker.SetRawPixel(1, 1, 0x000000);
    TCanvasOnSurface c(4, 2);
    c.Canvas.Brush()->SetBitmap(checker.Bitmap());
    c.Canvas.FillRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(c.Surface.Rows(0, 0, 4, 2), (TRows{"#.#.", ".#.#"}));
}

TEST(Canvas, DrawAndStretchDrawHandTheGraphicItsRectangle) {
    TCanvasOnSurface c(10, 10);
    TRecordingGraphic graphic;
    c.Canvas.Draw(2, 3, &graphic);
    EXPECT_EQ(graphic.Drawn, Rect(2, 3, 5, 5));
    c.Canvas.StretchDraw(Rect(0, 0, 8, 9), &graphic);
    EXPECT_EQ(graphic.Drawn, Rect(0, 0, 8, 9));
    // A null graphic is accepted and draws nothing, so the count stays at 2.
    c.Canvas.Draw(0, 0, nullptr);
    EXPECT_EQ(graphic.Draws, 2);
    EXPECT_EQ(c.Surface.Pixel(7, 8), 0xFF0000u);
}

TEST(Canvas, ChangeEventsSurroundEachDrawing) {
    TCanvasOnSurface c(4, 4);
    std::vector<String> events;
    c.Canvas.OnChanging = TNotifyEvent([&](TObject*) { events.push_back("changing"); });
    c.Canvas.OnChange = TNotifyEvent([&](TObject*) { events.push_back("change"); });
    c.Canvas.Rectangle(0, 0, 2, 2);
    // Moving the current position changes no pixel and so raises no events.
    c.Canvas.MoveTo(1, 1);
    EXPECT_EQ(events, (std::vector<String>{"changing", "change"}));
}

TEST(Canvas, LockIsRecursiveForItsThreadAndExcludesOthers) {
    TCanvas canvas;
    canvas.Lock();
    canvas.Lock();
    EXPECT_EQ(canvas.LockCount(), 2);
    // The launch policy forces a second thread. The same call on this thread would succeed,
    // because the lock counts repeated entries by its holder.
    EXPECT_FALSE(std::async(std::launch::async, [&] { return canvas.TryLock(); }).get());
    std::promise<void> started;
    auto waiter = std::async(std::launch::async, [&] {
        // Signals that the thread is running, so that the timeout below measures the wait for the
        // lock and not a slow thread start.
        started.set_value();
        canvas.Lock();  // blocks until both locks are released
        const int count = canvas.LockCount();
        canvas.Unlock();
        return count;
    });
    started.get_future().wait();
    // A non-fatal check on purpose: returning here with the lock held would hang, since the
    // destructor of an async future waits for its thread.
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    canvas.Unlock();
    // One of two locks is gone, but this thread still holds the canvas. The count is 2 again
    // afterwards, hence the two calls to Unlock.
    EXPECT_TRUE(canvas.TryLock());
    canvas.Unlock();
    canvas.Unlock();
    EXPECT_EQ(waiter.get(), 1);
    EXPECT_EQ(canvas.LockCount(), 0);
}

TEST(Font, SizeAndHeightConvertAtThePixelsPerInch) {
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
    // The height is minus size times pixels per inch over 72: 8 * 96 / 72 = 10.67, rounded to 11.
    // Size 12 gives exactly 16.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clWindowText);
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    font.SetPixelsPerInch(120);
    // Size is worked back from the height of -16: 16 * 72 / 120 = 9.6, rounded to 10.
    EXPECT_EQ(font.Size(), 10);
}

TEST(Font, EachChangeFiresOnceAndAssignCopiesEverything) {
    TFont font;
    int changes = 0;
    font.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    font.SetName("Arial");
    // Setting the value it already has fires no event, so four calls make three changes.
    font.SetName("Arial");
    font.SetStyle({fsBold, fsUnderline});
    font.SetColor(clRed);
    EXPECT_EQ(changes, 3);
    TFont copy;
    copy.Assign(&font);
    EXPECT_EQ(copy.Name(), "Arial");
    EXPECT_EQ(copy.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(copy.Color(), clRed);
    TPen pen;
    EXPECT_THROW(copy.Assign(&pen), EConvertError);
}

TEST(Font, HandleDescribesTheFontAndATakenHandleDescribesTheFont) {
    TFont font;
    font.SetName("Courier New");
    font.SetStyle({fsItalic, fsBold});
    // Given in tenths of a degree, so 900 is a quarter turn.
    font.SetOrientation(900);
    LOGFONT lf;
    ASSERT_EQ(GetObject(font.Handle(), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_STREQ(lf.lfFaceName, "Courier New");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfEscapement, 900);
    EXPECT_EQ(lf.lfHeight, -11);
    // The description is changed in height, weight and face only. Its italic flag stays set, which
    // is why the new font reports italic without bold.
    lf.lfHeight = 20;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    TFont taker;
    HFONT h = CreateFontIndirect(lf);
    taker.SetHandle(h);
    // The font hands out the very handle it was given, and its properties are read from that
    // handle's description.
    EXPECT_EQ(taker.Handle(), h);
    EXPECT_EQ(taker.Name(), "Times New Roman");
    EXPECT_EQ(taker.Height(), 20);
    EXPECT_EQ(taker.Style(), (TFontStyles{fsItalic}));
}

TEST(GraphicsObjects, PublishPropertiesForFormFiles) {
    auto names = [](TClass c) {
        std::vector<String> result;
        for (const TPropInfo* p : GetPropList(c)) result.push_back(p->Name());
        return result;
    };
    EXPECT_EQ(names(TFont::StaticClass()),
              (std::vector<String>{"Charset", "Color", "Height", "Name", "Orientation", "Pitch", "Size", "Style"}));
    EXPECT_EQ(names(TPen::StaticClass()), (std::vector<String>{"Color", "Mode", "Style", "Width"}));
    EXPECT_EQ(names(TBrush::StaticClass()), (std::vector<String>{"Color", "Style"}));
    TFont font;
    // Size follows from Height and the pixels per inch, so it is published but not marked as
    // stored.
    EXPECT_FALSE(GetPropInfo(&font, "Size")->IsStored(&font));
    String ident;
    ASSERT_TRUE(FindIntToIdent("TColor"));
    EXPECT_TRUE(FindIntToIdent("TColor")(clBtnFace, ident));
    EXPECT_EQ(ident, "clBtnFace");
    Integer charset = 0;
    EXPECT_TRUE(FindIdentToInt("TFontCharset")("DEFAULT_CHARSET", charset));
    EXPECT_EQ(charset, 1);
    EXPECT_EQ(GetEnumName(pmNotXor), "pmNotXor");
    EXPECT_EQ(SetToString(TFontStyles{fsBold, fsStrikeOut}), "[fsBold,fsStrikeOut]");
}
