// A column's owned objects: its in-place settings, its references to texts,
// images and sets, and its two masks.
#include <optional>

#include "lib/foundation/graphics/picture_holder.h"
#include "lib/foundation/values/format_locale.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_progress_settings.h"
#include "lib/groups/group_support.h"
#include "platform/rtl/exceptions.h"

namespace {

// The letter is the one a parsed mask carries in Align. A mask without an alignment letter leaves
// the column's current alignment in force, so the caller passes that in and stores the result
// back.
TQzAlignment MaskAlignment(char letter, TQzAlignment current) {
    switch (letter) {
        case '%': return aliCenter;
        case '<': return aliLeft;
        case '>': return aliRight;
        default: return current;
    }
}

// The alignment letter first, every other one taken out.
String SummaryMaskWithAlignment(String text, TQzAlignment alignment) {
    // With "<0.00" and aliRight the old letter goes first, leaving "0.00", and the switch below
    // then yields ">0.00". Without the removal the text would carry two letters.
    for (const char letter : {'<', '>', '%'})
        if (const size_t at = text.find(letter); at != String::npos) text.erase(at, 1);
    switch (alignment) {
        // An empty mask stays empty for right alignment, while left and centre turn it into "<" or
        // "%".
        case aliRight: return text.empty() ? text : ">" + text;
        case aliLeft: return "<" + text;
        case aliCenter: return "%" + text;
    }
    // Reached only by a value outside the three cases; the text then comes back without a letter.
    return text;
}

}  // namespace

// Must run before the setters, AssignAppearance, Caption or ReapplyMasks, since they all
// dereference these objects without a null test. The callbacks capture this column's address, so
// the column has to stay where it is for as long as the objects can call back.
void TQzCustomGridColumn::CreateOwnedObjects() {
    // Both callbacks do the same thing. The in-place settings take one without arguments, while
    // the text, image and set references take an event whose sender is ignored.
    const auto notify = [this] { NotifyChanged(); };
    const TNotifyEvent changed([this](TObject*) { NotifyChanged(); });
    TQzCustomGrid* grid = GetGrid();
    FInpCheckBox = std::make_unique<TQzGridInpCheckBox>();
    FInpCheckBox->OnChange = notify;
    FPicture = std::make_unique<TQzPicture>();
    FPicture->SetDefaultGraphicClass(TPicture::FindGraphicClassByName("TBitmap"));
    // Pictures carry their class, so that a cell tells its graphic's kind.
    FPicture->SetStoreClassName(true);
    // The image settings receive a plain pointer to the column's picture, so the picture has to be
    // created first.
    FInpImage = std::make_unique<TQzGridInpImage>(nullptr, FPicture.get());
    FInpImage->OnChange = notify;
    FInpMemo = std::make_unique<TQzGridInpMemo>(nullptr);
    FInpMemo->OnChange = notify;
    FInpRichEdit = std::make_unique<TQzGridInpRichEdit>(nullptr);
    FInpRichEdit->OnChange = notify;
    FInpPkgImage = std::make_unique<TQzGridInpPkgImage>();
    FInpPkgImage->OnChange = notify;
    FInpLookup = std::make_unique<TQzGridInpLookup>();
    FInpLookup->OnChange = notify;
    FInpButton = std::make_unique<TQzGridInpButton>();
    FInpButton->OnChange = notify;
    FInpProgressBar = std::make_unique<TQzGridInpProgressBar>();
    FInpProgressBar->OnChange = notify;
    // The check image's own default stays unused until a rebuild finds a
    // check-box column without an image.
    FCheckImage = std::make_unique<TQzMemoryImage>("System", false, 28);
    FCheckImage->OnChange = changed;
    FCaptionId = NewGroupLabel(-1, changed);
    FRequiredTextId = std::make_unique<TQzMemoryMessage>("", false, -1);
    FRequiredTextId->OnChange = changed;
    FSummaryTextId = NewGroupLabel(-1, changed);
    FTitleImage = NewGroupImage(-1, changed);
    FSetBGTitle = NewGroupSetBackGround("Dft_BGNormal", false, changed);
    FSetBGColumn = NewGroupSetBackGround("Dft_BGLight", false, changed);
    FSetBGGroupSummary = NewGroupSetBackGround("Dft_BGNormal", false, changed);
    FSetBGTotalSummary = NewGroupSetBackGround("Dft_BGNormal", false, changed);
    FSetColTextTitle = NewGroupSetColor("Dft_ColText", false, changed);
    FSetColTextColumn = NewGroupSetColor("Dft_ColText", false, changed);
    FSetColTextGpSummary = NewGroupSetColor("Dft_ColText", false, changed);
    FSetColTextTtSummary = NewGroupSetColor("Dft_ColText", false, changed);
    FMask = std::make_unique<TQzGridMask>(*this);
    FMaskSummary = std::make_unique<TQzGridMaskSummary>(*this);
    const TQzFormatLocale locale = ActiveFormatLocale();
    // Empty mask texts give both infos defined contents before any mask is applied: cells start as
    // strings, summaries as integers. One locale value serves both calls.
    BuildMaskInfo(grid, FMaskInfo, dtyString, "", dyeYear4, locale);
    BuildMaskInfo(grid, FSummaryMaskInfo, dtyInteger, "", dyeYear4, locale);
}

