/*
 * Registers the published properties of the grid's in-place editor settings and carries their
 * copying and change notices. Groups with nested objects take OnChange out while they copy and
 * report once at the end. Groups shared by the grid and its columns copy through their setters
 * inside AssignInUpdate, which holds back the notices of the single setters. Their Changed then
 * passes the values on to shown columns, if the column set is the default one, finding each
 * column's matching group through OfColumn. The image group reads and writes part of its state in
 * a picture when it was given one.
 */
#include "lib/grid/grid_inplace_settings.h"

#include "lib/foundation/graphics/picture_holder.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/groups/group_support.h"
#include "platform/classes/properties.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS_EX(TQzGridInpSettings, nullptr, nullptr)

QZ_PUBLISHED(TQzGridInpCheckBox, TQzGridInpSettings) {
    prop("AllowGrayed", &T::AllowGrayed, &T::SetAllowGrayed).def(false);
    prop("ValueChecked", &T::ValueChecked, &T::SetValueChecked).def("1");
    prop("ValueUnChecked", &T::ValueUnChecked, &T::SetValueUnChecked).def("0");
    prop("ValueGrayed", &T::ValueGrayed, &T::SetValueGrayed).def("2");
    // The three label references are objects owned by the group, so they are published without a
    // default value.
    prop("DisCheckedId", &T::DisCheckedId, &T::SetDisCheckedId);
    prop("DisUnCheckedId", &T::DisUnCheckedId, &T::SetDisUnCheckedId);
    prop("DisGrayedId", &T::DisGrayedId, &T::SetDisGrayedId);
    prop("ValueDblClick", &T::ValueDblClick, &T::SetValueDblClick).def("1");
}

QZ_DEFINE_CLASS_EX(TQzGridInpShared, nullptr, nullptr)

QZ_PUBLISHED(TQzGridInpImage, TQzGridInpShared) {
    prop("AutoDetect", &T::AutoDetect, &T::SetAutoDetect).def(true);
    prop("AutoDisplay", &T::AutoDisplay, &T::SetAutoDisplay).def(false);
    prop("GraphicClass", &T::GraphicClass, &T::SetGraphicClass).def("TBitmap");
    prop("Quality", &T::Quality, &T::SetQuality).def(qugVeryLow);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
}

QZ_PUBLISHED(TQzGridInpText, TQzGridInpShared) {
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliLeft);
    prop("WordWrap", &T::WordWrap, &T::SetWordWrap).def(true);
    prop("AutoDisplay", &T::AutoDisplay, &T::SetAutoDisplay).def(false);
    prop("WantReturns", &T::WantReturns, &T::SetWantReturns).def(true);
    prop("WantTabs", &T::WantTabs, &T::SetWantTabs).def(false);
}

// Neither class publishes properties of its own here; what sets the two apart is the column group
// their OfColumn returns.
QZ_DEFINE_CLASS(TQzGridInpMemo)
QZ_DEFINE_CLASS(TQzGridInpRichEdit)

QZ_PUBLISHED(TQzGridInpPkgImage, TQzGridInpSettings) {
    prop("ImageState", &T::ImageState, &T::SetImageState).def(istAll);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Stretch", &T::Stretch, &T::SetStretch).def(false);
    prop("PkgName", &T::PkgName, &T::SetPkgName).def("");
}

QZ_PUBLISHED(TQzGridInpLookup, TQzGridInpSettings) {
    prop("ExtLayout", &T::ExtLayout, &T::SetExtLayout).def(eclBottomLeft);
    prop("ExtSpacing", &T::ExtSpacing, &T::SetExtSpacing).def(0);
    prop("DataFixed", &T::DataFixed, &T::SetDataFixed).def(0);
    prop("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).def(7);
    prop("Options", &T::Options, &T::SetOptions);
}

QZ_PUBLISHED(TQzGridButton, TQzGridInpSettings) {
    prop("ImageUp", &T::ImageUp, &T::SetImageUp);
    prop("ImageOver", &T::ImageOver, &T::SetImageOver);
    prop("ImageDown", &T::ImageDown, &T::SetImageDown);
    // The property names themselves begin with Set, so the getter is SetBGUp and the setter
    // SetSetBGUp.
    prop("SetBGUp", &T::SetBGUp, &T::SetSetBGUp);
    prop("SetBGOver", &T::SetBGOver, &T::SetSetBGOver);
    prop("SetBGDown", &T::SetBGDown, &T::SetSetBGDown);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("SetColSelBox", &T::SetColSelBox, &T::SetSetColSelBox);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bosSingle);
    prop("BoxWidth", &T::BoxWidth, &T::SetBoxWidth).def(1);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(true);
}

QZ_PUBLISHED(TQzGridInpButton, TQzGridButton) {
    // The size fields live in TQzGridButton, whose Assign copies them, but they are published only
    // from this class on, under the shorter names Width and Height.
    prop("Width", &T::ButtonWidth, &T::SetButtonWidth).def(13);
    prop("Height", &T::ButtonHeight, &T::SetButtonHeight).def(13);
}

