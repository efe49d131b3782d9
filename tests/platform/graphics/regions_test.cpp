/*
 * Checks regions from creation through combining, hit testing and moving to their byte form.
 * Rectangles leave out their right and bottom edges, and many of the checks sit exactly on such an
 * edge. TOwnedRgn deletes the handles when a scope ends, also when an ASSERT leaves the test
 * early. RgnData builds region bytes from plain integers, both to compare with what GetRegionData
 * returns and to feed faulty input to ExtCreateRegion.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"

namespace {

using TBytes = std::vector<unsigned char>;

TBytes RegionData(HRGN region) {
    // Without a buffer the call returns the size needed; the second call must then fill exactly
    // that many bytes.
    const uint32_t size = GetRegionData(region, 0, nullptr);
    TBytes bytes(size);
    EXPECT_EQ(GetRegionData(region, size, bytes.data()), size);
    return bytes;
}

void PutInt(TBytes& b, int32_t v) {
    // Lowest byte first. The shift is done on the unsigned value, so negative coordinates come out
    // as two's complement.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A full header is eight integers, 32 bytes, and each rectangle four, 16 bytes. Nothing is checked
// against the rectangles, so a test can write a header that contradicts them.
TBytes RgnData(std::initializer_list<int32_t> header, std::initializer_list<int32_t> rects) {
    TBytes b;
    for (int32_t v : header) PutInt(b, v);
    for (int32_t v : rects) PutInt(b, v);
    return b;
}

// Owns a region for a test.
struct TOwnedRgn {
    HRGN H;
    explicit TOwnedRgn(HRGN h) : H(h) {}
    ~TOwnedRgn() {
        // A null handle is allowed, so the result of a failed creation can be wrapped first and
        // tested afterwards.
        if (H) DeleteObject(H);
    }
    // A copy would delete the same handle a second time.
    TOwnedRgn(const TOwnedRgn&) = delete;
    TOwnedRgn& operator=(const TOwnedRgn&) = delete;
};

}  // namespace

TEST(Regions, CombineReturnsTheTypeOfTheResult) {
    struct TCase {
        int mode;
        int type;
        TRect box;
    };
    const TCase cases[] = {
        {RGN_AND, SIMPLEREGION, Rect(5, 5, 10, 10)},  {RGN_OR, COMPLEXREGION, Rect(0, 0, 15, 15)},
        {RGN_XOR, COMPLEXREGION, Rect(0, 0, 15, 15)}, {RGN_DIFF, COMPLEXREGION, Rect(0, 0, 10, 10)},
        {RGN_COPY, SIMPLEREGION, Rect(0, 0, 10, 10)},
    };
    for (const TCase& c : cases) {
        // The destination must be an existing region, so d starts out empty and is overwritten by
        // the result.
        TOwnedRgn a(CreateRectRgn(0, 0, 10, 10)), b(CreateRectRgn(5, 5, 15, 15)), d(CreateRectRgn(0, 0, 0, 0));
        EXPECT_EQ(CombineRgn(d.H, a.H, b.H, c.mode), c.type) << c.mode;
        TRect box;
        EXPECT_EQ(GetRgnBox(d.H, &box), c.type);
        EXPECT_EQ(box, c.box) << c.mode;
        // (7, 7) lies in both squares, so XOR and DIFF leave it out and the other modes keep it.
        EXPECT_EQ(PtInRegion(d.H, 7, 7), c.mode == RGN_AND || c.mode == RGN_OR || c.mode == RGN_COPY) << c.mode;
    }
    TOwnedRgn a(CreateRectRgn(0, 0, 5, 5)), b(CreateRectRgn(5, 0, 9, 5));
    // Both rectangles meet at x = 5, which belongs only to the second. The destination may also be
    // one of the sources, as here.
    EXPECT_EQ(CombineRgn(a.H, a.H, b.H, RGN_AND), NULLREGION);  // touching is not overlapping
    EXPECT_EQ(CombineRgn(a.H, a.H, nullptr, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(a.H, a.H, b.H, 9), ERROR);
}

TEST(Regions, CombiningWithARectangleMatchesCombiningWithItsRegion) {
    struct TCase {
        int mode;
        TRect rect;
    };
    // The second rectangle is given with its corners swapped.
    const TCase cases[] = {{RGN_AND, Rect(5, 5, 15, 15)},  {RGN_OR, Rect(5, 5, 15, 15)},
                           {RGN_DIFF, Rect(5, 5, 15, 15)}, {RGN_AND, Rect(15, 15, 5, 5)},
                           {RGN_DIFF, Rect(15, 2, 5, 8)},  {RGN_OR, Rect(20, 20, 20, 30)}};
    // CombineRgn on a region made from the same rectangle supplies the expected type and shape.
    // The last rectangle has no width, so its OR must leave the square as it was.
    for (const TCase& c : cases) {
        TOwnedRgn expected(CreateRectRgn(0, 0, 10, 10)), other(CreateRectRgnIndirect(c.rect));
        TOwnedRgn combined(CreateRectRgn(0, 0, 10, 10));
        const int type = CombineRgn(expected.H, expected.H, other.H, c.mode);
        EXPECT_EQ(CombineRgnRect(combined.H, c.rect, c.mode), type) << c.mode;
        EXPECT_TRUE(EqualRgn(combined.H, expected.H)) << c.mode;
    }
    TOwnedRgn region(CreateRectRgn(0, 0, 10, 10));
    // XOR is not offered for rectangles; the checks below make sure that the refused call left the
    // region alone.
    EXPECT_EQ(CombineRgnRect(region.H, Rect(5, 5, 15, 15), RGN_XOR), ERROR);
    EXPECT_EQ(CombineRgnRect(nullptr, Rect(5, 5, 15, 15), RGN_AND), ERROR);
    TRect box;
    EXPECT_EQ(GetRgnBox(region.H, &box), SIMPLEREGION);
    EXPECT_EQ(box, Rect(0, 0, 10, 10));
}

TEST(Regions, TestsAndMoves) {
    TOwnedRgn r(CreateRectRgn(10, 10, 0, 0));  // corners in any order
    EXPECT_TRUE(PtInRegion(r.H, 0, 0));
    EXPECT_FALSE(PtInRegion(r.H, 10, 5));
    // Sharing the single pixel (9, 9) is enough, while the next rectangle starts at x = 10 and
    // only touches.
    EXPECT_TRUE(RectInRegion(r.H, Rect(9, 9, 20, 20)));
    EXPECT_FALSE(RectInRegion(r.H, Rect(10, 0, 20, 20)));
    EXPECT_EQ(OffsetRgn(r.H, 5, -5), SIMPLEREGION);
    TRect box;
    GetRgnBox(r.H, &box);
    EXPECT_EQ(box, Rect(5, -5, 15, 5));
    TOwnedRgn same(CreateRectRgnIndirect(Rect(5, -5, 15, 5)));
    EXPECT_TRUE(EqualRgn(r.H, same.H));
    SetRectRgn(same.H, 0, 0, 1, 1);
    EXPECT_FALSE(EqualRgn(r.H, same.H));
    EXPECT_FALSE(PtInRegion(nullptr, 0, 0));
}

TEST(Regions, EllipseAndRoundRectAreSymmetricAndFitTheirBox) {
    TOwnedRgn e(CreateEllipticRgn(0, 0, 20, 12));
    TRect box;
    GetRgnBox(e.H, &box);
    EXPECT_EQ(box, Rect(0, 0, 20, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            // With columns 0 to 19, the mirror image of x is 19 - x; rows go the same way with 11
            // - y.
            EXPECT_EQ(PtInRegion(e.H, x, y), PtInRegion(e.H, 19 - x, y));
            EXPECT_EQ(PtInRegion(e.H, x, y), PtInRegion(e.H, x, 11 - y));
        }
    EXPECT_FALSE(PtInRegion(e.H, 0, 0));
    EXPECT_TRUE(PtInRegion(e.H, 10, 0));
    // The corner ellipse is 8 wide and 8 high, so each corner curves over 4 pixels: (0, 0) is cut
    // off, while the straight top edge has begun at (4, 0).
    TOwnedRgn rr(CreateRoundRectRgn(0, 0, 20, 20, 8, 8));
    GetRgnBox(rr.H, &box);
    EXPECT_EQ(box, Rect(0, 0, 20, 20));
    EXPECT_FALSE(PtInRegion(rr.H, 0, 0));
    EXPECT_TRUE(PtInRegion(rr.H, 4, 0));
    EXPECT_TRUE(PtInRegion(rr.H, 0, 10));
    EXPECT_FALSE(PtInRegion(rr.H, 19, 19));
    // Without a corner ellipse the result must equal the plain rectangle.
    TOwnedRgn square(CreateRoundRectRgn(0, 0, 20, 20, 0, 0));
    TOwnedRgn plain(CreateRectRgn(0, 0, 20, 20));
    EXPECT_TRUE(EqualRgn(square.H, plain.H));
}

TEST(Regions, PolygonsSampleAtPixelCentresInBothFillModes) {
    const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    TOwnedRgn r(CreatePolygonRgn(square, 4, ALTERNATE));
    TOwnedRgn rect(CreateRectRgn(0, 0, 10, 10));
    // Pixel 9 has its centre at 9.5, inside, and pixel 10 at 10.5, outside, so the polygon covers
    // just what the rectangle does.
    EXPECT_TRUE(EqualRgn(r.H, rect.H));
    // A pentagram: its centre is inside for WINDING only.
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    TOwnedRgn alternate(CreatePolygonRgn(star, 5, ALTERNATE)), winding(CreatePolygonRgn(star, 5, WINDING));
    // The outline goes round the centre twice: an even count is outside for ALTERNATE, a count
    // other than zero inside for WINDING. The tip at (50, 10) is enclosed once, so it is inside
    // even for ALTERNATE.
    EXPECT_FALSE(PtInRegion(alternate.H, 50, 50));
    EXPECT_TRUE(PtInRegion(winding.H, 50, 50));
    EXPECT_TRUE(PtInRegion(alternate.H, 50, 10));
    // Two points enclose nothing, 7 is no fill mode, and the triangle after them reaches from y
    // -100000 to 100000; each is refused with a null handle.
    EXPECT_EQ(CreatePolygonRgn(square, 2, ALTERNATE), nullptr);
    EXPECT_EQ(CreatePolygonRgn(square, 4, 7), nullptr);
    const TPoint tall[] = {{0, -100000}, {10, 100000}, {0, 100000}};
    EXPECT_EQ(CreatePolygonRgn(tall, 3, ALTERNATE), nullptr);
}

TEST(Regions, RegionDataIsTheClassicByteLayout) {
    TOwnedRgn a(CreateRectRgn(0, 0, 4, 2)), b(CreateRectRgn(2, 2, 6, 3));
    CombineRgn(a.H, a.H, b.H, RGN_OR);
    const TBytes expected = RgnData({32, 1, 2, 32, 0, 0, 6, 3},  // header: size, type, count, bytes, bounds
                                    {0, 0, 4, 2,                 // the band y 0..2
                                     2, 2, 6, 3});               // the band y 2..3
    EXPECT_EQ(RegionData(a.H), expected);
    TOwnedRgn back(ExtCreateRegion(nullptr, static_cast<uint32_t>(expected.size()), expected.data()));
    ASSERT_NE(back.H, nullptr);
    EXPECT_TRUE(EqualRgn(back.H, a.H));
    TBytes small(10);
    // Ten bytes can't hold the 64 needed, which is reported as 0.
    EXPECT_EQ(GetRegionData(a.H, 10, small.data()), 0u);
    TOwnedRgn empty(CreateRectRgn(0, 0, 0, 0));
    // An empty region is the 32-byte header alone, with count, size and bounds all zero.
    EXPECT_EQ(RegionData(empty.H), RgnData({32, 1, 0, 0, 0, 0, 0, 0}, {}));
}

TEST(Regions, ExtCreateRegionRefusesDataThatDoesNotHoldTogether) {
    struct TCase {
        const char* what;
        TBytes data;
    };
    // The count of -1 reads as 0xFFFFFFFF: times 16 plus 32 in 32-bit arithmetic it would wrap
    // round to 16 and seem to fit the 48 bytes supplied.
    const TCase cases[] = {
        {"short header", TBytes(31, 0)},
        {"header size", RgnData({40, 1, 0, 0, 0, 0, 0, 0}, {})},
        {"type", RgnData({32, 2, 0, 0, 0, 0, 0, 0}, {})},
        {"count beyond the data", RgnData({32, 1, 2, 32, 0, 0, 1, 1}, {0, 0, 1, 1})},
        {"huge count", RgnData({32, 1, -1, 0, 0, 0, 1, 1}, {0, 0, 1, 1})},
        {"size below the count", RgnData({32, 1, 1, 8, 0, 0, 1, 1}, {0, 0, 1, 1})},
        {"size beyond the data", RgnData({32, 1, 1, 32, 0, 0, 1, 1}, {0, 0, 1, 1})},
        {"inverted rectangle", RgnData({32, 1, 1, 16, 0, 0, 1, 1}, {5, 0, 1, 1})},
        {"out of range", RgnData({32, 1, 1, 16, 0, 0, 1, 1}, {0, 0, 0x7FFFFFFF, 1})},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExtCreateRegion(nullptr, static_cast<uint32_t>(c.data.size()), c.data.data()), nullptr) << c.what;
    // Unordered, overlapping rectangles and a zero size field are accepted.
    const TBytes loose = RgnData({32, 1, 2, 0, 0, 0, 0, 0}, {3, 3, 5, 5, 0, 0, 4, 4});
    TOwnedRgn r(ExtCreateRegion(nullptr, static_cast<uint32_t>(loose.size()), loose.data()));
    ASSERT_NE(r.H, nullptr);
    TRect box;
    EXPECT_EQ(GetRgnBox(r.H, &box), COMPLEXREGION);
    EXPECT_EQ(box, Rect(0, 0, 5, 5));
    int transform = 0;
    // The same bytes were accepted above, so it is the transform that causes the refusal.
    EXPECT_EQ(ExtCreateRegion(&transform, static_cast<uint32_t>(loose.size()), loose.data()), nullptr);
}
