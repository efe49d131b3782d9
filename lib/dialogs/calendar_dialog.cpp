/*
 * Builds and runs a modal date picker whose middle area is tiled with month grids. FNavDate
 * decides which months show, FSelectedDate is the picked day and FResultDate the accepted one,
 * while the time of day is kept apart in FTimeOfDay. Arrows, labels and keys change the first two
 * and mostly end in RefreshMonths, which dates the grids again and puts the focus on the picked
 * day. LayoutMonths creates the grids for the space there is, and FitToMonths then sizes the form
 * to whole months. A caller sets the date, runs Execute and reads GetDateTime, which sees a new
 * day only after it was accepted.
 */
#include "lib/dialogs/calendar_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lib/application/application.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/label.h"
#include "lib/controls/speed_button.h"
#include "lib/dialogs/calendar_cells.h"
#include "lib/dialogs/dialog_frame.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/placement.h"
#include "lib/foundation/values/variant_utils.h"
#include "lib/groups/config_dialogs.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/panels/custom_panel.h"
#include "lib/panels/image_form.h"
#include "platform/classes/properties.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/messages.h"

// The field names match the component names given in the constructor and in CreateTimeEdit, so a
// change to one needs the other. EdTime stays null until Execute finds time letters in the format.
QZ_PUBLISHED(TFrCalen, TForm) {
    method("FormActivate", &T::FormActivate);
    method("FormCreate", &T::FormCreate);
    method("FormResize", &T::FormResize);
    method("FormKeyDown", &T::FormKeyDown);
    method("SBMonthPriorClick", &T::SBMonthPriorClick);
    method("SBMonthNextClick", &T::SBMonthNextClick);
    method("SBYearNextClick", &T::SBYearNextClick);
    method("SBYearPriorClick", &T::SBYearPriorClick);
    method("LaTodayClick", &T::LaTodayClick);
    method("LaSelectClick", &T::LaSelectClick);
    method("BtOkClick", &T::BtOkClick);
    method("FormDestroy", &T::FormDestroy);
    field("CForm", &T::FCForm);
    field("QzPanel1", &T::FQzPanel1);
    field("SBMonthPrior", &T::FSBMonthPrior);
    field("SBMonthNext", &T::FSBMonthNext);
    field("SBYearNext", &T::FSBYearNext);
    field("SBYearPrior", &T::FSBYearPrior);
    field("QzPanel2", &T::FQzPanel2);
    field("LabelToday2", &T::FLabelToday2);
    field("LaSelect", &T::FLaSelect);
    field("LaToday", &T::FLaToday);
    field("LabelToday1", &T::FLabelToday1);
    field("BtOk", &T::FBtOk);
    field("BtCancel", &T::FBtCancel);
    field("PanelCalens", &T::FPanelCalens);
    field("EdTime", &T::FEdTime);
}

namespace {

// A date before 1899-12-30 still counts its time forward from midnight.
TDateTime CalendarDayOf(TDateTime value) { return std::trunc(value); }
// The fraction of a negative value is negative too, hence the absolute value: -1.25 splits into
// day -1 and time 0.25, six in the morning of 1899-12-29.
TDateTime CalendarTimeOf(TDateTime value) { return std::fabs(value - std::trunc(value)); }

TDateTime CalendarMonthStart(TDateTime date) {
    Word year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    return EncodeDate(year, month, 1);
}

// The Right and Bottom of `bounds` carry the width and height, not edges: {40, 8, 15, 15} is a 15
// by 15 button at (40, 8).
TQzSpeedButton* NewCalendarArrow(TComponent* owner, TWinControl* parent, TRect bounds, TQzShapes shape, bool pointsLeft,
                                 Integer hintLabel) {
    auto* button = new TQzSpeedButton(owner);
    button->BeginUpdate();
    button->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    button->Text()->SetVisible(false);
    button->Shape()->SetShape(shape);
    if (pointsLeft) button->Shape()->SetOrientation(sorLeft);
    button->Repeats()->SetActive(true);
    button->SetShowHint(true);
    button->CaptionId()->SetLabel("System", hintLabel);
    button->SetParent(parent);
    button->EndUpdate();
    return button;
}

// Names a component of the dialog as its form file does: a control whose
// text follows its name while the two are equal keeps its text.
void NameCalendarPart(TComponent* component, const char* name) {
    auto* control = As<TControl>(component);
    if (!control) {
        component->SetName(name);
        return;
    }
    const TControlStyle style = control->ControlStyle();
    TControlStyle quiet = style;
    // Without csSetCaption, SetName leaves the text alone. The scope exit puts the old style back
    // even if SetName throws, for instance on a duplicate name.
    quiet.Exclude(csSetCaption);
    control->SetControlStyle(quiet);
    const TScopeExit restore([&] { control->SetControlStyle(style); });
    control->SetName(name);
}

// Reads `bounds` as NewCalendarArrow does: left, top, width, height.
TQzLabel* NewCalendarLabel(TComponent* owner, TWinControl* parent, TRect bounds, TNotifyEvent click) {
    auto* label = new TQzLabel(owner);
    label->BeginUpdate();
    label->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    label->OnClick = click;
    label->SetParent(parent);
    label->EndUpdate();
    return label;
}

}  // namespace

