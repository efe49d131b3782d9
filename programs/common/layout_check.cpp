#include "programs/common/layout_check.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "lib/controls/button.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/pkg_image.h"
#include "lib/panels/custom_scrollbox.h"
#include "lib/panels/move_form.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/scroll_box.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/rtl/files.h"
#include "platform/windows/backend.h"
#include "platform/windows/windows.h"
#include "programs/common/layout_check_parts.h"

namespace {

// Pairs of controls whose designs lay one over the other on purpose: the
// lower one shows only while the upper one is hidden.
struct TIntendedOverlap {
    const char* Lower;
    const char* Upper;
};
constexpr TIntendedOverlap IntendedOverlaps[] = {
    // ControlTour's Start button waits under the page panel until a page is shown.
    {"SBInitial", "PanelMain"},
};

// A picture that fills its parent is the background the other controls stand on.
bool IsBackgroundPicture(const TControl& control) {
    return control.Align() == alClient && dynamic_cast<const TQzPkgImage*>(&control);
}

bool IsIntendedOverlap(const TControl& a, const TControl& b) {
    if (IsBackgroundPicture(a) || IsBackgroundPicture(b)) return true;
    for (const TIntendedOverlap& pair : IntendedOverlaps)
        if ((a.Name() == pair.Lower && b.Name() == pair.Upper) || (a.Name() == pair.Upper && b.Name() == pair.Lower))
            return true;
    return false;
}

// Move handles are invisible markers on a skinned frame, and a bit button's
// paint box draws its shadow and marks just around the button.
bool TakesNoPlace(const TControl& control) {
    return dynamic_cast<const TQzMoveForm*>(&control) || dynamic_cast<const TBitbtnPaintBox*>(&control);
}

// A control beyond a scrolling parent's edge is reached by scrolling.
bool Scrolls(const TWinControl& parent) {
    if (dynamic_cast<const TQzCustomScrollbox*>(&parent)) return true;
    const auto* scrolling = dynamic_cast<const TScrollingWinControl*>(&parent);
    return scrolling &&
           (scrolling->HorzScrollBar()->IsScrollBarVisible() || scrolling->VertScrollBar()->IsScrollBarVisible());
}

TCustomForm* FormOf(const TControl& control) {
    for (TControl* c = control.Parent(); c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

std::vector<TControl*> ShownChildren(const TWinControl& parent) {
    std::vector<TControl*> shown;
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* child = parent.Controls(i);
        if (child->Visible() && child->Width() > 0 && child->Height() > 0) shown.push_back(child);
    }
    return shown;
}

void CollectNames(const TComponent& owner, std::set<String>& names) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        const TComponent* component = owner.Components(i);
        if (!component->Name().empty()) names.insert(component->Name());
        CollectNames(*component, names);
    }
}

// The forms shown inside the form (in scroll boxes and page controls), and the form itself.
void CollectForms(TWinControl& parent, std::vector<TCustomForm*>& forms) {
    for (TControl* child : ShownChildren(parent)) {
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (!windowed) continue;
        if (auto* form = dynamic_cast<TCustomForm*>(windowed)) forms.push_back(form);
        CollectForms(*windowed, forms);
    }
}

void CheckOutside(const TWinControl& parent, const TControl& child, TLayoutFindings& findings) {
    if (Scrolls(parent) || dynamic_cast<const TCustomForm*>(&child)) return;
    const TRect client = parent.ClientRect();
    const TRect bounds = child.BoundsRect();
    if (bounds.Left >= -LayoutSlack && bounds.Top >= -LayoutSlack && bounds.Right <= client.Width() + LayoutSlack &&
        bounds.Bottom <= client.Height() + LayoutSlack)
        return;
    findings.Add(child, "lies outside " + LayoutControlName(parent) + ": it stands at " + LayoutRect(bounds) +
                            " in a client area of " + LayoutSize(client.Width(), client.Height()));
}

