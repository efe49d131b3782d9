#pragma once
// An active display whose "System" images hold the check marks a grid's
// check-box cells take by default (28 unchecked, 29 grayed, 30 checked), as
// the packages the programs ship hold them: 14 pixels square, a dark frame
// on white, with a tick or a grey fill. Without them a default check-box
// cell has a mark of no size, which no click can hit.
#include <memory>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "platform/classes/component.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "tests/lib/drawing/appearance_fixture.h"

class TSystemCheckMarks {
public:
    static constexpr int MarkSize = 14;

    TSystemCheckMarks()
        : FDisplay(new TQzPkgDisplay(&FPackages)), FHost(std::make_unique<TDrawingDisplayHost>(FDisplay)) {
        AddMark(30, clBlack);
        AddMark(28, clWhite);
        AddMark(29, clGray);
    }

private:
    void AddMark(Integer id, TColor inside) {
        TBitmap bitmap;
        bitmap.SetSize(MarkSize, MarkSize);
        TCanvas& canvas = *bitmap.Canvas();
        canvas.Brush()->SetColor(clWhite);
        canvas.FillRect(TRect{0, 0, MarkSize, MarkSize});
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetColor(inside);
        canvas.Rectangle(1, 1, MarkSize - 1, MarkSize - 1);
        TMemoryStream stream;
        bitmap.SaveToStream(stream);
        stream.SetPosition(0);
        FDisplay->SystemImages().Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
    }

    TComponent FPackages{nullptr};
    TQzPkgDisplay* FDisplay;
    std::unique_ptr<TDrawingDisplayHost> FHost;
};