QZ_PUBLISHED(TQzGridInplaceEdit, TQzGridSettings) {
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Margin", &T::Margin, &T::SetMargin).def(1);
}

// ---- check box ----

TQzGridInpCheckBox::TQzGridInpCheckBox()
    : FDisCheckedId(NewGroupLabel(136, ReferenceChanged())),
      FDisUnCheckedId(NewGroupLabel(137, ReferenceChanged())),
      FDisGrayedId(NewGroupLabel(138, ReferenceChanged())) {}

// A source of another class is handed to TPersistent::Assign, and none of the fields here are
// touched.
void TQzGridInpCheckBox::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridInpCheckBox>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    {
        // Assigning the nested labels can raise change notices of its own. With the handler moved
        // away none of them reaches the listener, and the scope exit puts it back even if an
        // Assign throws. The inner block must end before Changed(), or the final notice would find
        // no handler.
        auto handler = std::exchange(OnChange, nullptr);
        TScopeExit restore([&] { OnChange = std::move(handler); });
        FAllowGrayed = other->FAllowGrayed;
        FValueChecked = other->FValueChecked;
        FValueUnChecked = other->FValueUnChecked;
        FValueGrayed = other->FValueGrayed;
        // Labels are copied by content, so each group keeps its own objects and their link back to
        // it.
        FDisCheckedId->Assign(other->FDisCheckedId.get());
        FDisUnCheckedId->Assign(other->FDisUnCheckedId.get());
        FDisGrayedId->Assign(other->FDisGrayedId.get());
        FValueDblClick = other->FValueDblClick;
    }
    Changed();
}

// ---- groups the grid shares with generated columns ----

void TQzGridInpShared::Changed() {
    // Setters called from AssignInUpdate end here; that method calls Changed once more when its
    // copy is done.
    if (FAssigning) return;
    // Only a default column set follows the grid's group. Other column sets keep their own
    // settings, and nothing is pushed while the model is updating.
    if (FGrid && !FGrid->IsModelUpdating() && FGrid->Columns()->IsDefault()) {
        FGrid->BeginGridUpdate();
        TScopeExit endUpdate([this] { FGrid->EndGridUpdate(); });
        TQzCustomGridColumns* columns = FGrid->Columns();
        for (Integer i = 0; i < columns->Count(); ++i)
            if (columns->Items(i)->IsShown()) OfColumn(columns->Items(i))->Assign(this);
    }
    // Reached whether or not columns were updated, so the ordinary notice goes out in both cases.
    TQzGridInpSettings::Changed();
}

// Runs copy as one change: five setters in the image group lead to one pass through the columns,
// not five. The grid may be null. The grid update is opened first and closed last, so it also
// spans the final Changed(). If copy throws, the flag is cleared and the update closed, but
// Changed() is skipped.
void TQzGridInpShared::AssignInUpdate(const std::function<void()>& copy) {
    TQzCustomGrid* grid = FGrid;
    if (grid) grid->BeginGridUpdate();
    TScopeExit endUpdate([grid] {
        if (grid) grid->EndGridUpdate();
    });
    {
        FAssigning = true;
        TScopeExit endAssign([this] { FAssigning = false; });
        copy();
    }
    Changed();
}

// ---- pictures ----

TQzGridInpImage::TQzGridInpImage(TQzCustomGrid* grid, TQzPicture* picture)
    : TQzGridInpShared(grid), FPicture(picture) {}

// With a picture the name comes from its default graphic class, and is empty when it has none;
// FGraphicClass counts only without a picture.
String TQzGridInpImage::GraphicClass() const {
    if (!FPicture) return FGraphicClass;
    return FPicture->DefaultGraphicClass() ? FPicture->DefaultGraphicClass()->Name : String();
}

void TQzGridInpImage::SetGraphicClass(const String& value) {
    if (!FPicture) {
        Store(FGraphicClass, value);
        return;
    }
    // The graphic now held is dropped even when the same class is named again. A blank name, after
    // trimming, clears the default class.
    FPicture->SetGraphic(nullptr);
    FPicture->SetDefaultGraphicClass(Trim(value).empty() ? nullptr : TPicture::FindGraphicClassByName(Trim(value)));
    Changed();
}

bool TQzGridInpImage::AutoDetect() const { return FPicture ? FPicture->StoreClassName() : FAutoDetect; }

void TQzGridInpImage::SetAutoDetect(bool value) {
    if (!FPicture) {
        Store(FAutoDetect, value);
        return;
    }
    // The value lives in the picture, so the test for no change is made against it, and setting
    // the same value sends no notice.
    if (FPicture->StoreClassName() == value) return;
    FPicture->SetStoreClassName(value);
    Changed();
}

