/*
 * Keeps the title bar settings of a skinned frame and publishes them with their defaults. The size
 * and visibility setters call Changed when the stored value really differs, while the system menu
 * is a plain reference that is set without it.
 */
#include "lib/panels/image_form_header.h"

#include <algorithm>

#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"

QZ_PUBLISHED(TQzImageFormHeader, TQzCfgCommonWnds) {
    prop("SystemMenu", &T::SystemMenu, &T::SetSystemMenu);
    // The values given to def repeat the member initialisers of the class, so change both
    // together.
    prop("MarginAfterTitle", &T::MarginAfterTitle, &T::SetMarginAfterTitle).def(2);
    prop("TitleHeight", &T::TitleHeight, &T::SetTitleHeight).def(28);
    prop("ButtonsWidth", &T::ButtonsWidth, &T::SetButtonsWidth).def(16);
    prop("ButtonsHeight", &T::ButtonsHeight, &T::SetButtonsHeight).def(16);
    prop("ButtonsSpacing", &T::ButtonsSpacing, &T::SetButtonsSpacing).def(2);
    prop("ButtonsMargin", &T::ButtonsMargin, &T::SetButtonsMargin).def(2);
    prop("Visible", &T::Visible, &T::SetVisible).def(false);
}

TQzImageFormHeader::TQzImageFormHeader(TComponent* owner) : TQzCfgCommonWnds(owner) {}

// The menu is not owned here; the owner is asked to be told when it is freed, and a header without
// an owner asks for nothing.
void TQzImageFormHeader::SetSystemMenu(TPopupMenu* value) {
    FSystemMenu = value;
    // The frame forgets a menu that goes.
    if (value && Owner()) value->FreeNotification(Owner());
}

void TQzImageFormHeader::Store(Integer& field, Integer value) {
    if (value == field) return;
    field = value;
    Changed();
}

// Negative input becomes 0 before the comparison, so -5 on a field that already holds 0 does not
// call Changed.
void TQzImageFormHeader::SetMarginAfterTitle(Integer value) { Store(FMarginAfterTitle, std::max<Integer>(value, 0)); }
void TQzImageFormHeader::SetTitleHeight(Integer value) { Store(FTitleHeight, std::max<Integer>(value, 0)); }
void TQzImageFormHeader::SetButtonsWidth(Integer value) { Store(FButtonsWidth, value); }
void TQzImageFormHeader::SetButtonsHeight(Integer value) { Store(FButtonsHeight, value); }
void TQzImageFormHeader::SetButtonsSpacing(Integer value) { Store(FButtonsSpacing, value); }
void TQzImageFormHeader::SetButtonsMargin(Integer value) { Store(FButtonsMargin, value); }

void TQzImageFormHeader::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}
