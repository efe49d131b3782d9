#pragma once
// TQzBasicLabel: the painting and value core of every text the library shows
// outside an edit. It holds a typed value that it formats through its mask
// (or takes from a strings package or a live kind), paints a background set,
// a shape with its shadow, an image beside the text and text effects, follows
// its parent by AlignHor/AlignVer, obeys a privilege, and lets the mouse pass
// through to what lies below when it has nothing to do with it.
//
// TQzSingleLabel is the class of the caption labels attached to data
// controls; it gives the caption's Text property access to its text group
// and its mask.
#include <functional>
#include <memory>

#include "lib/foundation/graphics/align_info.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/values/data_type.h"
#include "lib/groups/ilabel_text.h"
#include "lib/groups/image_groups.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/variant.h"

class TQzBasicLabel;
class TQzFullShape;
class TQzLabelText;
class TQzMemoryLabel;
class TQzMemoryMessage;
class TQzMemoryText;
class TQzPrivilege;
class TQzSetBackGround;
struct TQzTextOptions;

using TQzLabelNotifyCurrencyFormat = TEvent<void(TObject* Sender, String& CurrencyString, Byte& CurrencyFormat)>;

// The image beside a label's text: shown unless switched off.
class TQzLabelImage : public TQzFullImage {
    QZ_OBJECT(TQzLabelImage, TQzFullImage)
public:
    explicit TQzLabelImage(TObject* owner) : TQzFullImage(owner, true, 16, 16) {}
};

// The mask of a label: it reads its data type from the label, and a new mask
// is parsed for the label before it is stored, so a bad one changes nothing.
class TQzMaskLabel : public TQzMask {
    QZ_OBJECT(TQzMaskLabel, TQzMask)
public:
    explicit TQzMaskLabel(TQzBasicLabel& label);

    bool IsLoading() const override;
    TQzDataType GetDataType() const override;
    void SetDataType(TQzDataType value) override;
    void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) override;

private:
    TQzBasicLabel& FLabel;
};

class TQzBasicLabel : public TCustomLabel {
    QZ_OBJECT(TQzBasicLabel, TCustomLabel)
public:
    explicit TQzBasicLabel(TComponent* owner);
    ~TQzBasicLabel() override;

    // ---- update protocol ----
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // Updating, being read, or owned by a control that is being read: every
    // setter then only stores.
    bool IsUpdating() const;
    // The change hook when one is set, else UpdateState; nothing while updating.
    void RefreshState();

    // ---- the stored wishes and what the privilege makes of them ----
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) override;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool IsEnabledByPrivilege() const;
    bool IsReadOnly() const;
    bool IsVisibleByPrivilege() const;

    // ---- value ----
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value);
    void ClearValue() { SetValue(Null()); }
    TQzDataType DataType() const { return FDataType; }
    void SetDataType(TQzDataType value);
    TQzMaskLabel* Mask() const { return FMask.get(); }
    void SetMask(TQzMask* value);
    TQzTypeInfo TypeInfo() const { return FTypeInfo; }
    void SetTypeInfo(TQzTypeInfo value);
    const String& RefValue() const { return FRefValue; }
    void SetRefValue(const String& value);
    TQzMemoryLabel* ValueId() const { return FValueId.get(); }
    void SetValueId(TQzMemoryLabel* value);
    TQzMemoryMessage* MessageId() const { return FMessageId.get(); }
    void SetMessageId(TQzMemoryMessage* value);
    TQzMemoryText* TextId() const { return FTextId.get(); }
    void SetTextId(TQzMemoryText* value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);

    // ---- look ----
    TQzAlignHor AlignHor() const { return FAlignHor; }
    void SetAlignHor(TQzAlignHor value);
    TQzAlignVer AlignVer() const { return FAlignVer; }
    void SetAlignVer(TQzAlignVer value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) override;
    bool Selected() const { return FSelected; }
    void SetSelected(bool value);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool value);
    Integer MarginLeftRight() const { return FMarginLeftRight; }
    void SetMarginLeftRight(Integer value);
    Integer MarginTopBottom() const { return FMarginTopBottom; }
    void SetMarginTopBottom(Integer value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzFullShape* Shape() const { return FShape.get(); }
    void SetShape(TQzFullShape* value);
    TQzLabelImage* Image() const { return FImage.get(); }
    void SetImage(TQzLabelImage* value);
    TQzLabelText* Text() const { return FText.get(); }
    void SetText(TQzLabelText* value);
    // The mask's first character: '<' left, '%' centred, '>' right.
    TQzAlignment TextAlignment() const { return FTextAlignment; }
    bool Hot() const { return FHot; }

    // ---- what hosts set ----
    bool Focused() const { return FFocused; }
    void SetFocused(bool value);
    bool IsCaptionLabel() const { return FIsCaptionLabel; }
    void SetIsCaptionLabel(bool value) { FIsCaptionLabel = value; }
    bool FocusFrame() const { return FFocusFrame; }
    void SetFocusFrame(bool value) { FFocusFrame = value; }
    bool IgnoreStoredValue() const { return FIgnoreStoredValue; }
    void SetIgnoreStoredValue(bool value) { FIgnoreStoredValue = value; }
    Integer FieldSize() const { return FFieldSize; }
    void SetFieldSize(Integer value) { FFieldSize = value; }
    // Set by the ILabel of a caption label: every change goes there instead.
    void SetChangeHook(std::function<void()> hook) { FChangeHook = std::move(hook); }
    // Set by the ILabel of a caption label: the label's owner may free it
    // first (a form frees its controls in any order).
    void SetFreeHook(std::function<void()> hook) { FFreeHook = std::move(hook); }

    // ---- the pipeline ----
    // Parses the mask for the data type; a bad mask raises and the parsed
    // mask in force stays.
    void ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals);
    // The mask applied again with its own settings (after a locale change).
    void ReapplyMask();
    void RefreshText();
    const TQzMaskInfo& MaskInfo() const { return FMaskInfo; }
    void MeasureText(const String& text, TRect& rect);
    void AdjustBounds(bool invalidate);
    // Moves and resizes also re-measure the label and, for a host, place
    // its caption.
    void SetBounds(int left, int top, int width, int height) override;

    virtual void SubObjectChanged(TObject* sender);
    virtual bool GetDisplayText(String& text) { return false; }
    virtual String GetCaptionText() { return Caption(); }
    virtual void DoCurrencyFormat(String& currencyString, Byte& currencyFormat);
    virtual void ApplyTypeInfo() {}
    virtual void FormatValue(const Variant& value, String& text);
    virtual void UpdateState();

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TQzLabelNotifyCurrencyFormat OnCurrencyFormat;

