// The bands: identities, the fixed-band rule and the columns' bands.
#include "lib/grid/grid_bands.h"

#include <algorithm>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_settings.h"
#include "lib/groups/group_support.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"

// Keeps the grid's bands, their identities and the link from columns to bands. A changed band
// reports through NotifyChanged to its collection, whose Update puts the fixed bands in order,
// refreshes each column's band index and then tells the grid. Columns hold on to a band by BandId,
// since an index shifts when bands move. Much of the code depends on the grid's state: loading,
// copying and grid updates hold back notifications or decide where an identity comes from.
QZ_DEFINE_CLASS(TQzGridBands)
QZ_PUBLISHED(TQzGridBand, TQzCollectionItem) {
    prop("Image", &T::Image, &T::SetImage);
    // The def values here match the starting values of the band's fields, so change both together.
    // Width has none, as it starts from the grid's DefaultWidth.
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Alignment", &T::Alignment, &T::SetAlignment).def(aliCenter);
    prop("Fixed", &T::Fixed, &T::SetFixed).def(false);
    prop("Width", &T::Width, &T::SetWidth);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Moveable", &T::Moveable, &T::SetMoveable).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Angle", &T::Angle, &T::SetAngle).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
}

TQzGridBands::TQzGridBands(TQzCustomGrid* grid) : TQzCollection(grid, TQzGridBand::StaticClass()), FGrid(grid) {}

TQzGridBands::~TQzGridBands() {
    // The bands reach their collection while they go.
    FReordering = true;
    // Emptied here because a band's destructor finds the grid through this object, which must
    // still be whole then.
    TCollection::Clear();
}

TQzGridBand* TQzGridBands::Items(Integer index) const { return static_cast<TQzGridBand*>(TQzCollection::Items(index)); }

TQzGridBand* TQzGridBands::Add() { return static_cast<TQzGridBand*>(TCollection::Add()); }

TCollectionItem* TQzGridBands::AddItem() { return Add(); }

TQzGridBand* TQzGridBands::BandById(Integer bandId) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->BandId() == bandId) return Items(i);
    return nullptr;
}

// The first pass lifts the counter above every identity in use, the second hands out numbers from
// there. With the counter at 3 and identities 5, -1, -1 the bands end as 5, 6, 7 and the counter
// as 8.
void TQzGridBands::EnsureBandIds() {
    // In 64 bits: identities near the largest Integer must not wrap round.
    Int64 next = FGrid->BandsIdUnique();
    for (Integer i = 0; i < Count(); ++i) next = std::max<Int64>(next, Int64{Items(i)->BandId()} + 1);
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->BandId() < 0) Items(i)->SetBandId(static_cast<Integer>(std::min<Int64>(next++, INT32_MAX)));
    if (next > FGrid->BandsIdUnique()) FGrid->SetBandsIdUnique(static_cast<Integer>(std::min<Int64>(next, INT32_MAX)));
}

void TQzGridBands::NormalizeBands() {
    if (FGrid->IsComponentUpdating()) return;
    // Kept and put back at the end, so a call made while the flag is already set does not clear it
    // early.
    const bool old = FReordering;
    FReordering = true;
    bool seenLoose = false, rightRun = false;
    for (Integer i = 0; i < Count(); ++i) {
        TQzGridBand* band = Items(i);
        // The first fixed band after a loose one starts the right run, and every band from there
        // on becomes fixed: fixed, loose, fixed, loose turns into fixed, loose, fixed, fixed.
        if (!band->Fixed() && !rightRun) seenLoose = true;
        else if (band->Fixed() && seenLoose) rightRun = true;
        // Written to the field, as SetFixed would send a notification for each band.
        if (rightRun) band->FFixed = true;
    }
    TQzCustomGridColumns* columns = FGrid->Columns();
    for (Integer i = 0; columns && i < columns->Count(); ++i) {
        TQzCustomGridColumn* column = columns->Items(i);
        const TQzGridBand* band = BandById(column->BandId());
        if (band) {
            column->FBandIndex = band->Index();
        } else {
            column->FBandIndex = -1;
            // A column whose band is gone drops the stale identity too.
            column->SetBandId(-1);
        }
    }
    FReordering = old;
}

void TQzGridBands::Update(TCollectionItem* item) {
    TQzCollection::Update(item);
    // A change arriving in one of these states is dropped here, not queued. FReordering also keeps
    // NormalizeBands from setting itself off again.
    if (FGrid->IsModelUpdating() || FReordering || FAdding || FGrid->GridUpdateCount() > 0) return;
    NormalizeBands();
    // Like a column's, a band's change leaves the panel's own state as it was.
    FGrid->ColumnsChanged();
}

namespace {

// The band joins its collection first; what that change sets off waits
// until the band stands.
TCollection* HoldBandUpdates(TCollection* collection) {
    collection->BeginUpdate();
    return collection;
}

}  // namespace