void CheckOverlaps(const std::vector<TControl*>& siblings, TLayoutFindings& findings) {
    for (size_t i = 0; i < siblings.size(); ++i) {
        for (size_t j = i + 1; j < siblings.size(); ++j) {
            TControl& lower = *siblings[i];
            TControl& upper = *siblings[j];
            if (ShowsNothing(lower) || ShowsNothing(upper) || IsIntendedOverlap(lower, upper)) continue;
            TRect common;
            if (!IntersectRect(common, lower.BoundsRect(), upper.BoundsRect())) continue;
            if (common.Width() <= LayoutSlack || common.Height() <= LayoutSlack) continue;
            findings.Add(upper, "lies over " + LayoutControlName(lower) + " (" +
                                    LayoutSize(common.Width(), common.Height()) + " pixels in common)");
        }
    }
}

void CheckControls(TWinControl& parent, const std::set<String>& names, TLayoutFindings& findings) {
    std::vector<TControl*> placed;
    for (TControl* child : ShownChildren(parent)) {
        if (TakesNoPlace(*child)) continue;
        placed.push_back(child);
        CheckOutside(parent, *child, findings);
        CheckShownNames(*child, names, findings);
        CheckTextFits(*child, findings);
        CheckButtonFace(*child, findings);
        CheckMarkDrawn(*child, findings);
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) CheckControls(*windowed, names, findings);
    }
    CheckOverlaps(placed, findings);
}

// The picture is named after the form and the forms it shows, so that each
// page a shell embeds keeps its own.
void KeepPicture(TCustomForm& form, const std::vector<TCustomForm*>& forms) {
    const char* output = std::getenv("QZ_TEST_OUTPUT");
    if (!output || !form.HandleAllocated()) return;
    const HWND top = GetAncestor(form.Handle(), GA_ROOT);
    UpdateWindow(top);
    ProcessPendingMessages();
    const HBITMAP buffer = WindowBuffer(top);
    if (!buffer) return;
    String name = form.Name().empty() ? form.ClassName() : form.Name();
    for (const TCustomForm* shown : forms)
        if (shown != &form) name += "-" + (shown->Name().empty() ? shown->ClassName() : shown->Name());
    // A form checked again (another sheet shown) keeps each picture.
    static std::map<String, int> taken;
    const int times = ++taken[name];
    if (times > 1) name += "-" + std::to_string(times);
    // Programs name their forms alike: each keeps its pictures apart.
    const std::filesystem::path folder =
        std::filesystem::path(output) / "layout" / std::filesystem::path(ParamStr(0)).filename();
    std::filesystem::create_directories(folder);
    SaveBitmapAsPng(buffer, (folder / (name + ".png")).string());
}

}  // namespace

void TLayoutFindings::Add(const TControl& control, const String& what) {
    const TCustomForm* form = dynamic_cast<const TCustomForm*>(&control) ? nullptr : FormOf(control);
    FFaults.push_back(TLayoutFault{form ? form->Name() : String(), LayoutControlName(control), what});
}

String LayoutControlName(const TControl& control) {
    if (!control.Name().empty()) return control.Name();
    const TComponent* owner = control.Owner();
    // An attached caption is owned by the control it names.
    const auto* label = dynamic_cast<const TQzBasicLabel*>(&control);
    if (owner && label && label->IsCaptionLabel()) return owner->Name() + ".ILabel";
    return (owner && !owner->Name().empty() ? owner->Name() + "." : String()) + control.ClassName();
}

String LayoutSize(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

String LayoutRect(const TRect& rect) {
    return "(" + std::to_string(rect.Left) + ", " + std::to_string(rect.Top) + ") " +
           LayoutSize(rect.Width(), rect.Height());
}

std::vector<TLayoutFault> CheckLayout(TCustomForm& form) {
    ProcessPendingMessages();
    std::vector<TCustomForm*> forms{&form};
    CollectForms(form, forms);
    std::set<String> names;
    for (const TCustomForm* shown : forms) {
        if (!shown->Name().empty()) names.insert(shown->Name());
        CollectNames(*shown, names);
    }
    KeepPicture(form, forms);
    TLayoutFindings findings;
    CheckControls(form, names, findings);
    return std::move(findings.Faults());
}

String DescribeLayoutFault(const TLayoutFault& fault) { return fault.Form + "/" + fault.Control + ": " + fault.What; }
