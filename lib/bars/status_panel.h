#pragma once
// One panel of a status bar and the bar's panel collection. A panel shows a
// typed value through its mask (or a package label, or a live value such as
// the clock or a lock key), with an optional caption before it, or a
// progress bar.
#include <memory>

#include "lib/bars/status_panel_progress.h"
#include "lib/drawing/draw_shape_types.h"
#include "lib/drawing/draw_text_types.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/packages/type_info_values.h"
#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/runtime/collections.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/variant.h"

class TBitmap;
class TCanvas;
class TQzCustomStatusBar;
class TQzCustomTimer;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;
class TQzStatusBarPanel;
class TQzStatusBarTexts;
class TReader;
class TWriter;

enum TQzStatusPanelStyle { spsNormal, spsProgressBar };
QZ_ENUM_NAMES(TQzStatusPanelStyle, spsNormal, spsProgressBar)

// The mask of a panel: it reads its data type from the panel, and a new mask
// is parsed for the panel before it is stored, so a bad one changes nothing.
class TQzMaskStatusBar : public TQzMask {
    QZ_OBJECT(TQzMaskStatusBar, TQzMask)
public:
    // The bar owns the mask as a component: its form settles mtaForm.
    TQzMaskStatusBar(TQzStatusBarPanel& panel, TComponent* bar);

    bool IsLoading() const override;
    TQzDataType GetDataType() const override;
    void SetDataType(TQzDataType value) override;
    void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) override;

protected:
    TPersistent* GetOwner() const override;

private:
    TQzStatusBarPanel& FPanel;
};

class TQzStatusBarPanel : public TQzCollectionItem {
    QZ_OBJECT(TQzStatusBarPanel, TQzCollectionItem)
public:
    explicit TQzStatusBarPanel(TCollection* collection);
    ~TQzStatusBarPanel() override;

    // ---- look ----
    TQzStatusBarTexts* Text() const { return FText.get(); }
    void SetText(TQzStatusBarTexts* value);
    bool SyncText() const { return FSyncText; }
    void SetSyncText(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    bool Fixed() const { return FFixed; }
    void SetFixed(bool value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value);
    TQzStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TQzStatusPanelStyle value);
    TQzStatusPanelProgressBar* ProgressBar() const { return FProgressBar.get(); }
    void SetProgressBar(TQzStatusPanelProgressBar* value);

    // ---- value ----
    TQzDataType DataType() const { return FDataType; }
    // Live kinds and progress panels force their own type; blob types raise.
    void SetDataType(TQzDataType value);
    TQzMemoryLabel* ValueId() const { return FValueId.get(); }
    void SetValueId(TQzMemoryLabel* value);
    const Variant& Value() const { return FValue; }
    // A live kind shows its live value whatever is given; a value that does
    // not convert to the data type leaves Null and raises.
    void SetValue(const Variant& value);
    void ClearValue();
    const TQzMultiLine& Caption() const { return FCaption; }
    void SetCaption(const TQzMultiLine& value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    bool CaptionVisible() const { return FCaptionVisible; }
    void SetCaptionVisible(bool value);
    TQzMaskStatusBar* Mask() const { return FMask.get(); }
    void SetMask(TQzMask* value);
    const TQzMultiLine& Hint() const { return FHint; }
    void SetHint(const TQzMultiLine& value) { FHint = value; }
    const String& RefValue() const { return FRefValue; }
    void SetRefValue(const String& value);
    TQzTypeInfo TypeInfo() const { return FTypeInfo; }
    void SetTypeInfo(TQzTypeInfo value);
    const String& DefaultAutoHint() const { return FDefaultAutoHint; }
    void SetDefaultAutoHint(const String& value) { FDefaultAutoHint = value; }

    // ---- what the bar uses ----
    TQzCustomStatusBar* GetStatusBar() const;
    // Visible, and a privilege level of 1 or 2.
    bool IsShown() const;
    TQzStatusBarTexts* EffectiveText() const;
    bool IsHot() const;
    bool IsNull() const;
    // The value as text; '' when it does not convert.
    String GetValueText() const;
    void InvalidatePanel();
    // Rectangle in the bar's client area, set by the bar's layout.
    const TRect& PanelRect() const { return FRect; }
    void SetPanelRect(const TRect& rect) { FRect = rect; }
    TQzAlignment TextAlignment() const { return FTextAlignment; }
    const TQzMaskInfo& MaskInfo() const { return FMaskInfo; }
    // The running timer of a live or animated panel, or nil.
    TQzCustomTimer* Timer() const { return FTimer.get(); }

    // Parses the mask for the data type; a bad mask raises and the parsed
    // mask in force stays.
    void ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer decimals);
    // Fetches the live value again and starts or stops the panel's timer.
    void RestartLiveValue();
    // The value refresh of the bar's UpdateState.
    void RefreshFromPackages();
    void PanelChanged();
    // Stops the clock or the animation.
    void StopTimer();
    // Frees the fill cached for the panel's progress bar.
    void FreeProgressCache();

