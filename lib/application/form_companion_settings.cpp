// The companion's settings store: named values of a variables package under
// a key made from the form's identity, the form's placement in "__Info__",
// and the settings of its controls.
#include <algorithm>
#include <cctype>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/application/form_companion_partners.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/string_list.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/text.h"

namespace {

constexpr const char* InfoName = "__Info__";
constexpr size_t InfoCount = 10;

// Master code 23 or 24 to every control of the form, each before its
// children, the controls of the forms embedded in it too.
void SendToControls(TWinControl* parent, Integer code, TQzCForm* companion) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        SendMasterMessage(control, code, reinterpret_cast<LPARAM>(companion));
        if (auto* windowed = As<TWinControl>(control)) SendToControls(windowed, code, companion);
    }
}

// The ten integers of "__Info__"; empty when the text is not exactly ten
// numbers, as a damaged or foreign value is treated like none.
std::vector<Integer> ParseInfo(const String& text) {
    TStringList values;
    values.SetCommaText(text);
    if (static_cast<size_t>(values.Count()) != InfoCount) return {};
    std::vector<Integer> numbers;
    for (int i = 0; i < values.Count(); ++i) {
        Integer value = 0;
        if (!TryStrToInt(Trim(values[i]), value)) return {};
        numbers.push_back(value);
    }
    return numbers;
}

bool KeepsDesignedSize(TQzFormStyle style) {
    switch (style) {
        case fmsNone:
        case fmsNoBorder:
        case fmsSizeable:
        case fmsMDIForm:
        case fmsMDIChildSize:
        case fmsSizeToolWin:
        case fmsNoBorderMax: return false;
        default: return true;
    }
}

// Whether a user can reach the form: some of its top edge lies on the work
// area of a monitor.
bool ReachableOnAMonitor(const TCustomForm* form) {
    const TRect top{form->Left(), form->Top(), form->Left() + form->Width(), form->Top() + 20};
    for (int i = 0; i < Screen->MonitorCount(); ++i) {
        TRect shared;
        if (IntersectRect(shared, top, Screen->Monitors(i)->WorkareaRect()) && shared.Width() >= 20) return true;
    }
    return false;
}

// A stored placement is the user's, from another screen, or from a run
// that went wrong: the form keeps to the work area of the monitor it is
// nearest, no larger than that area, so that its caption and its edges
// stay in reach.
void KeepWithinWorkArea(TCustomForm* form) {
    const TScreenMonitor* monitor = Screen->MonitorFromRect(form->BoundsRect(), mdNearest);
    if (!monitor) return;
    const TRect area = monitor->WorkareaRect();
    const Integer width = std::min(form->Width(), area.Width()), height = std::min(form->Height(), area.Height());
    const Integer left = std::clamp(form->Left(), area.Left, area.Right - width);
    const Integer top = std::clamp(form->Top(), area.Top, area.Bottom - height);
    if (left != form->Left() || top != form->Top() || width != form->Width() || height != form->Height())
        form->SetBounds(left, top, width, height);
}

// A child's place is in its main form's client, not on a monitor: one
// stored above or left of the client comes back at its edge, its caption in
// reach.
void KeepCornerInClient(TCustomForm* child) {
    const Integer left = std::max(0, child->Left()), top = std::max(0, child->Top());
    if (left != child->Left() || top != child->Top()) child->SetBounds(left, top, child->Width(), child->Height());
}

}  // namespace

String TQzCForm::FormKey() const {
    String key = FForm ? FForm->Name() : FIdentName;
    if (!FIdentName.empty()) key = FIdentName;
    if (FIdentInt > 0) {
        // Only a number the name already carries is replaced: a name such as
        // Fr_Orders keeps its own underscore.
        const size_t underscore = key.find_last_of('_');
        if (underscore != String::npos && underscore + 1 < key.size() &&
            std::all_of(key.begin() + underscore + 1, key.end(), [](char c) { return std::isdigit(Byte(c)); }))
            key.erase(underscore);
        key += "_" + IntToStr(FIdentInt);
    }
    return key;
}

String TQzCForm::KeyPath(bool shared) const {
    String path = FormKey();
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '\\';
    if (!shared) path += FModal ? "__Modal__/" : "__Show__/";
    return path;
}

bool TQzCForm::ReadBoolean(bool shared, const String& name, bool defaultValue) const {
    return GetPkgVarBool(FPkgVars, KeyPath(shared) + name, defaultValue);
}

Integer TQzCForm::ReadInteger(bool shared, const String& name, Integer defaultValue) const {
    return GetPkgVarInteger(FPkgVars, KeyPath(shared) + name, defaultValue);
}

String TQzCForm::ReadString(bool shared, const String& name, const String& defaultValue) const {
    return GetPkgVarString(FPkgVars, KeyPath(shared) + name, defaultValue);
}

