#pragma once
// The published properties the memo and the rich edit share, declared from
// each class's QZ_PUBLISHED block in the place its form files write them.
#include "lib/drawing/draw_shape_types.h"

// The caption, the text group, the sets and the frame.
template <class TBuilder>
void PublishTextControlLook(TBuilder& builder) {
    using T = typename TBuilder::T;
    builder.prop("Text", &T::TextGroup, &T::SetTextGroup);
    builder.prop("ILabel", &T::ILabel, &T::SetILabel);
    builder.prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    builder.prop("EditLines", &T::EditLines, &T::SetEditLines).def(0);
    builder.prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    builder.prop("SetBackGroundCorner", &T::SetBackGroundCorner, &T::SetSetBackGroundCorner);
    builder.prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    builder.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    builder.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bos3D);
    builder.prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
}

// The privilege, the requested states and the window's own text settings.
template <class TBuilder>
void PublishTextControlStates(TBuilder& builder) {
    using T = typename TBuilder::T;
    builder.prop("Privilege", &T::Privilege, &T::SetPrivilege);
    builder.prop("Visible", &T::Visible, &T::SetVisible).def(true);
    builder.prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    builder.prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    builder.prop("WantTabs", &T::WantTabs, &T::SetWantTabs).def(false);
    builder.prop("WantReturns", &T::WantReturns, &T::SetWantReturns).def(true);
    builder.prop("HideSelection", &T::HideSelection, &T::SetHideSelection).def(true);
    // Form files carry the text in "Data"; the lines are there for a host to show and edit.
    builder.prop("Lines", &T::Lines, &T::SetLines).stored(false);
}

// The edit cycle's events, then the focus, key and mouse events.
template <class TBuilder>
void PublishTextControlEvents(TBuilder& builder) {
    using T = typename TBuilder::T;
    builder.prop("OnStartEdit", &T::OnStartEdit);
    builder.prop("OnCanModify", &T::OnCanModify);
    builder.prop("OnEnter", &T::OnEnter);
    builder.prop("OnExit", &T::OnExit);
    builder.prop("OnKeyDown", &T::OnKeyDown);
    builder.prop("OnKeyPress", &T::OnKeyPress);
    builder.prop("OnKeyUp", &T::OnKeyUp);
    builder.prop("OnClick", &T::OnClick);
    builder.prop("OnDblClick", &T::OnDblClick);
    builder.prop("OnMouseDown", &T::OnMouseDown);
    builder.prop("OnMouseMove", &T::OnMouseMove);
    builder.prop("OnMouseUp", &T::OnMouseUp);
}
