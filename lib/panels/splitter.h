#pragma once
// TQzSplitter: a bar aligned to one side of its parent that resizes the
// neighbour aligned to the same side when dragged, within minimum sizes for
// that neighbour and for the parent's client-aligned control. In the
// advanced style a knob collapses the neighbour to its minimum and restores
// it with one click. The position, the collapsed state and the position
// before collapsing are kept in the form companion's settings store.
#include <memory>

#include "platform/classes/type_names.h"
#include "platform/controls/core/graphic_control.h"

class TCustomForm;
class TQzCForm;
class TQzLinkEvt;
class TQzMemoryLabel;
class TQzSetBackGround;
class TQzSetColor;
class TWinControl;

enum TQzxSplitterStyle { sstNormal, sstAdvanced };
QZ_ENUM_NAMES(TQzxSplitterStyle, sstNormal, sstAdvanced)

class TQzCustomSplitter : public TGraphicControl {
    QZ_OBJECT(TQzCustomSplitter, TGraphicControl)
public:
    explicit TQzCustomSplitter(TComponent* owner);
    ~TQzCustomSplitter() override;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    Integer MinSizeMain() const { return FMinSizeMain; }
    void SetMinSizeMain(Integer value);
    Integer MinSizeSlave() const { return FMinSizeSlave; }
    void SetMinSizeSlave(Integer value);
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    TQzxSplitterStyle Style() const { return FStyle; }
    void SetStyle(TQzxSplitterStyle value);
    bool Minimized() const { return FMinimized; }
    TQzSetColor* SetColKnob() const { return FSetColKnob.get(); }
    void SetSetColKnob(TQzSetColor* value);
    TQzSetColor* SetColKnobOver() const { return FSetColKnobOver.get(); }
    void SetSetColKnobOver(TQzSetColor* value);
    TQzSetColor* SetColKnobFlat() const { return FSetColKnobFlat.get(); }
    void SetSetColKnobFlat(TQzSetColor* value);
    TQzSetBackGround* SetBGKnob() const { return FSetBGKnob.get(); }
    void SetSetBGKnob(TQzSetBackGround* value);
    TQzSetBackGround* SetBGKnobOver() const { return FSetBGKnobOver.get(); }
    void SetSetBGKnobOver(TQzSetBackGround* value);

    // The neighbour's height (horizontal bars) or width (vertical bars); 0
    // without a neighbour. Writing keeps the neighbour's outer edge.
    Integer Position() const;
    void SetPosition(Integer value);

    // The neighbour: the first control of the parent with the splitter's
    // Align that touches it; nil when none.
    TControl* FindControl() const;
    TControl* FindClientControl() const;
    // The smallest size the client control may keep along the bar's axis.
    Integer ClientMinSize(TControl* client) const;
    void GetKnobRect(TRect& rect) const;

    // The state of a drag: the neighbour while one runs, nil otherwise.
    TControl* ControlledControl() const { return FControl; }
    bool LineVisible() const { return FLineVisible; }
    bool Hot() const { return FHot; }
    Integer OldPosition() const { return FOldPos; }

    // Hint from CaptionId when defined, then a repaint.
    virtual void UpdateState();

    TNotifyEvent OnStartMove;
    TNotifyEvent OnMoved;
    TNotifyEvent OnLoadRegistry;

protected:
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Horizontal() const { return FAlign == alTop || FAlign == alBottom; }
    void Refresh();
    void CalcSplitSize(int x, int y);
    void AllocateLineDC();
    void ReleaseLineDC();
    void DrawLine();
    void StopSizing();
    void FocusKeyDown(TObject* sender, Word& key, TShiftState shift);
    void SetHot(bool value);
    void PaintKnob(const TRect& bar);
    void SaveSettings(TQzCForm* companion);
    void RestoreSettings(TQzCForm* companion);

    TCustomForm* FParentForm = nullptr;
    std::unique_ptr<TQzLinkEvt> FLink;
    HDC FLineDC = nullptr;
    int FDownX = 0;
    int FDownY = 0;
    int FSplit = 0;
    TAlign FAlign = alLeft;
    Integer FMinSizeMain = 30;
    Integer FMinSizeSlave = 30;
    Integer FMaxSize = 0;
    TControl* FControl = nullptr;
    Integer FNewSize = 0;
    TWinControl* FActiveControl = nullptr;
    bool FBeveled = true;
    bool FLineVisible = false;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    TQzxSplitterStyle FStyle = sstNormal;
    Integer FOldPos = 0;
    bool FMinimized = false;
    bool FHot = false;
    // Knob geometry: dot count, dot size, dot spacing, arrow size in use,
    // configured arrow size, gap between arrows and dots.
    int FDots = 8;
    int FDotSize = 3;
    int FDotSpacing = 3;
    mutable int FArrowSize = 5;
    int FArrowSizeConfigured = 3;
    int FArrowGap = 6;
    TCursor FSavedCursor = crDefault;
    std::unique_ptr<TQzSetColor> FSetColKnob;
    std::unique_ptr<TQzSetColor> FSetColKnobOver;
    std::unique_ptr<TQzSetColor> FSetColKnobFlat;
    std::unique_ptr<TQzSetBackGround> FSetBGKnob;
    std::unique_ptr<TQzSetBackGround> FSetBGKnobOver;
    TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)> FOldKeyDown;
};

class TQzSplitter : public TQzCustomSplitter {
    QZ_OBJECT(TQzSplitter, TQzCustomSplitter)
public:
    explicit TQzSplitter(TComponent* owner) : TQzCustomSplitter(owner) {}
};