// Copies contents into the objects this column already owns, so they keep their own change
// callbacks. Title image, backgrounds and text colours are covered; captions, masks and in-place
// settings are not. Both columns must have their owned objects.
void TQzCustomGridColumn::AssignAppearance(const TQzCustomGridColumn& other) {
    FTitleImage->Assign(other.FTitleImage.get());
    FSetBGTitle->Assign(other.FSetBGTitle.get());
    FSetBGColumn->Assign(other.FSetBGColumn.get());
    FSetBGGroupSummary->Assign(other.FSetBGGroupSummary.get());
    FSetBGTotalSummary->Assign(other.FSetBGTotalSummary.get());
    FSetColTextTitle->Assign(other.FSetColTextTitle.get());
    FSetColTextColumn->Assign(other.FSetColTextColumn.get());
    FSetColTextGpSummary->Assign(other.FSetColTextGpSummary.get());
    FSetColTextTtSummary->Assign(other.FSetColTextTtSummary.get());
}

// A defined label reference wins over the plain caption, which is used only as long as the
// reference is undefined.
String TQzCustomGridColumn::Caption() const { return FCaptionId->IsDefined() ? FCaptionId->GetCaption() : FCaption; }

String TQzCustomGridColumn::RequiredText() const {
    return FRequiredTextId->IsDefined() ? FRequiredTextId->GetText() : FRequiredText;
}

// Here and in the setters below, the value is assigned into the owned object instead of replacing
// it. The object's address and its change callback therefore survive the call.
void TQzCustomGridColumn::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzCustomGridColumn::SetRequiredTextId(TQzMemoryMessage* value) { FRequiredTextId->Assign(value); }
void TQzCustomGridColumn::SetSummaryTextId(TQzMemoryLabel* value) { FSummaryTextId->Assign(value); }
void TQzCustomGridColumn::SetTitleImage(TQzMemoryImage* value) { FTitleImage->Assign(value); }
void TQzCustomGridColumn::SetSetBGTitle(TQzSetBackGround* value) { FSetBGTitle->Assign(value); }
void TQzCustomGridColumn::SetSetBGColumn(TQzSetBackGround* value) { FSetBGColumn->Assign(value); }
void TQzCustomGridColumn::SetSetBGGroupSummary(TQzSetBackGround* value) { FSetBGGroupSummary->Assign(value); }
void TQzCustomGridColumn::SetSetBGTotalSummary(TQzSetBackGround* value) { FSetBGTotalSummary->Assign(value); }
void TQzCustomGridColumn::SetSetColTextTitle(TQzSetColor* value) { FSetColTextTitle->Assign(value); }
void TQzCustomGridColumn::SetSetColTextColumn(TQzSetColor* value) { FSetColTextColumn->Assign(value); }
void TQzCustomGridColumn::SetSetColTextGpSummary(TQzSetColor* value) { FSetColTextGpSummary->Assign(value); }
void TQzCustomGridColumn::SetSetColTextTtSummary(TQzSetColor* value) { FSetColTextTtSummary->Assign(value); }
void TQzCustomGridColumn::SetInpImage(TQzGridInpImage* value) { FInpImage->Assign(value); }
void TQzCustomGridColumn::SetInpMemo(TQzGridInpMemo* value) { FInpMemo->Assign(value); }
void TQzCustomGridColumn::SetInpRichEdit(TQzGridInpRichEdit* value) { FInpRichEdit->Assign(value); }
void TQzCustomGridColumn::SetInpPkgImage(TQzGridInpPkgImage* value) { FInpPkgImage->Assign(value); }
void TQzCustomGridColumn::SetInpLookup(TQzGridInpLookup* value) { FInpLookup->Assign(value); }
void TQzCustomGridColumn::SetInpButton(TQzGridInpButton* value) { FInpButton->Assign(value); }

void TQzCustomGridColumn::SetInpProgressBar(TQzGridInpProgressBar* value) { FInpProgressBar->Assign(value); }
void TQzCustomGridColumn::SetMask(TQzMask* value) { FMask->Assign(value); }
void TQzCustomGridColumn::SetMaskSummary(TQzMask* value) { FMaskSummary->Assign(value); }

// ---- masks ----