TQzGridBand::TQzGridBand(TCollection* collection) : TQzCollectionItem(HoldBandUpdates(collection)) {
    // Matches the BeginUpdate made before the base constructor ran. As a local object it ends the
    // hold after the last field is set, and also when the body throws.
    struct TEndUpdate {
        TCollection* Collection;
        ~TEndUpdate() { Collection->EndUpdate(); }
    } endUpdate{collection};
    auto* bands = static_cast<TQzGridBands*>(collection);
    TQzCustomGrid* grid = bands->Grid();
    FWidth = grid->BandsCfg()->DefaultWidth();
    const TNotifyEvent changed([this](TObject*) { NotifyChanged(); });
    FImage = NewGroupImage(-1, changed);
    FCaptionId = NewGroupLabel(-1, changed);
    FSetBackGround = NewGroupSetBackGround("Dft_BGNormal", false, changed);
    FSetColText = NewGroupSetColor("Dft_ColText", false, changed);
    FPrivilege = std::make_unique<TQzPrivilege>();
    FPrivilege->OnChange = changed;
    // While loading, the identity comes from the stream, and while the grid is being copied, from
    // Assign; until then it stays -1. Otherwise a counter of 4 gives this band 4 and moves on to
    // 5.
    if (!grid->IsLoadingForm() && !grid->IsComponentUpdating()) {
        FBandId = grid->BandsIdUnique();
        grid->SetBandsIdUnique(FBandId + 1);
    }
}

TQzGridBand::~TQzGridBand() {
    NotifyDestroying();
    // Without a collection there is no way to the grid, so this test must come before Grid().
    if (!Collection()) return;
    TQzCustomGrid* grid = Grid();
    if (grid->IsDestroying() || grid->IsModelUpdating() || grid->GridUpdateCount() > 0) return;
    // A band takes its columns with it.
    TQzCustomGridColumns* columns = grid->Columns();
    const Integer index = Index();
    // Counts down so that a deleted column does not shift those still to be visited.
    for (Integer i = columns->Count() - 1; i >= 0; --i)
        if (columns->Items(i)->BandIndex() == index) delete columns->Items(i);
}

void TQzGridBand::NotifyChanged() {
    if (Collection() && Grid()->GridUpdateCount() == 0) Changed(false);
}

String TQzGridBand::ShownCaption() const { return FCaptionId->IsDefined() ? FCaptionId->GetCaption() : FCaption; }

void TQzGridBand::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }

void TQzGridBand::SetImage(TQzMemoryImage* value) { FImage->Assign(value); }

void TQzGridBand::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

void TQzGridBand::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }

void TQzGridBand::SetPrivilege(TQzPrivilege* value) {
    if (value) FPrivilege->Assign(value);
}

bool TQzGridBand::IsVisibleByPrivilege() const { return FVisible && FPrivilege->Level() > 0; }

// FVisible plays no part: a hidden band can still be writable.
bool TQzGridBand::IsWritable() const { return !FReadOnly && FPrivilege->Level() == 2; }

String TQzGridBand::GetDisplayName() const {
    const String caption = ShownCaption();
    return caption.empty() ? TQzCollectionItem::GetDisplayName() : caption;
}

void TQzGridBand::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TQzGridBand*>(source);
    if (!other) {
        TQzCollectionItem::Assign(source);
        return;
    }
    TQzCustomGrid* grid = Grid();
    // While the update count is above zero NotifyChanged stays silent, so the setters below cause
    // no separate notifications.
    grid->BeginGridUpdate();
    struct TEndUpdate {
        TQzCustomGrid* Grid;
        ~TEndUpdate() { Grid->EndGridUpdate(); }
    } endUpdate{grid};
    FImage->Assign(other->FImage.get());
    SetCaption(other->FCaption);
    FCaptionId->Assign(other->FCaptionId.get());
    SetAlignment(other->FAlignment);
    SetFixed(other->FFixed);
    SetWidth(other->FWidth);
    SetVisible(other->FVisible);
    SetMoveable(other->FMoveable);
    SetReadOnly(other->FReadOnly);
    FSetBackGround->Assign(other->FSetBackGround.get());
    FSetColText->Assign(other->FSetColText.get());
    FPrivilege->Assign(other->FPrivilege.get());
    if (grid->IsComponentUpdating()) {
        // Identity and counter are taken over together, so columns copied with their BandId still
        // find their bands and later bands get fresh numbers. The source band must belong to a
        // grid here.
        FBandId = other->FBandId;
        grid->SetBandsIdUnique(other->Grid()->BandsIdUnique());
    }
}

void TQzGridBand::DefineProperties(TFiler& filer) {
    TQzCollectionItem::DefineProperties(filer);
    const auto* ancestor = dynamic_cast<const TQzGridBand*>(filer.Ancestor());
    // An unset identity is not written, nor one equal to the ancestor's.
    const bool stores = FBandId >= 0 && (!ancestor || ancestor->FBandId != FBandId);
    filer.DefineProperty(
        "BandId", [this](TReader& reader) { FBandId = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(FBandId); }, stores);
}