protected:
    void Paint() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Click() override;
    void ChangeScaleInternal(int m, int d) override;
    bool Designing() const { return ComponentState().Contains(csDesigning); }
    // The mask's settings, as ApplyMask takes them.
    void ApplyMaskOfMask();
    // The first defined package text (label, message, text), converted to
    // the data type; false when none is defined.
    bool PackageValue(Variant& value);
    // Whether the mouse must reach the label (CM_HITTEST).
    virtual bool TakesMouse();
    virtual void BoundsChanged();
    void FollowParent();
    TQzAlignInfo& AlignInfo() { return FAlignInfo; }
    // The value as read from a form file: stored as it is, nothing refreshed.
    void StoreValue(const Variant& value) { FValue = value; }

private:
    friend class TQzMaskLabel;

    void HandleMasterMessage(TMessage& message);
    void MouseEnter();
    void MouseLeave();
    void InvalidateOnParent();
    bool IsHoverStyle() const;

    // The caption's effect and colours, as the steps of painting pass them on.
    struct TCaptionLook {
        TQzFontStyle Style = fosNormal;
        TQzSetColor* TextSet = nullptr;
        TQzSetColor* ShadowSet = nullptr;
        TQzSetColor* AccelSet = nullptr;
        bool DrawEnabled = true;
    };
    // The steps of painting, in their order.
    TCaptionLook SelectCaptionColors();
    void PaintFocusFrame(TCanvas& canvas, TRect& rect);
    bool MeasureLabelImage(TCanvas& canvas, const TRect& rect, bool drawEnabled, TRect& imageRect);
    void PaintLabelBackground(TCanvas& canvas, const TRect& rect, TQzFontStyle style);
    void PaintLabelShape(TCanvas& canvas, const TRect& rect);
    TQzTextOptions LabelCaptionOptions() const;
    void PlaceImageAndCaption(TCanvas& canvas, TRect rect, const TCaptionLook& look, const String& text,
                              const TQzTextOptions& options, bool imageVisible, TRect& imageRect, TRect& textRect);
    void PaintLabelImage(TCanvas& canvas, const TRect& imageRect, bool drawEnabled);
    void PaintValueColors(TCanvas& canvas, const TRect& textRect, TCaptionLook& look);
    void AddDesignCaptionMarks(TQzTextOptions& options);
    void PaintLabelCaption(TCanvas& canvas, const TRect& textRect, const String& text, const TCaptionLook& look,
                           TQzTextOptions options);

    TQzAlignHor FAlignHor = alhLeft;
    TQzAlignVer FAlignVer = alvTop;
    TQzAlignInfo FAlignInfo;
    TQzDataType FDataType = dtyString;
    bool FAutoSize = true;
    TQzAlignment FTextAlignment = aliLeft;
    bool FSelected = false;
    bool FHot = false;
    Integer FMarginLeftRight = 0;
    Integer FMarginTopBottom = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FReadOnly = false;
    bool FFocused = false;
    bool FShadow = false;
    Variant FValue;
    TQzTypeInfo FTypeInfo = timDefault;
    String FRefValue;
    TQzMaskInfo FMaskInfo;
    Integer FUpdateCount = 0;
    bool FPlacing = false;
    bool FIsCaptionLabel = false;
    bool FFocusFrame = false;
    bool FIgnoreStoredValue = false;
    Integer FFieldSize = 0;
    std::function<void()> FChangeHook;
    std::function<void()> FFreeHook;

    // Made in this order, freed in the reverse one.
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzMemoryLabel> FValueId;
    std::unique_ptr<TQzMemoryMessage> FMessageId;
    std::unique_ptr<TQzMemoryText> FTextId;
    std::unique_ptr<TQzLabelText> FText;
    std::unique_ptr<TQzFullShape> FShape;
    std::unique_ptr<TQzLabelImage> FImage;
    std::unique_ptr<TQzMaskLabel> FMask;
    std::unique_ptr<TQzPrivilege> FPrivilege;
};

// The caption label beside a data control.
class TQzSingleLabel : public TQzBasicLabel, public TQzCaptionLabelAccess {
    QZ_OBJECT(TQzSingleLabel, TQzBasicLabel)
public:
    explicit TQzSingleLabel(TComponent* owner) : TQzBasicLabel(owner) {}

    TQzLabelText& LabelText() const override { return *Text(); }
    String MaskText() const override;
    void SetMaskText(const String& value) override;
};
