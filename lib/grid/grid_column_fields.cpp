// Columns bound to the fields of the grid's data set: the binding, and the
// type, kind, caption, width and mask a column takes from its field.
#include <algorithm>

#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/values/field_types.h"
#include "lib/foundation/values/text_utils.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_settings.h"
#include "platform/data/dataset.h"
#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"

namespace {

// The mask a field without its own asks for, by type and alignment; the
// current text where the table leaves it.
String FieldAlignmentMask(TQzDataType type, bool timeField, TAlignment alignment, const String& current) {
    // An alignment that is neither right nor centre lands in the last arm. A left-aligned integer
    // thus gets "<" while a right-aligned one keeps its current mask; for strings it is the
    // left-aligned one that keeps it.
    const bool right = alignment == taRightJustify, center = alignment == taCenter;
    switch (type) {
        case dtyInteger: return center ? "%" : right ? current : "<";
        case dtyCurrency:
        case dtyDouble: return center ? "%.-" : right ? current : "<.-";
        case dtyString: return center ? "%sadw" : right ? ">sadw" : current;
        case dtyDateTime:
            if (timeField) return center ? "%hns" : right ? ">hns" : "<hns";
            return center ? "%dmy" : right ? ">dmy" : current;
        case dtyBinary:
        case dtyMemo: break;
    }
    return current;
}

String FieldEditMask(const TField& field) {
    if (const auto* numeric = As<TNumericField>(&field)) return numeric->EditFormat();
    return field.EditMask();
}

// A result of -1 means the field has no precision of its own, and InitFromField then leaves the
// mask's decimals as they are. Zero is a real answer and is passed on.
Integer FieldPrecision(const TField& field) {
    if (const auto* real = As<TFloatField>(&field)) return real->Precision();
    if (const auto* bcd = As<TBCDField>(&field)) return bcd->Precision();
    return -1;
}

// Calls `change` between a grid update's begin and end.
template <class F>
void InGridUpdate(TQzCustomGrid* grid, F change) {
    // The guard is set up only after the update has begun, so each end matches a begin, and it
    // also runs when the change throws. Calls nest: SetFieldName opens one update and
    // InitFromField opens another inside it.
    grid->BeginGridUpdate();
    TScopeExit endUpdate([grid] { grid->EndGridUpdate(); });
    change();
}

}  // namespace

TField* FieldOfGridDataSet(const TQzCustomGrid* grid, const String& fieldName) {
    TDataSet* dataSet = grid->GetDataSet();
    return dataSet && dataSet->Active() && !fieldName.empty() ? dataSet->FindField(fieldName) : nullptr;
}

// Takes the field's name straight into FFieldName, so the column is not set up again from the
// field as it is in SetFieldName. Passing null unbinds the field but keeps the name.
void TQzCustomGridColumn::SetField(TField* value) {
    if (value == FField) return;
    FField = value;
    if (value) {
        // The column holds a plain pointer, so the grid asks to be told when the field is
        // destroyed.
        value->FreeNotification(GetGrid());
        FFieldName = value->FieldName();
    }
    NotifyChanged();
}

// The result tells whether the field has a handler, not whether there is text: a handler may leave
// the text empty and the result is still true. Without one the text comes back empty.
bool TQzCustomGridColumn::FieldGetText(String& text, bool displayText) {
    text.clear();
    if (!FField || !FField->OnGetText) return false;
    FField->OnGetText(FField, text, displayText);
    return true;
}

void TQzCustomGridColumn::SetFieldName(const String& value) {
    if (value == FFieldName) return;
    FFieldName = value;
    TQzCustomGrid* grid = GetGrid();
    // During form loading only the name is stored; no field is looked up and no column setting is
    // overwritten.
    if (grid->IsLoadingForm()) return;
    grid->IncParamsVersion();
    InGridUpdate(grid, [&] {
        TDataSet* dataSet = grid->GetDataSet();
        // The field is bound before InitFromField runs, because that method prefers FField to a
        // lookup by name.
        if (dataSet && dataSet->Active() && !value.empty()) SetField(dataSet->FindField(value));
        InitFromField();
    });
}