// The dates start as Null and the time as midnight, so nothing is shown as picked until
// SetDateTime runs. Bars, month area and names must all exist before FormCreate is called near the
// end, because it sizes and styles them.
TFrCalen::TFrCalen(TComponent* owner)
    : TForm(owner), FResultDate(Null()), FNavDate(Null()), FSelectedDate(Null()), FTimeOfDay(VarFromDateTime(0)) {
    SetBounds(315, 168, 220, 231);
    SetCaption("Calendario");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clWindowText);
    // With key preview, FormKeyDown sees a key before the focused grid or time edit does.
    SetKeyPreview(true);
    SetScaled(false);
    SetShowHint(true);
    SetPixelsPerInch(96);
    SetName("FrCalen");
    OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TFrCalen::FormKeyDown);
    OnActivate = TNotifyEvent(this, &TFrCalen::FormActivate);
    OnResize = TNotifyEvent(this, &TFrCalen::FormResize);
    OnDestroy = TNotifyEvent(this, &TFrCalen::FormDestroy);

    const TQzDialogFrame parts = CreateDialogFrame(*this, "Calendario");
    FCForm = parts.CForm;
    FCForm->SetStyle(fmsSizeable);
    FCForm->SetBorderIcons(TBorderIcons{biSystemMenu});
    // Cleared here so that ComputeSizes can set a minimum worked out from the real bar and month
    // sizes.
    FCForm->SetMinWidth(0);
    FCForm->SetMinHeight(0);
    FFrame = parts.Frame;
    CreateTopBar(parts.Panel);
    CreateBottomBar(parts.Panel);
    FPanelCalens = new TQzPanel(this);
    FPanelCalens->SetParent(parts.Panel);
    FPanelCalens->SetBounds(0, 33, 212, 130);
    FPanelCalens->SetBevelOuter(besNone);
    FPanelCalens->SetAlign(alClient);
    FPanelCalens->SetTabOrder(2);
    // The months follow the month area's own size, known only once the form aligned it.
    FPanelCalens->OnResize = [this](TObject*) { MonthAreaResized(); };

    // Named as form files, programs and tests find them (the published
    // fields, FindComponent, driver paths).
    const std::pair<TComponent*, const char*> named[] = {{FCForm, "CForm"},
                                                         {FQzPanel1, "QzPanel1"},
                                                         {FSBMonthPrior, "SBMonthPrior"},
                                                         {FSBMonthNext, "SBMonthNext"},
                                                         {FSBYearNext, "SBYearNext"},
                                                         {FSBYearPrior, "SBYearPrior"},
                                                         {FQzPanel2, "QzPanel2"},
                                                         {FLabelToday2, "LabelToday2"},
                                                         {FLaSelect, "LaSelect"},
                                                         {FLaToday, "LaToday"},
                                                         {FLabelToday1, "LabelToday1"},
                                                         {FBtOk, "BtOk"},
                                                         {FBtCancel, "BtCancel"},
                                                         {FPanelCalens, "PanelCalens"},
                                                         {FFrame, "QzImageForm1"},
                                                         {parts.Panel, "PanelFrame"}};
    for (const auto& [component, name] : named) NameCalendarPart(component, name);

    // Measured before FormCreate, whose ApplyLook may give the labels another font. If both top
    // labels grow from 15 to 19, the bar goes from 33 to 37 and FFontGrowth becomes 4, which
    // LayoutMonths adds to the month headers.
    const Integer plainHeight = FLaToday->Height();
    FormCreate(this);
    FQzPanel1->SetHeight(FLabelToday1->Height() + FQzPanel1->Height() - plainHeight);
    FFontGrowth = FLaToday->Height() - plainHeight;
    PlaceBars();
}