    // The text a text panel shows: the caption prefix when visible, then the
    // value through the mask (or RefValue in the designer).
    String DisplayText() const;
    // The panel's content inside `rect` (frame and background done).
    void PaintContent(TCanvas& canvas, const TRect& rect);
    // The progress panel inside `rect` (the panel less its frame).
    void PaintProgress(TCanvas& canvas, const TRect& rect);

    void Assign(const TPersistent* source) override;

protected:
    String GetDisplayName() const override;
    void DefineProperties(TFiler& filer) override;

private:
    friend class TQzMaskStatusBar;
    friend class TQzCustomStatusBar;

    bool BarUpdating() const;
    void ApplyMaskOfMask();
    void ValueIdChanged();
    // The ValueId caption as value; one the type cannot take makes the
    // panel a string panel.
    void ShowValueIdCaption();
    void CaptionIdChanged();
    void TakeCaptionId();
    void StartClock();
    void ClockTick();
    // The value as a position: 0 for Null and for what is no integer.
    int ProgressPosition() const;
    void StartAnimation();
    void AnimateTick();
    // The rectangle the progress fill takes inside the panel.
    TRect ProgressRect(const TRect& inner) const;
    bool ShowsRefValue() const;
    void ReadValue(TReader& reader);
    void WriteValue(TWriter& writer);
    bool ValueStored(const TFiler& filer) const;

    std::unique_ptr<TQzStatusBarTexts> FText;
    bool FSyncText = true;
    Integer FWidth = 60;
    std::unique_ptr<TQzMemoryImage> FImage;
    TQzDataType FDataType = dtyString;
    std::unique_ptr<TQzMemoryLabel> FValueId;
    Variant FValue;
    TQzMultiLine FCaption;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    bool FCaptionVisible = false;
    std::unique_ptr<TQzMaskStatusBar> FMask;
    bool FFixed = true;
    TQzBorderStyle FBorderStyle = bos3D;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    TQzMultiLine FHint;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColBox;
    String FRefValue;
    TQzTypeInfo FTypeInfo = timDefault;
    TQzStatusPanelStyle FStyle = spsNormal;
    std::unique_ptr<TQzStatusPanelProgressBar> FProgressBar;
    String FDefaultAutoHint;

    TRect FRect{};
    TQzAlignment FTextAlignment = aliLeft;
    TQzMaskInfo FMaskInfo;
    std::unique_ptr<TBitmap> FProgressCache;
    int FAnimationPosition = 0;
    std::unique_ptr<TQzCustomTimer> FTimer;
};

class TQzStatusBarPanels : public TQzCollection {
    QZ_OBJECT(TQzStatusBarPanels, TQzCollection)
public:
    explicit TQzStatusBarPanels(TQzCustomStatusBar* owner);

    TQzCustomStatusBar* StatusBar() const { return FStatusBar; }
    TQzStatusBarPanel* Items(Integer index) const {
        return static_cast<TQzStatusBarPanel*>(TQzCollection::Items(index));
    }
    TQzStatusBarPanel* Add() { return static_cast<TQzStatusBarPanel*>(TQzCollection::Add()); }
    TCollectionItem* AddItem() override { return Add(); }

    // The panels of another collection, copied one by one.
    void Assign(const TPersistent* source) override;

protected:
    void Update(TCollectionItem* item) override;

private:
    TQzCustomStatusBar* FStatusBar;
};
