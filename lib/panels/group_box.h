#pragma once
// TQzCustomGroupBox: a panel with a framed border and a title on any of its
// four sides, in twelve places; TQzGroupBox publishes it.
#include <memory>

#include "lib/groups/control_text_groups.h"
#include "lib/panels/single_panel.h"

class TQzBoxText;
class TQzPen;

enum TQzTextBoxBorderStyle { bbsNone, bbsSingle, bbs3DTop, bbs3DBottom, bbs3DDoubleTop, bbs3DDoubleBottom };
QZ_ENUM_NAMES(TQzTextBoxBorderStyle, bbsNone, bbsSingle, bbs3DTop, bbs3DBottom, bbs3DDoubleTop, bbs3DDoubleBottom)

// Where a title of w x h lies in a box of width x height, and what the frame
// and the title leave inside for the children.
TPoint GroupBoxTitlePlace(TQzTextBoxLayout layout, int width, int height, int w, int h);
// The frame's width for a border style, with a visible pen's width added.
int GroupBoxFrameWidth(TQzTextBoxBorderStyle style, bool penVisible, int penWidth);
void GroupBoxInnerRect(TRect& rect, TQzTextBoxLayout layout, bool hasTitle, int w, int h, int frame,
                       int marginLeftRight, int marginTopBottom);

class TQzCustomGroupBox : public TQzSinglePanel {
    QZ_OBJECT(TQzCustomGroupBox, TQzSinglePanel)
public:
    explicit TQzCustomGroupBox(TComponent* owner);
    ~TQzCustomGroupBox() override;

    TQzTextBoxBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzTextBoxBorderStyle value);
    TQzBoxText* Title() const { return FTitle.get(); }
    void SetTitle(TQzBoxText* value);
    TQzPen* Pen() const { return FPen.get(); }
    void SetPen(TQzPen* value);

    // The title text's rectangle in the box's coordinates.
    void GetTitleRect(TRect& rect);
    void UpdateState() override;
    void SetName(const String& value) override;

protected:
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void PaintBackground(TCanvas& canvas) override;
    void AdjustInnerRect(TRect& rect) override;

private:
    int TitleAngle() const;
    void InvalidateTitle();

    // The title's place, effect and colours, as the steps of painting pass them on.
    struct TTitleLook {
        bool HasTitle = false;
        TRect Rect{};
        TQzFontStyle FontStyle = fosNormal;
        TQzSetColor* TextSet = nullptr;
        TQzSetColor* ShadowSet = nullptr;
        TQzSetColor* AccelSet = nullptr;
        bool Enabled = true;
    };
    // The steps of painting, in their order.
    TTitleLook SelectTitleLook();
    void PaintBoxBackground(TCanvas& canvas, const TRect& frame);
    void PaintBoxBorder(TCanvas& canvas, const TRect& frame, const TTitleLook& look);
    void PaintBorderStyle(TCanvas& canvas, TRect frame, bool hasTitle);
    void PaintBoxTitle(TCanvas& canvas, const TTitleLook& look);

    TQzTextBoxBorderStyle FBorderStyle = bbs3DBottom;
    std::unique_ptr<TQzBoxText> FTitle;
    std::unique_ptr<TQzPen> FPen;
};

class TQzGroupBox : public TQzCustomGroupBox {
    QZ_OBJECT(TQzGroupBox, TQzCustomGroupBox)
public:
    explicit TQzGroupBox(TComponent* owner) : TQzCustomGroupBox(owner) {}
};