// FormDestroy may already have cleared the months; a second pass then finds both lists empty.
TFrCalen::~TFrCalen() { ClearMonths(); }

void TFrCalen::CreateTopBar(TWinControl* parent) {
    FQzPanel1 = new TQzPanel(this);
    FQzPanel1->SetParent(parent);
    FQzPanel1->SetBounds(0, 0, 212, 33);
    FQzPanel1->SetAlign(alTop);
    FQzPanel1->SetBevelOuter(besNone);
    FQzPanel1->SetTransparent(true);
    // The bar follows the form's width through its alignment, and its children are then placed
    // again by hand.
    FQzPanel1->OnResize = [this](TObject*) { PlaceBars(); };
    FSBMonthPrior = NewCalendarArrow(this, FQzPanel1, TRect{40, 8, 15, 15}, shaTriangle, true, 65);
    FSBMonthNext = NewCalendarArrow(this, FQzPanel1, TRect{156, 8, 15, 15}, shaTriangle, false, 66);
    FSBYearNext = NewCalendarArrow(this, FQzPanel1, TRect{178, 4, 25, 25}, shaArrow, false, 68);
    FSBYearPrior = NewCalendarArrow(this, FQzPanel1, TRect{9, 4, 25, 25}, shaArrow, true, 67);
    FSBMonthPrior->OnClick = TNotifyEvent(this, &TFrCalen::SBMonthPriorClick);
    FSBMonthNext->OnClick = TNotifyEvent(this, &TFrCalen::SBMonthNextClick);
    FSBYearNext->OnClick = TNotifyEvent(this, &TFrCalen::SBYearNextClick);
    FSBYearPrior->OnClick = TNotifyEvent(this, &TFrCalen::SBYearPriorClick);
    // Both top labels share one handler, so the word and the date below it act alike.
    const TNotifyEvent today(this, &TFrCalen::LaTodayClick);
    FLaToday = NewCalendarLabel(this, FQzPanel1, TRect{76, 2, 21, 15}, today);
    FLaToday->SetValue(Variant("Hoy"));
    FLabelToday1 = NewCalendarLabel(this, FQzPanel1, TRect{71, 16, 56, 15}, today);
    FLabelToday1->SetDataType(dtyDateTime);
    // RefreshMonths fills in the current date.
    FLabelToday1->SetValue(Null());
}

void TFrCalen::CreateBottomBar(TWinControl* parent) {
    FQzPanel2 = new TQzPanel(this);
    FQzPanel2->SetParent(parent);
    FQzPanel2->SetBounds(0, 163, 212, 34);
    FQzPanel2->SetAlign(alBottom);
    FQzPanel2->SetBevelOuter(besNone);
    FQzPanel2->SetTransparent(true);
    FQzPanel2->SetTabOrder(1);
    FQzPanel2->OnResize = [this](TObject*) { PlaceBars(); };
    const TNotifyEvent selected(this, &TFrCalen::LaSelectClick);
    FLabelToday2 = NewCalendarLabel(this, FQzPanel2, TRect{66, 16, 56, 15}, selected);
    FLabelToday2->SetDataType(dtyDateTime);
    FLabelToday2->SetValue(Null());
    FLaSelect = NewCalendarLabel(this, FQzPanel2, TRect{60, 1, 67, 15}, selected);
    FLaSelect->SetValue(Variant("Seleccionada"));
    // The room the bar needs beyond one label, 34 - 15 = 19 if the label keeps its given height.
    // Execute adds it to the label's height after styling, so it has to be taken before ApplyLook
    // runs.
    FBottomGap = FQzPanel2->Height() - FLaSelect->Height();

    FBtOk = new TQzBitBtn(this);
    FBtOk->SetParent(FQzPanel2);
    FBtOk->SetBounds(149, 4, 28, 26);
    FBtOk->SetKind(bkiOK);
    FBtOk->SetModalResult(mrOk);
    FBtOk->SetDefault(true);
    FBtOk->SetTabOrder(1);
    // The click handler stores the picked day as the result, while the modal result closes the
    // dialog.
    FBtOk->OnClick = TNotifyEvent(this, &TFrCalen::BtOkClick);
    FBtCancel = new TQzBitBtn(this);
    FBtCancel->SetParent(FQzPanel2);
    FBtCancel->SetBounds(180, 4, 28, 26);
    FBtCancel->SetKind(bkiCancel);
    FBtCancel->SetModalResult(mrCancel);
    FBtCancel->SetCancel(true);
    FBtCancel->SetTabOrder(2);
}

