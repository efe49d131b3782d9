#pragma once
// The published tables of a scroll bar's button and thumb, the same in the
// application's configuration and in a scrolling container: a form file
// reads either family alike.
#include "lib/drawing/draw_shape_types.h"

template <class TBuilder>
void PublishScrollBarButtonProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    builder.prop("Images", &T::Images, &T::SetImages);
    builder.prop("SetBGs", &T::SetBGs, &T::SetSetBGs).stored(&T::SetBGsStored);
    builder.prop("SetColBox", &T::SetColBox, &T::SetSetColBox).stored(&T::SharedStored);
    builder.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox).stored(&T::SharedStored);
    builder.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle).stored(&T::SharedStored);
    builder.prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1).stored(&T::SharedStored);
}

template <class TBuilder>
void PublishScrollBarThumbProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    builder.prop("SetBGs", &T::SetBGs, &T::SetSetBGs).stored(&T::SetBGsStored);
    builder.prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle).stored(&T::SharedStored);
    builder.prop("SetColBox", &T::SetColBox, &T::SetSetColBox).stored(&T::SharedStored);
    builder.prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox).stored(&T::SharedStored);
    builder.prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1).stored(&T::SharedStored);
}
