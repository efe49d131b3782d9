#pragma once
// Components made the way the forms make them: named and owned by the form,
// and a control on any parent inside it.
#include "platform/controls/core/control.h"

class TQzPageControl;
class TQzTabSheet;

// A component that is no control: a data source, a sets group, a package.
template <class T>
T* NewNamed(TComponent* owner, const String& name) {
    auto* component = new T(owner);
    component->SetName(name);
    return component;
}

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