// Works out the size of one month, scaled by the application object when there is one and left as
// it is otherwise. The grid height includes the height of a label, so this needs the top bar to
// exist.
void TFrCalen::ComputeSizes() {
    const TQzCApplication* application = GetCApplication();
    const auto scaled = [application](Integer value) { return application ? application->ScaleSize(value) : value; };
    FMonthWidth = scaled(211);
    FGridHeight = scaled(115 + FLaToday->Height());
    FHeaderHeight = scaled(20);
    // Height less ClientHeight is what the form's border takes, so the minimum leaves room for the
    // border, both bars and one month.
    FCForm->SetMinHeight(Height() + FQzPanel1->Height() + FQzPanel2->Height() + FGridHeight + FHeaderHeight -
                         ClientHeight());
    FCForm->SetMinWidth(Width() + FMonthWidth - ClientWidth());
}

// Copies the configured calendar look to the parts the constructor made. The month headers and
// grids come and go later, so LayoutMonths styles those itself. Without an application object the
// controls keep their defaults.
void TFrCalen::ApplyLook() {
    TQzCApplication* application = GetCApplication();
    if (!application) return;
    TQzCfgCalendar* look = application->CfgCalendar();
    FCForm->SetSetBackGround(look->SetBackGround());
    FFrame->SetSetBackGround(look->SetBackGround());
    for (TQzPanel* panel : {FQzPanel1, FQzPanel2, FPanelCalens}) panel->SetSetBackGround(look->SetBackGround());
    for (TQzSpeedButton* button : {FSBMonthPrior, FSBMonthNext, FSBYearNext, FSBYearPrior}) {
        TQzCfgMainButtons* main = look->MainButtons();
        button->Shape()->SetBorderStyle(main->BorderStyle());
        button->Shape()->Brush()->SetSetBackGround(main->SetBackGround());
        button->Shape()->Pen()->Assign(main->Pen());
        button->SetFlat(main->Flat());
    }
    for (TQzBitBtn* button : {FBtOk, FBtCancel}) button->SetSetBackGround(look->Buttons()->SetBackGround());
    for (TQzLabel* label : {FLaToday, FLabelToday1, FLaSelect, FLabelToday2}) {
        // A different font can change the label's height, which the constructor and Execute make
        // up for by resizing the bars.
        label->Text()->SetSetFont(look->SetFont());
        label->Text()->SetSetColText(look->SetColText());
    }
}

// ---------------------------------------------------------------- values

void TFrCalen::SetDateTime(const Variant& value) {
    // Date() has no time part, so Null ends up as today at midnight.
    const Variant given = VarIsNull(value) ? VarFromDateTime(Date()) : value;
    if (VariantsEqual(given, FResultDate)) return;
    // One moment is split in two: 2.75 becomes day 2, kept in all three date fields, and time
    // 0.75. The selection must be stored before RefreshMonths, which ends by looking for the
    // picked day in the grids.
    const TDateTime moment = VarToDateTime(given);
    const Variant day = VarFromDateTime(CalendarDayOf(moment));
    SetSelected(day);
    FNavDate = day;
    FResultDate = day;
    FTimeOfDay = VarFromDateTime(CalendarTimeOf(moment));
    RefreshMonths();
}

// Joins what SetDateTime split: day 2 and time 0.75 give 2.75, day -1 and time 0.25 give -1.25.
// The result is Null until a date has been set or accepted.
Variant TFrCalen::GetDateTime() const {
    if (VarIsNull(FResultDate)) return Null();
    const TDateTime day = VarToDateTime(FResultDate);
    // An emptied time leaves the picked day alone.
    if (VarIsNull(FTimeOfDay) || VarIsEmpty(FTimeOfDay)) return VarFromDateTime(day);
    const TDateTime time = VarToDateTime(FTimeOfDay);
    // Before 1899-12-30 the time counts forward from midnight all the same.
    return VarFromDateTime(day < 0 ? day - time : day + time);
}

