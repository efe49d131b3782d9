/*
 * Holds the values behind a column's progress bar and tells the owner through OnChange when they
 * move. Plain values go through Store, which drops a repeated value and otherwise writes and
 * notifies. The sets are objects of their own, made in the constructor, whose setters copy into
 * them and whose own handlers lead to the same Changed.
 */
#pragma once
// The settings of a column's progress-bar cells: the value range, whether
// the percentage shows, the sets and frames of the bar. Every change reports
// once to the owning column, an Assign of many values too.
#include <functional>
#include <memory>

#include "lib/foundation/graphics/bevel_style.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/persistent.h"

class TQzGridInpProgressBar : public TPersistent {
    QZ_OBJECT(TQzGridInpProgressBar, TPersistent)
public:
    TQzGridInpProgressBar();
    ~TQzGridInpProgressBar() override;

    Integer MinValue() const { return FMinValue; }
    // The bounds are not checked against each other, so they can be set in either order. While the
    // maximum is not above the minimum, ProgressBarFill returns 0.
    void SetMinValue(Integer value) { Store(FMinValue, value); }
    Integer MaxValue() const { return FMaxValue; }
    void SetMaxValue(Integer value) { Store(FMaxValue, value); }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value) { Store(FShowText, value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    // Copies the contents into the owned set instead of taking over the pointer, so a pointer got
    // from the getter stays valid and the caller keeps what it passed.
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzSetBackGround* SetBGProgress() const { return FSetBGProgress.get(); }
    void SetSetBGProgress(TQzSetBackGround* value) { FSetBGProgress->Assign(value); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }
    TQzBevelStyle BevelInner() const { return FBevelInner; }
    void SetBevelInner(TQzBevelStyle value) { Store(FBevelInner, value); }
    TQzBevelStyle BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TQzBevelStyle value) { Store(FBevelOuter, value); }
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value) { Store(FBorderWidth, value); }
    Integer ExternalMargin() const { return FExternalMargin; }
    void SetExternalMargin(Integer value) { Store(FExternalMargin, value); }
    Integer InternalMargin() const { return FInternalMargin; }
    void SetInternalMargin(Integer value) { Store(FInternalMargin, value); }
    // The column's total footer draws a bar too.
    bool DrawFooter() const { return FDrawFooter; }
    void SetDrawFooter(bool value) { Store(FDrawFooter, value); }

    void Assign(const TPersistent* source) override;

    // The owner's notification, fired after every change.
    std::function<void()> OnChange;

private:
    // The field is written before the notification, so a handler that reads the settings back sees
    // the new value. Setting 100 over 100 returns early and causes no repaint or other work in the
    // owner. Both arguments must have the same type for T to be deduced.
    template <class T>
    void Store(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    // An empty handler is normal: it is so until the owner sets one, and during Assign.
    void Changed() const {
        if (OnChange) OnChange();
    }

    Integer FMinValue = 0;
    Integer FMaxValue = 100;
    bool FShowText = true;
    // Filled by the constructor and not replaced afterwards; the setters use them without a null
    // check.
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBGProgress;
    std::unique_ptr<TQzSetColor> FSetColBox;
    TQzBevelStyle FBevelInner = besNone;
    TQzBevelStyle FBevelOuter = besSingle;
    Integer FBorderWidth = 0;
    Integer FExternalMargin = 0;
    Integer FInternalMargin = 0;
    bool FDrawFooter = false;
};