void TQzGridInpImage::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridInpImage>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    AssignInUpdate([&] {
        // AutoDetect and GraphicClass are read through their getters because the source may keep
        // them in its picture; the other values are plain fields.
        SetAutoDetect(other->AutoDetect());
        SetAutoDisplay(other->FAutoDisplay);
        // Comparing first, without regard to case, spares the picture's graphic, which
        // SetGraphicClass would discard even for an equal name.
        if (!SameText(GraphicClass(), other->GraphicClass())) SetGraphicClass(other->GraphicClass());
        SetQuality(other->FQuality);
        SetTransparent(other->FTransparent);
    });
}

TQzGridInpShared* TQzGridInpImage::OfColumn(TQzCustomGridColumn* column) const { return column->InpImage(); }

// ---- memo and rich text ----

void TQzGridInpText::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridInpText>(source);
    // The classes must match exactly: a rich text group isn't copied into a memo group although
    // both pass the cast to TQzGridInpText.
    if (!other || other->ClassType() != ClassType()) {
        TPersistent::Assign(source);
        return;
    }
    AssignInUpdate([&] {
        SetAlignment(other->FAlignment);
        SetWordWrap(other->FWordWrap);
        SetAutoDisplay(other->FAutoDisplay);
        SetWantReturns(other->FWantReturns);
        SetWantTabs(other->FWantTabs);
    });
}

// Lets the shared Changed reach the memo group of a column without knowing which kind of group it
// is pushing.
TQzGridInpShared* TQzGridInpMemo::OfColumn(TQzCustomGridColumn* column) const { return column->InpMemo(); }

TQzGridInpShared* TQzGridInpRichEdit::OfColumn(TQzCustomGridColumn* column) const { return column->InpRichEdit(); }

// ---- package images, lookups, buttons ----

void TQzGridInpPkgImage::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridInpPkgImage>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The fields are written directly, not through setters, so the Changed() below is the one
    // notice for the whole copy.
    FImageState = other->FImageState;
    FTransparent = other->FTransparent;
    FStretch = other->FStretch;
    FPkgName = other->FPkgName;
    Changed();
}

void TQzGridInpLookup::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridInpLookup>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FExtLayout = other->FExtLayout;
    FExtSpacing = other->FExtSpacing;
    FDataFixed = other->FDataFixed;
    FDropDownCount = other->FDropDownCount;
    Changed();
}

// Each nested image, background and colour gets ReferenceChanged() as its callback, so a change
// inside one of them is reported through the button group that owns it.
TQzGridButton::TQzGridButton()
    : FImageUp(NewGroupImage(-1, ReferenceChanged())),
      FImageOver(NewGroupImage(-1, ReferenceChanged())),
      FImageDown(NewGroupImage(-1, ReferenceChanged())),
      FSetBGUp(NewGroupSetBackGround("Dft_BGNormal", true, ReferenceChanged())),
      FSetBGOver(NewGroupSetBackGround("Dft_BGMDark", true, ReferenceChanged())),
      FSetBGDown(NewGroupSetBackGround("Dft_BGBlack", true, ReferenceChanged())),
      FSetColBox(NewGroupSetColor("Dft_ColDark", true, ReferenceChanged())),
      FSetColSelBox(NewGroupSetColor("Dft_ColLight", false, ReferenceChanged())) {}

// The base constructor has already created the images with index -1; here they get their defaults.
// Over and Down share index 123, so the two states show the same picture until one is set.
TQzGridInpButton::TQzGridInpButton() {
    ImageUp()->SetDefault("System", 122);
    ImageOver()->SetDefault("System", 123);
    ImageDown()->SetDefault("System", 123);
}

// Any TQzGridButton will do as source, including a derived one, since only fields of this class
// are copied.
void TQzGridButton::Assign(const TPersistent* source) {
    const auto* other = As<TQzGridButton>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    {
        // Eight nested objects are assigned below, and each could send its own notice; the handler
        // is set aside until all of them and the plain fields agree with the source.
        auto handler = std::exchange(OnChange, nullptr);
        TScopeExit restore([&] { OnChange = std::move(handler); });
        FWidth = other->FWidth;
        FHeight = other->FHeight;
        FImageUp->Assign(other->FImageUp.get());
        FImageOver->Assign(other->FImageOver.get());
        FImageDown->Assign(other->FImageDown.get());
        FSetBGUp->Assign(other->FSetBGUp.get());
        FSetBGOver->Assign(other->FSetBGOver.get());
        FSetBGDown->Assign(other->FSetBGDown.get());
        FSetColBox->Assign(other->FSetColBox.get());
        FSetColSelBox->Assign(other->FSetColSelBox.get());
        FBorderStyle = other->FBorderStyle;
        FBoxWidth = other->FBoxWidth;
        FTransparent = other->FTransparent;
    }
    // OnChange is back in place by now, so the listener hears of the copy once and sees the
    // finished state.
    Changed();
}

// ---- the grid's editors ----

TQzGridInplaceEdit::TQzGridInplaceEdit(TQzCustomGrid* grid)
    : TQzGridSettings(grid),
      FSetColText(NewSetColor("Dft_ColText", false)),
      FSetBackGround(NewSetBackGround("Dft_EdBackGround", false)) {}