// Another first day moves the dates to other columns, so the refresh redraws the grids and finds
// the picked day's new cell.
void TFrCalen::SetFirstDayOfWeek(Integer value) {
    if (value == FRules.FirstDayOfWeek) return;
    FRules.FirstDayOfWeek = value;
    RefreshMonths();
}

void TFrCalen::SetWeekOption(Integer value) {
    if (value == FRules.WeekRule) return;
    FRules.WeekRule = value;
    RefreshMonths();
}

// FSelectedDate is changed only here after construction, which keeps the bottom label in step with
// it. The grids are not touched: a caller that moves the selection to another month has to refresh
// them too.
void TFrCalen::SetSelected(const Variant& value) {
    if (VariantsEqual(value, FSelectedDate)) return;
    FSelectedDate = value;
    FLabelToday2->SetValue(value);
}

// ---------------------------------------------------------------- showing

bool TFrCalen::Execute(const String& format) {
    // Sets the bar's height from the styled label. This has to come before CreateTimeEdit, which
    // adds the edit's height to it.
    FQzPanel2->SetHeight(FLabelToday2->Height() + FBottomGap);
    FTimeMask = CalendarTimeMask(format);
    if (!FTimeMask.empty()) CreateTimeEdit(FTimeMask);
    FCForm->SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    // The grids must exist before the fit, since FitToMonths returns at once when there are none.
    // Resizes of the month area are still ignored here, as FResizeGuard is cleared only in
    // FormActivate.
    LayoutMonths();
    FitToMonths();
    // The size just fitted replaces the one-month minimum from ComputeSizes.
    FCForm->SetMinWidth(ClientWidth());
    FCForm->SetMinHeight(ClientHeight());
    // The window handle is made first so that UpdateState has a window to work on.
    FFrame->HandleNeeded();
    FFrame->UpdateState();
    return ShowModal() == mrOk;
}

// Adds the time edit below the bottom labels and makes the bar taller for it. From then on a
// non-null FEdTime also tells PlaceBars to use the layout with a time row.
void TFrCalen::CreateTimeEdit(const String& timeMask) {
    FEdTime = new TQzEdit(this);
    NameCalendarPart(FEdTime, "EdTime");
    FEdTime->BeginUpdate();
    FEdTime->SetBounds(0, 34, 80, FEdTime->Height());
    FEdTime->SetDataType(dtyDateTime);
    FEdTime->Mask()->SetText(timeMask);
    FEdTime->CaptionId()->SetLabel("System", 135);
    // The value goes in before OnValidate is attached, so loading it does not run the handler.
    // Later validations write straight to FTimeOfDay, where GetDateTime reads it.
    FEdTime->PutValue(FTimeOfDay);
    FEdTime->OnValidate = [this](TObject*) { FTimeOfDay = FEdTime->Value(); };
    FEdTime->SetParent(FQzPanel2);
    FEdTime->SetTabOrder(0);
    FEdTime->EndUpdate();
    FEdTime->ApplyPackages();
    FQzPanel2->SetHeight(FQzPanel2->Height() + FEdTime->Height() + 4);
    PlaceBars();
}

