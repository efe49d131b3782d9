#pragma once
// TScreen: the program's forms in z-order, the active form and control, the
// desktop, its monitors and resolution, the installed fonts, and the cursor
// shown over all the program's windows. `Screen` is the one instance.
#include <map>
#include <memory>
#include <vector>

#include "platform/classes/component.h"
#include "platform/controls/core/control.h"
#include "platform/rtl/events.h"

class TCustomForm;
class TDataModule;
class TForm;
class TWinControl;
class TStringList;
class TStrings;
struct TMonitorHandle;

// One display of the desktop, as the window system reports it now.
class TScreenMonitor : public TObject {
    QZ_OBJECT(TScreenMonitor, TObject)
public:
    TScreenMonitor(TMonitorHandle* handle, int number) : FHandle(handle), FMonitorNum(number) {}
    TMonitorHandle* Handle() const { return FHandle; }
    // The monitor's place in Screen->Monitors (the primary one is 0).
    int MonitorNum() const { return FMonitorNum; }
    bool Primary() const;
    TRect BoundsRect() const;
    TRect WorkareaRect() const;
    int Left() const { return BoundsRect().Left; }
    int Top() const { return BoundsRect().Top; }
    int Width() const { return BoundsRect().Width(); }
    int Height() const { return BoundsRect().Height(); }

private:
    TMonitorHandle* FHandle;
    int FMonitorNum;
};

// Where MonitorFromPoint, MonitorFromRect and MonitorFromWindow look when
// nothing of the desktop is there.
enum TMonitorDefaultTo { mdNearest, mdNull, mdPrimary };

class TScreen : public TComponent {
    QZ_OBJECT(TScreen, TComponent)
public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    // The forms (TForm and derived) and all custom forms, top of the z-order
    // first: shown top-level forms as their windows lie, each MDI main form
    // followed by its children, then the forms without a window. Raise
    // EListError "List index out of bounds (%d)" for a bad index.
    int FormCount() const;
    TForm* Forms(int index) const;
    int CustomFormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* CustomForms(int index) const;
    // The data modules alive, in the order they were made.
    int DataModuleCount() const { return static_cast<int>(FDataModules.size()); }
    TDataModule* DataModules(int index) const;
    // The form or data module of that name, letter case aside, or null:
    // where form file references such as "Form2.Button1" start.
    TComponent* FindGlobalComponent(const String& name) const;
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }

    // crDefault lets each control show its own cursor; anything else shows
    // over every window of the program (crHourGlass while busy).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    // The window-system cursor of a shape: the stock ones, and those a
    // program adds under its own (positive) numbers. Setting null removes one.
    HCURSOR Cursors(TCursor index) const;
    void SetCursors(TCursor index, HCURSOR cursor);

    // The installed font families, sorted.
    TStrings* Fonts();

    // The primary monitor, the whole desktop around all monitors, and the
    // primary monitor's work area (screen coordinates).
    int Width() const;
    int Height() const;
    int DesktopLeft() const;
    int DesktopTop() const;
    int DesktopWidth() const;
    int DesktopHeight() const;
    TRect DesktopRect() const;
    TRect WorkAreaRect() const;
    int WorkAreaLeft() const { return WorkAreaRect().Left; }
    int WorkAreaTop() const { return WorkAreaRect().Top; }
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    int PixelsPerInch() const;

    // Monitors, primary first. The objects stay valid until the monitors change.
    int MonitorCount() const;
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TScreenMonitor* Monitors(int index) const;
    TScreenMonitor* PrimaryMonitor() const;
    TScreenMonitor* MonitorFromRect(const TRect& rect, TMonitorDefaultTo defaultTo = mdNearest) const;
    TScreenMonitor* MonitorFromWindow(HWND window, TMonitorDefaultTo defaultTo = mdNearest) const;

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

private:
    friend class TCustomForm;
    friend class TDataModule;
    friend class TWinControl;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void AddDataModule(TDataModule* dataModule) { FDataModules.push_back(dataModule); }
    void RemoveDataModule(TDataModule* dataModule);
    void SetActiveForm(TCustomForm* form);
    void SetActiveControl(TCustomForm* form, TWinControl* control);
    void ControlDestroyed(TWinControl* control);
    std::vector<TCustomForm*> FormsInZOrder() const;
    const std::vector<std::unique_ptr<TScreenMonitor>>& CurrentMonitors() const;
    TScreenMonitor* FindMonitor(TMonitorHandle* handle) const;

    // In the order forms were last activated (most recent first).
    std::vector<TCustomForm*> FForms;
    std::vector<TDataModule*> FDataModules;
    TCustomForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCursor FCursor = crDefault;
    std::map<TCursor, HCURSOR> FCursors;
    std::unique_ptr<TStringList> FFonts;
    mutable std::vector<std::unique_ptr<TScreenMonitor>> FMonitors;
};

extern TScreen* Screen;