void TQzCForm::WriteBoolean(bool shared, const String& name, bool value) const {
    SetPkgVarBool(FPkgVars, KeyPath(shared) + name, value);
}

void TQzCForm::WriteInteger(bool shared, const String& name, Integer value) const {
    SetPkgVarInteger(FPkgVars, KeyPath(shared) + name, value);
}

void TQzCForm::WriteString(bool shared, const String& name, const String& value) const {
    SetPkgVarString(FPkgVars, KeyPath(shared) + name, value);
}

void TQzCForm::SaveSettings() {
    if (FRegisterOptions != reoNone && FForm) {
        if (!AsFormHost(FForm->Parent())) {
            const Integer values[InfoCount] = {FNormalPlacement.Left,
                                               FNormalPlacement.Top,
                                               FNormalPlacement.ClientWidth,
                                               FNormalPlacement.ClientHeight,
                                               FWindowState,
                                               FMinWidth,
                                               FMinHeight,
                                               FMaxWidth,
                                               FMaxHeight,
                                               FForm->PixelsPerInch()};
            String info;
            for (const Integer value : values) info += (info.empty() ? "" : ",") + IntToStr(value);
            WriteString(false, InfoName, info);
        }
        SendToControls(FForm, mmcSaveSettings, this);
    }
    if (OnSaveRegistry) OnSaveRegistry(this);
}

void TQzCForm::RestoreSettings() {
    if (!FForm) return;
    if (FRegisterOptions == reoNone) {
        NotifyChildrenResize(FForm);
        return;
    }
    if (!AsFormHost(FForm->Parent())) {
        const std::vector<Integer> info = ParseInfo(ReadString(false, InfoName, ""));
        if (info.size() == InfoCount) {
            if (FRegisterOptions == reoAll) {
                FForm->SetLeft(info[0]);
                FForm->SetTop(info[1]);
            }
            if (!KeepsDesignedSize(FStyle)) {
                const TQzCApplication* application = GetCApplication();
                const Integer savedPixels = info[9] > 0 ? info[9] : FForm->PixelsPerInch();
                auto scaled = [&](Integer value) {
                    return application && FForm->Scaled() ? application->ScaleSizeFrom(value, savedPixels) : value;
                };
                // A size no screen could show is a damaged value: the designed one stays.
                const TRect desktop = DesktopRect();
                const Integer width = scaled(info[2]), height = scaled(info[3]);
                if (width > 0 && width <= desktop.Width()) FForm->SetClientWidth(width);
                if (height > 0 && height <= desktop.Height()) FForm->SetClientHeight(height);
            }
            if (FCenterOptions != ceoNone && FRegisterOptions == reoAllNoPos) CenterForm(FForm, FCenterOptions);
            if (FForm->FormStyle() == fsMDIChild) {
                KeepCornerInClient(FForm);
            } else {
                if (!ReachableOnAMonitor(FForm))
                    CenterForm(FForm, FCenterOptions != ceoNone ? FCenterOptions : ceoScreen);
                KeepWithinWorkArea(FForm);
            }
            if (FForm->WindowState() == wsNormal && info[4] >= wsNormal && info[4] <= wsMaximized)
                FForm->SetWindowState(static_cast<TWindowState>(info[4]));
        } else {
            if (FCenterOptions != ceoNone) CenterForm(FForm, FCenterOptions);
            if (Application && FForm == Application->MainForm() && FInitState == wsMinimized) Application->Minimize();
            else if (FForm->WindowState() == wsNormal) FForm->SetWindowState(FInitState);
        }
    }
    NotifyChildrenResize(FForm);
    SendToControls(FForm, mmcRestoreSettings, this);
    if (OnLoadRegistry) OnLoadRegistry(this);
}

void TQzCForm::SaveVarsPackagesOfForm() {
    const TQzCApplication* application = GetCApplication();
    const std::vector<TQzPkgVars*> packages = VarsPackages();
    for (TQzPkgVars* package : packages) {
        const bool applicationOwn =
            application && package == application->PkgVars() && application->OwnerForm() == FForm;
        if (package->Owner() != FForm && !applicationOwn) continue;
        // Open forms write their placement first, so that it reaches the file;
        // a form never shown has nothing of its own to write.
        for (TQzCForm* other : std::vector<TQzCForm*>(*CompanionList()))
            if (other != this && other->Form() != FForm && other->Shown() &&
                FindVarsPackage(other->PkgVars()) == package)
                other->SaveSettings();
        // A file that cannot be written (a read-only folder, a full disk) is
        // told, and the form still goes, as do the other packages' files.
        try {
            package->SaveFile();
        } catch (...) {
            if (Application) Application->HandleException(FForm);
        }
    }
}