// The labels and the time edit stay centred, the forward arrows and the
// buttons at the right edge, as the dialog is sized.
void TFrCalen::PlaceBars() {
    // Resize events can arrive while the bars are still being built. BtCancel is the last part
    // created, so once it exists all the others used here do too.
    if (!FBtCancel) return;
    const auto centre = [](TControl* control, Integer width) {
        if (control) control->SetLeft((width - control->Width()) / 2);
    };
    const Integer top = FQzPanel1->ClientWidth(), bottom = FQzPanel2->ClientWidth();
    centre(FLaToday, top);
    centre(FLabelToday1, top);
    centre(FLaSelect, bottom);
    centre(FLabelToday2, bottom);
    // 212 is the bar width the positions were laid out for, and the difference keeps the distance
    // to the right edge: at a width of 423 the arrow goes to 423 - 212 + 156 = 367.
    FSBMonthNext->SetLeft(top - 212 + 156);
    FSBYearNext->SetLeft(top - 212 + 178);
    // A larger calendar font grows the bar: the arrows stay in its middle.
    for (TControl* arrow : {FSBMonthPrior, FSBMonthNext, FSBYearPrior, FSBYearNext})
        arrow->SetTop((FQzPanel1->ClientHeight() - arrow->Height()) / 2);
    // With a time edit the bar is taller and the buttons stay near its top. Without one they are
    // centred: a bar 34 high and a button of 26 give 4.
    const Integer buttonsTop = FEdTime ? 4 : (FQzPanel2->ClientHeight() - FBtOk->Height()) / 2;
    FBtOk->SetBounds(bottom - 212 + 149, buttonsTop, FBtOk->Width(), FBtOk->Height());
    FBtCancel->SetBounds(bottom - 212 + 180, buttonsTop, FBtCancel->Width(), FBtCancel->Height());
    if (FEdTime) {
        centre(FEdTime, bottom);
        FEdTime->SetTop(FQzPanel2->Height() - FEdTime->Height() - 5);
    }
}

// The constructor calls this directly. ComputeSizes comes first, so the grid height is based on
// the label as it is before ApplyLook changes its font.
void TFrCalen::FormCreate(TObject*) {
    ComputeSizes();
    FCForm->CaptionId()->SetLabel("System", 64);
    FLaToday->ValueId()->SetLabel("System", 69);
    FLaSelect->ValueId()->SetLabel("System", 70);
    ApplyLook();
}

void TFrCalen::FormDestroy(TObject*) { ClearMonths(); }

// Finishes the layout once the form is active. Clearing FResizeGuard lets later size changes of
// the month area tile it again; until now MonthAreaResized ignored them. The fit comes last
// because it needs the grids LayoutMonths leaves.
void TFrCalen::FormActivate(TObject*) {
    RefreshMonths();
    FBtOk->Text()->SetVisible(false);
    FBtCancel->Text()->SetVisible(false);
    LayoutMonths();
    FResizeGuard = false;
    FitToMonths();
}

void TFrCalen::FormResize(TObject*) {
    // The form can be resized before its top bar has been created.
    if (FQzPanel1) PlaceBars();
}

void TFrCalen::MonthAreaResized() {
    if (FResizeGuard) return;
    // The flag is held while the months are rebuilt, so a resize caused by that work does not
    // start another rebuild.
    const TCalendarFlagScope guard(FResizeGuard);
    LayoutMonths();
}

void TFrCalen::WndProc(TMessage& message) {
    inherited::WndProc(message);
    // Windows sends this message once, when the user lets go after moving or sizing. During the
    // drag months are only added or removed; the snap to whole months waits until the end, so it
    // does not work against the mouse.
    if (message.Msg == WM_EXITSIZEMOVE) FitToMonths();
}

// ---------------------------------------------------------------- months

void TFrCalen::ClearMonths() {
    // The form must not keep a grid as its active control once that grid is deleted.
    if (std::find(FGrids.begin(), FGrids.end(), ActiveControl()) != FGrids.end()) SetActiveControl(nullptr);
    // Grids go before headers, since each grid was handed its header in LayoutMonths. Emptying the
    // lists afterwards matters because other methods walk them without further checks.
    for (TQzxGridCalen* grid : FGrids) delete grid;
    for (TQzxPanelCalen* header : FHeaders) delete header;
    FGrids.clear();
    FHeaders.clear();
}