void TQzCustomGridColumn::ParseMask(TQzMaskInfo& info, TQzDataType type, TQzMask& mask, const String& text,
                                    TQzDateYear dateYear) {
    TQzCustomGrid* grid = GetGrid();
    std::optional<TQzFormatLocale> active;
    const TQzFormatLocale* held = grid->HeldFormatLocale();
    // The grid's held locale is used when there is one, which spares a lookup for each mask.
    // Otherwise the active locale is built inside the optional, which is declared outside this
    // expression so that the reference stays valid until the function ends, including in the
    // handler.
    const TQzFormatLocale& locale = held ? *held : active.emplace(ActiveFormatLocale());
    try {
        BuildMaskInfo(grid, info, type, text, dateYear, locale);
    } catch (const Exception&) {
        // A stored mask that no longer parses gives way to the default one;
        // a new one that does not parse leaves the mask as it was.
        if (text == mask.Text()) mask.TQzMask::Apply("", mask.Size(), mask.DateYear(), mask.Decimals());
        // Info is rebuilt so that it matches the mask's text again after the failed parse. If the
        // stored text is A and a new text B fails, info comes from A; if A itself fails, the
        // stored text has just become empty and info comes from that.
        BuildMaskInfo(grid, info, type, mask.Text(), mask.DateYear(), locale);
        // Passing the exception on makes ApplyMask and ApplyMaskSummary skip taking over alignment
        // and size.
        throw;
    }
}

// Does nothing while the model is updating. The last argument, the decimals, plays no part in the
// parse.
void TQzCustomGridColumn::ApplyMask(const String& text, Integer size, TQzDateYear dateYear, Integer) {
    if (ModelUpdating()) return;
    // Cleared before parsing, so that a parse that throws leaves no record claiming the mask is up
    // to date.
    FParsedMask.reset();
    ParseMask(FMaskInfo, FDataType, *FMask, text, dateYear);
    TakeCellMask(size);
}

// Requires FMaskInfo to be parsed already. A size of 12 is kept as it is, while 0 or -3 becomes 0.
void TQzCustomGridColumn::TakeCellMask(Integer size) {
    FCellAlignment = MaskAlignment(FMaskInfo.Align, FCellAlignment);
    FDisplaySize = size > 0 ? size : 0;
}

// Works like ApplyMask, except that the data type comes from the summary mask itself, not from the
// column, and that there is no display size to take.
void TQzCustomGridColumn::ApplyMaskSummary(const String& text, TQzDateYear dateYear, Integer) {
    if (ModelUpdating()) return;
    FParsedSummaryMask.reset();
    ParseMask(FSummaryMaskInfo, FMaskSummary->GetDataType(), *FMaskSummary, text, dateYear);
    TakeSummaryMask();
}

void TQzCustomGridColumn::TakeSummaryMask() { FSummaryAlign = MaskAlignment(FSummaryMaskInfo.Align, FSummaryAlign); }

void TQzCustomGridColumn::ReapplyMasks() {
    if (!ModelUpdating()) {
        // The stamp is part of the comparison below, so masks are parsed again when it differs
        // even if text, type and year setting are unchanged.
        const Integer stamp = GetGrid()->MaskLocaleStamp();
        // A mask parsed from the same text, type and year setting in the
        // same locale is the same; a rebuild parses only what changed.
        const TParsedMask cell{FMask->Text(), FDataType, FMask->DateYear(), stamp};
        const TParsedMask summary{FMaskSummary->Text(), FMaskSummary->GetDataType(), FMaskSummary->DateYear(), stamp};
        // A mask read from a form file that does not parse has fallen back
        // on the default one; the rows are built all the same.
        if (FParsedMask == cell) {
            // The parse is skipped, but alignment and size are still taken from the existing info,
            // because they may have been set differently since.
            TakeCellMask(FMask->Size());
        } else {
            try {
                ApplyMask(cell.Text, FMask->Size(), cell.DateYear, FMask->Decimals());
                // Recorded only after ApplyMask returns, because that call clears the record
                // first. If it throws, the record stays empty and the next rebuild parses again.
                FParsedMask = cell;
            } catch (const Exception&) {}
        }
        if (FParsedSummaryMask == summary) {
            // Puts the mask's letter back in force over FSummaryAlign, which is why
            // SetSummaryAlign also rewrites the mask text.
            TakeSummaryMask();
        } else {
            try {
                ApplyMaskSummary(summary.Text, summary.DateYear, FMaskSummary->Decimals());
                FParsedSummaryMask = summary;
            } catch (const Exception&) {}
        }
    }
    // Stands outside the updating test, so it runs during model updates too. A check image that
    // already has an id of 0 or more is kept.
    if (FInplaceType == gitCheckBox && FCheckImage->Id() < 0) FCheckImage->SetImage("System", 28);
}

void TQzCustomGridColumn::SetSummaryAlign(TQzAlignment value) {
    if (value == FSummaryAlign) return;
    FSummaryAlign = value;
    // The mask text has to carry the new letter, or the next TakeSummaryMask would restore the old
    // alignment. With "<0.00" and aliRight the text becomes ">0.00". While a form is loading, the
    // text is left as it was read.
    if (!GetGrid()->IsLoadingForm()) FMaskSummary->SetText(SummaryMaskWithAlignment(FMaskSummary->Text(), value));
    NotifyChanged();
}
