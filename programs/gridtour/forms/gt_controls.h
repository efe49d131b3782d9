#pragma once
// Controls placed the way the module forms place them: named, owned by the
// form, on any parent inside it.
#include "platform/controls/core/control.h"

class TQzPageControl;
class TQzTabSheet;

template <class T>
T* PlaceOn(TWinControl* parent, TComponent* owner, const String& name, TRect bounds) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBoundsRect(bounds);
    return control;
}

// A page `id` of `pages`, its tab's value the id and its text `caption`.
TQzTabSheet* NewGtPage(TComponent* owner, TQzPageControl* pages, Integer id, const String& caption);