void TFrCalen::LayoutMonths() {
    // Nothing can be tiled until ComputeSizes has set the month size and the month area exists.
    if (FMonthWidth <= 0 || !FPanelCalens) return;
    const Integer monthHeight = FGridHeight + FHeaderHeight;
    const TSize tiling =
        CalendarTiling(FPanelCalens->ClientWidth(), FPanelCalens->ClientHeight(), FMonthWidth, monthHeight);
    // While the count stays the same the existing grids are kept, so most steps of a drag cost
    // nothing and leave the focus alone.
    if (tiling.cx == FTiling.cx && tiling.cy == FTiling.cy) return;
    // Counts are rounded, not cut off: with months 211 wide, an area of 530 gives 2.51 and so
    // three columns, which need 633. FitToMonths later widens the form to show them whole.
    ClearMonths();
    TQzCApplication* application = GetCApplication();
    TQzCfgCalendar* look = application ? application->CfgCalendar() : nullptr;
    for (Integer row = 0; row < tiling.cy; ++row) {
        for (Integer column = 0; column < tiling.cx; ++column) {
            // The month area owns headers and grids, but ClearMonths deletes them earlier whenever
            // the tiling changes.
            auto* header = new TQzxPanelCalen(FPanelCalens);
            header->SetBevelOuter(bes3DBottom);
            header->SetBounds(column * FMonthWidth, row * monthHeight, FMonthWidth, FHeaderHeight + FFontGrowth);
            if (look) {
                header->SetSetBackGround(look->SetBackGround());
                for (TQzLabel* label : {header->MonthLabel(), header->YearLabel()}) {
                    label->Text()->SetSetFont(look->SetFont());
                    label->Text()->SetSetColText(look->SetColText());
                }
            }
            header->SetParent(FPanelCalens);
            auto* grid = new TQzxGridCalen(FPanelCalens, FRules, FMonthWidth, FGridHeight);
            grid->SetBounds(column * FMonthWidth, header->Top() + header->Height(), FMonthWidth, FGridHeight);
            grid->SetHeader(header);
            if (look)
                if (TFont* font = look->Calendar()->SetFont()->GetFont()) grid->Font()->Assign(font);
            // Picking only moves the selection, whereas choosing also accepts the day and closes
            // the dialog. Entering a grid by focus may pick its first day, see GridEntered.
            grid->OnPick = [this](TDateTime day) { SetSelected(VarFromDateTime(day)); };
            grid->OnChoose = [this](TDateTime day) { Choose(day); };
            grid->OnEnter = [this, grid](TObject*) { GridEntered(*grid); };
            grid->SetParent(FPanelCalens);
            // Both lists run left to right, then down, and RefreshMonths hands out the months in
            // that order.
            FHeaders.push_back(header);
            FGrids.push_back(grid);
        }
    }
    FTiling = tiling;
    // New grids have no month yet. Before the first SetDateTime there is none to give them.
    if (!VarIsNull(FNavDate)) RefreshMonths();
}

void TFrCalen::RefreshMonths() {
    // Read again at each refresh, so the label follows the clock past midnight.
    FLabelToday1->SetValue(VarFromDateTime(Date()));
    if (VarIsNull(FNavDate)) return;
    const Integer count = static_cast<Integer>(FGrids.size());
    // Each month is counted from the first one. With three grids and 31 March of a common year,
    // the first date is 28 February and the others 28 March and 28 April: the day may shift, but
    // no month is skipped.
    const TDateTime first = CalendarFirstMonth(VarToDateTime(FNavDate), count);
    for (Integer i = 0; i < count; ++i) {
        FGrids[size_t(i)]->SetDate(VarFromDateTime(IncMonth(first, i)));
        FGrids[size_t(i)]->Invalidate();
    }
    FocusSelected();
}

void TFrCalen::FocusSelected() {
    if (VarIsNull(FSelectedDate)) return;
    // Dropping the focus first means that no month stays active when the picked day lies outside
    // the months shown.
    if (std::find(FGrids.begin(), FGrids.end(), ActiveControl()) != FGrids.end()) SetActiveControl(nullptr);
    const TDateTime selected = VarToDateTime(FSelectedDate);
    // Focusing a grid raises its OnEnter; the flag makes GridEntered leave the picked day as it
    // is.
    const TCalendarFlagScope focusing(FFocusing);
    for (TQzxGridCalen* grid : FGrids) {
        // A month that does not hold the picked day yields (-1, -1) and is passed over.
        const TPoint cell = CalendarCellOf(VarToDateTime(grid->Date()), FRules.FirstDayOfWeek, selected);
        if (cell.X < 0) continue;
        // A hidden form cannot take the focus, yet the current cell is still set for when it
        // appears.
        if (Visible() && grid->CanFocus()) grid->SetFocus();
        grid->PlaceCurrent(cell.X, cell.Y);
    }
}

