#pragma once
// TFrCalen: the library's date picker. A resizable skinned dialog that shows
// as many whole months as fit into it, lets the user move by months and
// years, pick a day with the mouse or the keys, type a time of day when the
// caller's format has one, and hands back the chosen date and time. Cancel
// keeps the date it was given.
#include <vector>

#include "lib/dialogs/calendar_grid.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/variant.h"

class TQzBitBtn;
class TQzCForm;
class TQzEdit;
class TQzImageForm;
class TQzLabel;
class TQzPanel;
class TQzSpeedButton;

class TFrCalen : public TForm {
    QZ_OBJECT(TFrCalen, TForm)
public:
    explicit TFrCalen(TComponent* owner);
    ~TFrCalen() override;

    // Null means today. The date part is picked, the time part kept apart.
    void SetDateTime(const Variant& value);
    Variant GetDateTime() const;
    // 0 Monday .. 6 Sunday; the week-number rule 0, 1 or 2.
    void SetFirstDayOfWeek(Integer value);
    void SetWeekOption(Integer value);
    // Shows the dialog modally with a time edit when `format` (the caller's
    // mask text) has time letters; True when it closed with OK.
    bool Execute(const String& format);

    // The month area tiled again for its size; the form snapped to the whole
    // months that fit on the desktop.
    void LayoutMonths();
    void FitToMonths();

    const Variant& SelectedDate() const { return FSelectedDate; }
    const Variant& NavDate() const { return FNavDate; }
    const std::vector<TQzxGridCalen*>& Grids() const { return FGrids; }
    TSize MonthTiling() const { return FTiling; }
    TQzCForm* CForm() const { return FCForm; }
    TQzEdit* EdTime() const { return FEdTime; }
    TQzBitBtn* BtOk() const { return FBtOk; }
    TQzBitBtn* BtCancel() const { return FBtCancel; }
    TQzSpeedButton* SBMonthPrior() const { return FSBMonthPrior; }
    TQzSpeedButton* SBMonthNext() const { return FSBMonthNext; }
    TQzSpeedButton* SBYearPrior() const { return FSBYearPrior; }
    TQzSpeedButton* SBYearNext() const { return FSBYearNext; }
    TQzLabel* LaToday() const { return FLaToday; }
    TQzLabel* LaSelect() const { return FLaSelect; }
    TQzLabel* LabelToday2() const { return FLabelToday2; }

    void SBMonthPriorClick(TObject* sender);
    void SBMonthNextClick(TObject* sender);
    void SBYearPriorClick(TObject* sender);
    void SBYearNextClick(TObject* sender);
    void LaTodayClick(TObject* sender);
    void LaSelectClick(TObject* sender);
    void BtOkClick(TObject* sender);
    // The form's own events, published by these names as the buttons' are.
    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormActivate(TObject* sender);
    void FormResize(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);

protected:
    void WndProc(TMessage& message) override;

private:
    void CreateTopBar(TWinControl* parent);
    void CreateBottomBar(TWinControl* parent);
    void ComputeSizes();
    void ApplyLook();
    void CreateTimeEdit(const String& timeMask);
    void PlaceBars();
    void MonthAreaResized();
    void ClearMonths();
    void RefreshMonths();
    void FocusSelected();
    void SetSelected(const Variant& value);
    void Navigate(Integer months);
    void Choose(TDateTime day);
    void GridEntered(TQzxGridCalen& grid);

    TQzCalendarRules FRules;
    Variant FResultDate;
    Variant FNavDate;
    Variant FSelectedDate;
    Variant FTimeOfDay;
    std::vector<TQzxGridCalen*> FGrids;
    std::vector<TQzxPanelCalen*> FHeaders;
    TSize FTiling{0, 0};
    String FTimeMask;
    bool FResizeGuard = true;
    // Set while the dialog itself focuses the month of the picked day.
    bool FFocusing = false;
    Integer FMonthWidth = 0;
    Integer FGridHeight = 0;
    Integer FHeaderHeight = 0;
    Integer FBottomGap = 0;
    Integer FFontGrowth = 0;

    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzPanel* FQzPanel1 = nullptr;
    TQzPanel* FQzPanel2 = nullptr;
    TQzPanel* FPanelCalens = nullptr;
    TQzSpeedButton* FSBMonthPrior = nullptr;
    TQzSpeedButton* FSBMonthNext = nullptr;
    TQzSpeedButton* FSBYearNext = nullptr;
    TQzSpeedButton* FSBYearPrior = nullptr;
    TQzLabel* FLaToday = nullptr;
    TQzLabel* FLabelToday1 = nullptr;
    TQzLabel* FLaSelect = nullptr;
    TQzLabel* FLabelToday2 = nullptr;
    TQzBitBtn* FBtOk = nullptr;
    TQzBitBtn* FBtCancel = nullptr;
    TQzEdit* FEdTime = nullptr;
};
