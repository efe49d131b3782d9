#pragma once
// TQzCustomRuler: a measuring ruler along one edge of a page or picture. It
// paints a scale in centimetres, millimetres, inches or pixels at a zoom,
// numbers every fifth tick, may show its unit in a corner square, and
// inverts a hair line the program moves to follow the mouse. Its thickness
// follows its bands. TQzRuler publishes it.
#include <memory>

#include "lib/lists/list_utils.h"
#include "lib/panels/custom_panel.h"
#include "platform/rtl/set.h"

class TQzBasicText;
class TQzSetBackGround;
class TQzSetColor;

enum TQzRulerPosition { rupTop, rupBottom, rupLeft, rupRight };
QZ_ENUM_NAMES(TQzRulerPosition, rupTop, rupBottom, rupLeft, rupRight)
enum TQzRulerOption {
    ruoCornerLeftTop,
    ruoCornerRightBottom,
    ruoPaintCornerLeftTop,
    ruoPaintCornerRightBottom,
    ruoShowUnit
};
QZ_ENUM_NAMES(TQzRulerOption, ruoCornerLeftTop, ruoCornerRightBottom, ruoPaintCornerLeftTop, ruoPaintCornerRightBottom,
              ruoShowUnit)
using TQzRulerOptions = TSet<TQzRulerOption>;
enum TQzHairLineStyle { hlsLine, hlsFill };
QZ_ENUM_NAMES(TQzHairLineStyle, hlsLine, hlsFill)

class TQzCustomRuler : public TQzBasePanelSkin {
    QZ_OBJECT(TQzCustomRuler, TQzBasePanelSkin)
public:
    explicit TQzCustomRuler(TComponent* owner);
    ~TQzCustomRuler() override;

    TQzUnit Units() const { return FUnits; }
    // Offset keeps its length in the new unit.
    void SetUnits(TQzUnit value);
    Integer Zoom() const { return FZoom; }
    // Percent; 0 or less is taken as 100.
    void SetZoom(Integer value);
    // How far the scale is scrolled, as a length in Units: the number at the
    // ruler's zero point.
    double Offset() const { return FOffset; }
    void SetOffset(double value);
    Integer ScaleMargin() const { return FScaleMargin; }
    void SetScaleMargin(Integer value);
    TQzRulerPosition Position() const { return FPosition; }
    void SetPosition(TQzRulerPosition value);
    Integer TopZoneHeight() const { return FTopZoneHeight; }
    void SetTopZoneHeight(Integer value);
    Integer TickZoneHeight() const { return FTickZoneHeight; }
    void SetTickZoneHeight(Integer value);
    Integer TickZoneMarginBottom() const { return FTickZoneMarginBottom; }
    void SetTickZoneMarginBottom(Integer value);
    TQzSetBackGround* ScaleBackGround() const { return FScaleBackGround.get(); }
    void SetScaleBackGround(TQzSetBackGround* value);
    TQzSetColor* TickColor() const { return FTickColor.get(); }
    void SetTickColor(TQzSetColor* value);
    TQzSetColor* TickScaleColor() const { return FTickScaleColor.get(); }
    void SetTickScaleColor(TQzSetColor* value);
    TQzBasicText* Text() const { return FText.get(); }
    void SetText(TQzBasicText* value);
    TQzRulerOptions Options() const { return FOptions; }
    void SetOptions(TQzRulerOptions value);
    bool HairLine() const { return FHairLine; }
    void SetHairLine(bool value);
    Integer HairLinePos() const { return FHairLinePos; }
    // Inverts the line away and at its new place; no repaint.
    void SetHairLinePos(Integer value);
    TQzHairLineStyle HairLineStyle() const { return FHairLineStyle; }
    void SetHairLineStyle(TQzHairLineStyle value);

    // The distance in Units at the zoom; whole pixels for ruuPixel.
    Extended PixelsToUnits(Integer pixels) const;
    Integer LabelZoneHeight() const { return FLabelZoneHeight; }
    // Pixels between minor ticks.
    Extended TickStep() const;
    // "System" label of the unit's name.
    String GetUnitCaption() const;
    bool Vertical() const { return FPosition == rupLeft || FPosition == rupRight; }

    void UpdateState() override;

protected:
    void AdjustLayout() override;
    void Paint() override;

private:
    class TPainter;
    friend class TPainter;

    // The bands' thickness across the ruler, from the text font.
    void AutoSize();
    // Offset in pixels at the zoom.
    Extended OffsetPixels() const;
    void DrawHairLine();

    TQzUnit FUnits = ruuCentimeter;
    Integer FZoom = 100;
    double FOffset = 0;
    Integer FScaleMargin = 0;
    TQzRulerPosition FPosition = rupTop;
    Integer FTopZoneHeight = 10;
    Integer FTickZoneHeight = 7;
    Integer FTickZoneMarginBottom = 0;
    std::unique_ptr<TQzSetBackGround> FScaleBackGround;
    std::unique_ptr<TQzSetColor> FTickColor;
    std::unique_ptr<TQzSetColor> FTickScaleColor;
    std::unique_ptr<TQzBasicText> FText;
    TQzRulerOptions FOptions;
    bool FHairLine = false;
    Integer FHairLinePos = -1;
    TQzHairLineStyle FHairLineStyle = hlsLine;
    Integer FLabelZoneHeight = 1;
    bool FSizing = false;
};

class TQzRuler : public TQzCustomRuler {
    QZ_OBJECT(TQzRuler, TQzCustomRuler)
public:
    explicit TQzRuler(TComponent* owner) : TQzCustomRuler(owner) {}
};
