/*
 * Keeps the one set of partner slots and finds special controls by walking a form's control tree.
 * The form-wide searches share one depth-first walk and pass it a callback that tests each control
 * and ends the walk by returning true. Controls are recognised by casting to the partner
 * interfaces, so a search depends on no concrete control class.
 */
#include "lib/application/form_companion_partners.h"

#include <cstring>
#include <utility>

#include "platform/controls/core/form.h"

namespace {

// Built on the first call with empty slots, so callers do not depend on the initialisation order
// of other globals.
TQzCompanionPartners& InstalledCompanionPartners() {
    static TQzCompanionPartners partners;
    return partners;
}

// Depth first, each control before its children, in control order.
template <class F>
bool VisitControls(const TWinControl* parent, const F& visit) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        if (visit(control)) return true;
        // An embedded form is itself visited but not entered, so its frame, handles and hosts
        // never count as the outer form's.
        if (auto* windowed = As<TWinControl>(control); windowed && !Is<TCustomForm>(windowed))
            if (VisitControls(windowed, visit)) return true;
    }
    return false;
}

}  // namespace

// Replaces the whole set: a slot left empty in the new one drops the function installed before.
void SetCompanionPartners(TQzCompanionPartners partners) { InstalledCompanionPartners() = std::move(partners); }

const TQzCompanionPartners& CompanionPartners() { return InstalledCompanionPartners(); }

TQzFormFrame* FindFormFrame(const TCustomForm* form) {
    TQzFormFrame* found = nullptr;
    if (form)
        VisitControls(form, [&](TControl* control) {
            found = dynamic_cast<TQzFormFrame*>(control);
            return found != nullptr;
        });
    return found;
}

TQzFormMoveHandle* FindMoveHandleAt(const TCustomForm* form, TPoint screenPoint) {
    TQzFormMoveHandle* found = nullptr;
    if (form)
        VisitControls(form, [&](TControl* control) {
            // A handle is never shown at run time: being enabled is what counts.
            auto* handle = dynamic_cast<TQzFormMoveHandle*>(control);
            if (!handle || !control->Enabled()) return false;
            const TPoint origin = control->ClientOrigin();
            const TRect area{origin.X, origin.Y, origin.X + control->Width(), origin.Y + control->Height()};
            // The right and bottom edges lie outside: a handle at X 100 with width 8 covers 100 to
            // 107.
            if (PtInRect(area, screenPoint)) found = handle;
            return found != nullptr;
        });
    return found;
}

bool HasEnabledMoveHandle(const TCustomForm* form, TQzMoveDirection direction) {
    return form && VisitControls(form, [&](TControl* control) {
               auto* handle = dynamic_cast<TQzFormMoveHandle*>(control);
               return handle && control->Enabled() && handle->Direction() == direction;
           });
}

TQzFormHost* FindNextScrollBox(const TCustomForm* form, TQzFormHost* after) {
    TQzFormHost* found = nullptr;
    bool passed = after == nullptr;
    if (form)
        VisitControls(form, [&](TControl* control) {
            auto* host = dynamic_cast<TQzFormHost*>(control);
            if (!host) return false;
            if (passed) {
                found = host;
                return true;
            }
            // With hosts A, B, C and `after` B, A leaves this false, B sets it and C is returned;
            // after C the result is nil.
            passed = host == after;
            return false;
        });
    return found;
}

TQzFormHost* AsFormHost(TControl* control) { return dynamic_cast<TQzFormHost*>(control); }

TQzFormHost* FindParentScrollBox(const TControl* control) {
    // Starts at the parent, so a scroll box never finds itself.
    for (TWinControl* parent = control ? control->Parent() : nullptr; parent; parent = parent->Parent())
        if (auto* host = dynamic_cast<TQzFormHost*>(parent)) return host;
    return nullptr;
}

bool IsOfClassNamed(const TObject* object, const char* className) {
    if (!object) return false;
    for (TClass c = object->ClassType(); c; c = c->Parent)
        if (std::strcmp(c->Name, className) == 0) return true;
    return false;
}