// Sizes the form so that the month area ends at the edge of a whole month, keeping its left and
// top position.
void TFrCalen::FitToMonths() {
    if (FGrids.empty()) return;
    std::vector<Integer> rights, bottoms;
    for (const TQzxGridCalen* grid : FGrids) {
        rights.push_back(grid->Left() + grid->Width());
        bottoms.push_back(grid->Top() + grid->Height());
    }
    // The limit is the desktop less what the form adds around the month area. With a desktop of
    // 1000, 8 around it and months of 211, the limit is 992, the edge 844 and the form 852 wide.
    const Integer right = CalendarFitEdge(rights, DesktopWidth() + FPanelCalens->Width() - Width());
    const Integer bottom = CalendarFitEdge(bottoms, DesktopHeight() + FPanelCalens->Height() - Height());
    SetBounds(Left(), Top(), right + Width() - FPanelCalens->Width(), bottom + Height() - FPanelCalens->Height());
    // Aligns the panels to the new bounds before the focus goes back to the picked day.
    Realign();
    FocusSelected();
}

// ---------------------------------------------------------------- navigation

void TFrCalen::Navigate(Integer months) {
    if (VarIsNull(FNavDate)) return;
    // Only the month of FNavDate matters for the display. Its day can shrink on the way: 31
    // January plus one month is the last day of February, and the next step keeps that day number.
    FNavDate = VarFromDateTime(IncMonth(VarToDateTime(FNavDate), months));
    RefreshMonths();
}

void TFrCalen::SBMonthPriorClick(TObject*) { Navigate(-1); }
void TFrCalen::SBMonthNextClick(TObject*) { Navigate(1); }
// A year is twelve months, so it takes the same path as a single step.
void TFrCalen::SBYearPriorClick(TObject*) { Navigate(-12); }
void TFrCalen::SBYearNextClick(TObject*) { Navigate(12); }

// Shows and picks today, but the result changes only when the user accepts.
void TFrCalen::LaTodayClick(TObject*) {
    FNavDate = VarFromDateTime(Date());
    SetSelected(FNavDate);
    RefreshMonths();
}

// Brings the view back to the picked day after moving away from it; the pick itself stays as it
// was.
void TFrCalen::LaSelectClick(TObject*) {
    if (VarIsNull(FSelectedDate)) return;
    FNavDate = FSelectedDate;
    RefreshMonths();
}

// Cancel has no such handler, so it leaves FResultDate at the day given to SetDateTime.
void TFrCalen::BtOkClick(TObject*) { FResultDate = FSelectedDate; }

// A month the focus reaches by Tab, not by the dialog showing the picked
// day, picks its first day.
void TFrCalen::GridEntered(TQzxGridCalen& grid) {
    // Without the flag test, FocusSelected would replace the picked day by the 1st each time it
    // focused a month.
    if (FFocusing || VarIsNull(grid.Date())) return;
    const TDateTime first = CalendarMonthStart(VarToDateTime(grid.Date()));
    SetSelected(VarFromDateTime(first));
    // The day and the month are the same date here, so the cell is always a real one in the first
    // week.
    const TPoint cell = CalendarCellOf(first, FRules.FirstDayOfWeek, first);
    grid.PlaceCurrent(cell.X, cell.Y);
}

// Does in one step what a pick followed by OK does, and also moves the view to the chosen day.
void TFrCalen::Choose(TDateTime day) {
    FNavDate = VarFromDateTime(day);
    SetSelected(FNavDate);
    FResultDate = FSelectedDate;
    FCForm->CloseForm(mrOk);
}

// Handled keys are set to 0 at the end so that the focused control does not act on them as well.
// Any other key returns early and unchanged, which leaves it to that control.
void TFrCalen::FormKeyDown(TObject*, Word& key, TShiftState shift) {
    switch (key) {
        case VK_RETURN:
            // The OK button's click handler does not run on this path, so the result is stored
            // here.
            FResultDate = FSelectedDate;
            FCForm->CloseForm(mrOk);
            break;
        // A month reached by Tab picks its first day (GridEntered).
        case VK_TAB: SelectNext(ActiveControl(), !shift.Contains(ssShift), true); break;
        // Page keys move by a month, or by a year with Ctrl, through the same Navigate as the
        // arrows.
        case VK_NEXT: Navigate(shift.Contains(ssCtrl) ? 12 : 1); break;
        case VK_PRIOR: Navigate(shift.Contains(ssCtrl) ? -12 : -1); break;
        case VK_HOME: LaTodayClick(this); break;
        case VK_END: LaSelectClick(this); break;
        default: return;
    }
    key = 0;
}