void TQzCustomGridColumn::InitFromField() {
    TQzCustomGrid* grid = GetGrid();
    TDataSet* dataSet = grid->GetDataSet();
    if (!dataSet || FFieldName.empty()) return;
    InGridUpdate(grid, [&] {
        TField* field = FField ? FField : dataSet->FindField(FFieldName);
        TFieldDef* def = nullptr;
        if (!field) {
            // A closed data set still knows its fields from their definitions.
            try {
                dataSet->FieldDefs().Update();
                def = dataSet->FieldDefs().Find(FFieldName);
            } catch (const Exception&) {
                def = nullptr;
            }
        }
        if (!field && !def) return;
        const TFieldType fieldType = field ? field->DataType() : def->DataType();
        // The data type is set first, since the in-place type, the mask's size and the mask's text
        // below are all chosen from FDataType.
        SetDataType(field ? FieldDataType(*field) : FieldTypeToDataType(fieldType));
        TQzGridInplaceType inplaceType = FDataType == dtyBinary ? gitImage : FDataType == dtyMemo ? gitMemo : gitEdit;
        if (fieldType == ftBoolean) {
            FInpCheckBox->SetValueChecked("1");
            FInpCheckBox->SetValueUnChecked("0");
            FInpCheckBox->SetValueGrayed("{NULL}");
            inplaceType = gitCheckBox;
        }
        // The later choice wins: a Boolean field that is also a lookup ends as gitLookup, though
        // its check-box values have been set.
        if (field && field->Lookup()) inplaceType = gitLookup;
        SetInplaceType(inplaceType);
        FInpImage->Assign(grid->InpImage());
        FInpMemo->Assign(grid->InpMemo());
        FInpRichEdit->Assign(grid->InpRichEdit());
        if (field) {
            // The caption must be in place before FieldDisplayWidth, which measures it when the
            // header is visible.
            SetCaption(ProperCase(field->DisplayLabel()));
            const Integer width = FieldDisplayWidth();
            if (FBandIndex >= 0 && FBandIndex < grid->Bands()->Count()) {
                TQzGridBand* band = grid->Bands()->Items(FBandIndex);
                // The band changes by the column's difference, so this has to run while FWidth
                // still holds the old width. With a band of 200 and a column going from 64 to 90,
                // the band becomes 226; if the field is hidden, it becomes 136.
                band->SetWidth(band->Width() + (field->Visible() ? width - FWidth : -FWidth));
            }
            SetWidth(width);
            SetRequired(field->Required());
            SetReadOnly(field->ReadOnly());
            SetVisible(field->Visible());
            SetOrder(field->FieldKind() == fkData);
            if (const Integer precision = FieldPrecision(*field); precision >= 0) FMask->SetDecimals(precision);
            FMask->SetSize(FDataType == dtyInteger || FDataType == dtyCurrency || FDataType == dtyDouble
                               ? field->DisplayWidth()
                           : FDataType == dtyString ? field->Size()
                                                    : 0);
            const String own = FieldEditMask(*field);
            FMask->SetText(!own.empty()
                               ? own
                               : FieldAlignmentMask(FDataType, fieldType == ftTime, field->Alignment(), FMask->Text()));
        } else {
            if (FDataType == dtyCurrency || FDataType == dtyDouble) FMask->SetDecimals(def->Precision());
            SetCaption(ProperCase(FFieldName));
            SetRequired(def->Required());
            SetOrder(!def->InternalCalcField());
            SetWidth(grid->HeaderCfg()->DefaultWidth());
        }
    });
}

Integer TQzCustomGridColumn::FieldDisplayWidth() {
    TQzCustomGrid* grid = GetGrid();
    if (!FField) return grid->HeaderCfg()->DefaultWidth();
    TQzMeasureCanvas measure;
    TCanvas& canvas = measure.Canvas();
    canvas.Font()->Assign(grid->RowsCfg()->SetFont()->GetFont());
    TEXTMETRIC metrics{};
    // The height itself is not used. Measuring makes the canvas select its font into the handle,
    // so that the metrics read next belong to the rows' font.
    canvas.TextHeight("0");
    GetTextMetrics(canvas.Handle(), &metrics);
    const Integer overhang = metrics.tmOverhang;
    // The overhang is counted once for the whole text, not for each digit. With a measured digit
    // of 8, an overhang of 1 and 10 characters this gives 7 * 10 + 1 + 6 = 77.
    Integer width = (canvas.TextWidth("0") - overhang) * FField->DisplayWidth() + overhang + 6;
    const TQzGridHeaderCfg* header = grid->HeaderCfg();
    if (header->Visible()) {
        TRect captionRect;
        DrawCaptionText(canvas, TRect{0, 0, 1, 1}, Caption(), captionRect, header->SetFont()->GetFont(), clBlack, true,
                        aliLeft, layTop, header->MaxLines() != 1, false, true, false, 0);
        width = std::max(width, captionRect.Width() + 4);
    }
    return width;
}

void TQzCustomGridColumns::AddFieldColumns(TDataSet* dataSet) {
    TQzCustomGrid* grid = FGrid;
    // Taken before the list may be cleared. If the list was empty at the start, the name search is
    // skipped and each field gets a column.
    const bool hadColumns = Count() > 0;
    if (grid->LoadAllRecords()) grid->Root()->Clear();
    InGridUpdate(grid, [&] {
        // Customized columns stay and only fields without a column are added; otherwise the list
        // is built anew. With a null data set the clearing still happens, but nothing is added.
        if (!IsCustomized()) Clear();
        if (!dataSet) return;
        for (Integer i = 0; i < dataSet->FieldCount(); ++i) {
            const String name = dataSet->Fields(i)->FieldName();
            bool named = false;
            for (Integer c = 0; hadColumns && c < Count() && !named; ++c) named = Items(c)->FieldName() == name;
            if (!named) Add()->SetFieldName(name);
        }
    });
    grid->Link().Change();
}
