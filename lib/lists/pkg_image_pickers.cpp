/*
 * Fills, measures and paints a list box and a combo box that offer the images of a package by Id.
 * Both controls join a picker base with TQzPkgImagesSource: ListedSource answers the package, and
 * AddItems turns its images into rows whose value is the Id as text. Painting goes the other way,
 * from a row's value through FindImage back to the image. Each control owns a sample box that
 * holds the preview settings and calls back into the control when one of them changes.
 */
#include "lib/lists/pkg_image_pickers.h"

#include <algorithm>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/package_bitmap.h"
#include "lib/foundation/graphics/graphic_formats.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/group_support.h"
#include "lib/lists/list_utils.h"
#include "lib/lists/picker_published.h"
#include "platform/classes/class_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"

// The defaults repeat the member initialisers in the class: visible, width 0, not transparent,
// stretched, framed. Whoever changes an initialiser has to change its def here too.
QZ_PUBLISHED(TQzLBPkgImagesSampleBox, TPersistent) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Stretch", &T::Stretch, &T::SetStretch).def(true);
    prop("Box", &T::Box, &T::SetBox).def(true);
}

QZ_PUBLISHED(TQzCBPkgImagesDownList, TQzComboBoxDownList) {}

namespace {

// The two pickers share no class that declares these setters, so the common entries are a template
// over T. The getters of VisibleIds, VisibleFormats, VisibleSizes and PkgType come from
// TQzPkgImagesSource while the setters belong to the picker, so prop has to accept a getter and a
// setter of different classes.
template <class B>
void PublishPkgImagesPicker(B& b) {
    using T = typename B::T;
    b.prop("ImageSampleBox", &T::ImageSampleBox, &T::SetImageSampleBox);
    b.prop("VisibleIds", &T::VisibleIds, &T::SetVisibleIds).def(true);
    b.prop("VisibleFormats", &T::VisibleFormats, &T::SetVisibleFormats).def(true);
    b.prop("VisibleSizes", &T::VisibleSizes, &T::SetVisibleSizes).def(istPixels);
    b.prop("PkgImages", &T::PkgImages, &T::SetPkgImages);
    b.prop("PkgType", &T::PkgType, &T::SetPkgType);
}

}  // namespace

QZ_PUBLISHED(TQzLBPkgImages, TQzCustomListPicker) {
    PublishListPickerSelection(*this, dtyInteger);
    PublishListPickerProperties(*this);
    PublishPkgImagesPicker(*this);
}

QZ_PUBLISHED(TQzCBPkgImages, TQzCustomComboPicker) {
    PublishComboPickerProperties(*this, dtyInteger);
    // Edition and OnMeasureItemWidth are the names the combo template leaves out, so they are
    // added here by hand.
    prop("Edition", &T::Edition, &T::SetEdition).def(false);
    prop("OnMeasureItemWidth", &T::OnMeasureItemWidth);
    prop("DownList", &T::DownList, &T::SetDownList);
    PublishPkgImagesPicker(*this);
}

namespace {

// The constant exists for its initialiser, which registers both classes during static
// initialisation; its value carries no information.
const bool pkgImagePickersRegistered = [] {
    RegisterClasses({TQzLBPkgImages::StaticClass(), TQzCBPkgImages::StaticClass()});
    return true;
}();

// The Id an item's value names; 0 for a text that is no number.
Integer PkgImageIdOf(const String& value) {
    Integer id = 0;
    return TryStrToInt(value, id) ? id : 0;
}

// Draws the sample of a row into `row`'s preview rectangle, and leaves the
// text part in `row`.
void DrawPkgImageRowSample(TCanvas& canvas, TRect& row, const TQzLBPkgImagesSampleBox& box, TQzPkgImagesImage* image) {
    TRect sample = PickerPreviewRect(row, box.Width());
    // Kept before the frame shrinks the sample, so the text starts at the same place with and
    // without a frame.
    const TRect outer = sample;
    if (box.Box()) {
        FramePickerPreview(canvas, sample);
        // Moves the drawing area inside the one-pixel frame: a sample of 20 by 20 leaves 18 by 18
        // for background and image.
        InflateRect(sample, -1, -1);
    }
    // Filled before the image, so that the colour shows around a smaller image and through its
    // transparent parts. Without a defined background the row's own one stays.
    if (box.SetBackGround()->IsDefined()) FillBackGround(canvas, sample, box.SetBackGround());
    box.DrawImage(canvas, sample, image);
    // Must come last: the preview rectangle was worked out from the full row, which is overwritten
    // here with the text part for the caller.
    row = PickerTextRect(row, outer, 2);
}

}  // namespace

String PkgImageDescription(const TQzPkgImagesImage& image, bool visibleIds, bool visibleFormats,
                           TQzImageSizeType visibleSizes) {
    String text = visibleIds ? std::to_string(image.Id()) : String();
    // The carriage return starts the second line and is added just when an Id stands before it and
    // something follows. With istPixels and no format, Id 12 of 32 by 16 pixels gives 12, the
    // return, then (32x16). TwoLines tests the same condition for the row height, so both must
    // change together.
    if (!text.empty() && (visibleFormats || visibleSizes != istNone)) text += '\r';
    if (visibleSizes == istKBytes) {
        // An image without stored data is described with a size of 0 bytes.
        const TMemoryStream* data = image.GetData();
        text += "(" + FileSizeText(data ? data->Size() : 0, false) + ")";
    } else if (visibleSizes == istPixels) {
        text += "(" + std::to_string(image.Width()) + "x" + std::to_string(image.Height()) + ")";
    }
    if (visibleFormats) {
        if (visibleSizes != istNone) text += ' ';
        // Without a graphic class to describe, the image's own class name takes the place of the
        // format.
        text += image.GraphicClass() ? GetGraphicDescription(image.GraphicClass()) : image.ClassName();
    }
    return text;
}

// ---------------------------------------------------------------- sample box

TQzLBPkgImagesSampleBox::TQzLBPkgImagesSampleBox(const TNotifyEvent& changed) : FChanged(changed) {
    // Edits inside the background object reach the control through this callback, which is why
    // SetSetBackGround calls no Changed of its own.
    FSetBackGround = NewGroupSetBackGround("Dft_BGMLight", false, [this](TObject*) { Changed(); });
}

// Defined here and not in the header, because the header merely forward-declares TQzSetBackGround
// and unique_ptr needs the complete type to delete it.
TQzLBPkgImagesSampleBox::~TQzLBPkgImagesSampleBox() = default;

void TQzLBPkgImagesSampleBox::Changed() {
    if (FChanged) FChanged(this);
}

void TQzLBPkgImagesSampleBox::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzLBPkgImagesSampleBox::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzLBPkgImagesSampleBox::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }

void TQzLBPkgImagesSampleBox::SetTransparent(bool value) {
    if (StoreChanged(FTransparent, value)) Changed();
}

void TQzLBPkgImagesSampleBox::SetStretch(bool value) {
    if (StoreChanged(FStretch, value)) Changed();
}

void TQzLBPkgImagesSampleBox::SetBox(bool value) {
    if (StoreChanged(FBox, value)) Changed();
}

void TQzLBPkgImagesSampleBox::Assign(const TPersistent* source) {
    const auto* box = As<TQzLBPkgImagesSampleBox>(source);
    if (!box) {
        TPersistent::Assign(source);
        return;
    }
    // Copies through the setters, so the control hears of each setting that differs. FChanged is
    // left alone: the box stays tied to its own control, not to the source's.
    SetVisible(box->FVisible);
    SetWidth(box->FWidth);
    SetSetBackGround(box->SetBackGround());
    SetTransparent(box->FTransparent);
    SetStretch(box->FStretch);
    SetBox(box->FBox);
}

void TQzLBPkgImagesSampleBox::DrawImage(TCanvas& canvas, const TRect& rect, TQzPkgImagesImage* image) const {
    if (!image) return;
    // The bitmap is loaded anew at each drawing and freed on return, so the transparency set below
    // affects this copy alone. A missing image or a failed load draws nothing.
    const std::unique_ptr<TBitmap> bitmap = LoadPackageBitmap(image);
    if (!bitmap) return;
    bitmap->SetTransparent(FTransparent);
    if (FStretch) {
        canvas.StretchDraw(rect, bitmap.get());
        return;
    }
    // Unstretched images keep their size and are centred: a bitmap 16 wide in a rectangle 20 wide
    // starts 2 pixels from the left edge.
    canvas.Draw(rect.Left + (rect.Width() - bitmap->Width()) / 2, rect.Top + (rect.Height() - bitmap->Height()) / 2,
                bitmap.get());
}

// ---------------------------------------------------------------- source

TQzPkgImages* TQzPkgImagesSource::GetImagesPackage() const {
    // An own package wins over PkgType, which matters just for the fallback to the active
    // display's packages. Those are returned by address and stay the display's property; callers
    // must cope with null when there is no display.
    if (TQzPkgImages* own = PkgImages()) return own;
    TQzPkgDisplay* display = ActiveDisplay();
    if (!display) return nullptr;
    return FPkgType == pktSystem ? &display->SystemImages() : &display->UserImages();
}

void TQzPkgImagesSource::AddItems(TQzStateItems& items, TQzPkgImages& package) const {
    const TQzPkgImagesImages& images = package.Images();
    for (Integer i = 0; i < images.GetCount(); ++i) {
        const TQzPkgImagesImage* image = images.GetItem(i);
        TQzStateItem* item = items.Add();
        // FindImage parses this text back into the Id, so it must remain a plain decimal number.
        item->SetValue(std::to_string(image->Id()));
        item->SetDescription(PkgImageDescription(*image, FVisibleIds, FVisibleFormats, FVisibleSizes));
    }
}

TQzPkgImagesImage* TQzPkgImagesSource::FindImage(const String& value) const {
    // The package is looked up afresh on each call. A text that is no number is searched as Id 0.
    TQzPkgImages* package = GetImagesPackage();
    return package ? package->Images().FindById(PkgImageIdOf(value)) : nullptr;
}

bool TQzPkgImagesSource::TwoLines() const { return FVisibleIds && (FVisibleFormats || FVisibleSizes != istNone); }

// ---------------------------------------------------------------- list

// What a picker sets up as it is made is its default, not a change: taken as
// one, it would have the control work out its enabled state before it has a
// parent, and leave it disabled for good.
TQzLBPkgImages::TQzLBPkgImages(TComponent* owner) : TQzCustomListPicker(owner) {
    BeginUpdate();
    // Ends the update on every way out of the constructor, an exception included, and after
    // SetDataType has run.
    const TScopeExit endUpdate([this] { EndUpdate(); });
    // The methods below use the sample box without a null check, so it has to be made here, in the
    // constructor.
    FImageSampleBox = std::make_unique<TQzLBPkgImagesSampleBox>([this](TObject*) { Changed(); });
    SetDataType(dtyInteger);
}

// The cast relies on SetPkgImages being the way an own package gets stored.
TQzPkgImages* TQzLBPkgImages::PkgImages() const { return static_cast<TQzPkgImages*>(OwnPackage()); }

void TQzLBPkgImages::SetPkgImages(TQzPkgImages* value) { SetOwnPackage(value); }

void TQzLBPkgImages::SetImageSampleBox(TQzLBPkgImagesSampleBox* value) { FImageSampleBox->Assign(value); }

// The switches are fields of TQzPkgImagesSource, which knows no control; the setters therefore sit
// in the pickers, where SetRowSwitch is at hand.
void TQzLBPkgImages::SetVisibleIds(bool value) { SetRowSwitch(FVisibleIds, value); }

void TQzLBPkgImages::SetVisibleFormats(bool value) { SetRowSwitch(FVisibleFormats, value); }

void TQzLBPkgImages::SetVisibleSizes(TQzImageSizeType value) { SetRowSwitch(FVisibleSizes, value); }

void TQzLBPkgImages::SetPkgType(TQzPkgType value) { SetRowSwitch(FPkgType, value); }

TObject* TQzLBPkgImages::ListedSource() const { return GetImagesPackage(); }

void TQzLBPkgImages::AddItems(TQzStateItems& items, TObject* source) {
    // The source is what ListedSource returned, hence the cast. The qualified name is needed
    // because this override hides the inherited AddItems that takes a package.
    TQzPkgImagesSource::AddItems(items, *static_cast<TQzPkgImages*>(source));
}

Integer TQzLBPkgImages::PreviewShift(Integer rowHeight) {
    if (!FImageSampleBox->Visible()) return 0;
    // A set width of 40 shifts the text by 42; with 0 or less the sample is a square and the row
    // height is the shift.
    return FImageSampleBox->Width() > 0 ? FImageSampleBox->Width() + 2 : rowHeight;
}

bool TQzLBPkgImages::DrawPreview(TQzStateItem* item, TRect& rect) {
    if (FImageSampleBox->Visible()) DrawPkgImageRowSample(*Canvas(), rect, *FImageSampleBox, FindImage(item->Value()));
    return true;
}

void TQzLBPkgImages::DefaultMeasureItem(Integer& height) {
    // The base measures first and the sizes below can merely raise its result: two-line
    // descriptions need TwoLineHeight, and no row gets lower than 10.
    TQzCustomListPicker::DefaultMeasureItem(height);
    if (TwoLines()) height = std::max(height, TwoLineHeight());
    height = std::max<Integer>(height, 10);
}

// ---------------------------------------------------------------- combo

TQzCBPkgImages::TQzCBPkgImages(TComponent* owner) : TQzCustomComboPicker(owner) {
    BeginUpdate();
    const TScopeExit endUpdate([this] { EndUpdate(); });
    // The combo reports a changed sample box through PropertyChanged, where the list uses Changed.
    FImageSampleBox = std::make_unique<TQzLBPkgImagesSampleBox>([this](TObject*) { PropertyChanged(); });
    // The drop-down list is handed over by unique_ptr, so its ownership passes to the combo's
    // base.
    UsePickerDownList(std::make_unique<TQzCBPkgImagesDownList>(this));
    SetDataType(dtyInteger);
}

TQzPkgImages* TQzCBPkgImages::PkgImages() const { return static_cast<TQzPkgImages*>(OwnPackage()); }

void TQzCBPkgImages::SetPkgImages(TQzPkgImages* value) { SetOwnPackage(value); }

void TQzCBPkgImages::SetImageSampleBox(TQzLBPkgImagesSampleBox* value) { FImageSampleBox->Assign(value); }

void TQzCBPkgImages::SetVisibleIds(bool value) { SetRowSwitch(FVisibleIds, value); }

void TQzCBPkgImages::SetVisibleFormats(bool value) { SetRowSwitch(FVisibleFormats, value); }

void TQzCBPkgImages::SetVisibleSizes(TQzImageSizeType value) { SetRowSwitch(FVisibleSizes, value); }

void TQzCBPkgImages::SetPkgType(TQzPkgType value) { SetRowSwitch(FPkgType, value); }

TObject* TQzCBPkgImages::ListedSource() const { return GetImagesPackage(); }

void TQzCBPkgImages::AddItems(TQzStateItems& items, TObject* source) {
    TQzPkgImagesSource::AddItems(items, *static_cast<TQzPkgImages*>(source));
}

Integer TQzCBPkgImages::DropDownPreviewWidth(Integer rowHeight) {
    if (!FImageSampleBox->Visible()) return 0;
    // The bare width, without the 2 that the list's PreviewShift adds.
    return FImageSampleBox->Width() > 0 ? FImageSampleBox->Width() : rowHeight;
}

bool TQzCBPkgImages::DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) {
    if (FImageSampleBox->Visible()) DrawPkgImageRowSample(canvas, rect, *FImageSampleBox, FindImage(item->Value()));
    return true;
}

void TQzCBPkgImages::DefaultMeasureItem(Integer& height) {
    // Unlike the list, this starts from the height passed in and does not call the base.
    if (TwoLines()) height = std::max(height, TwoLineHeight());
    height = std::max<Integer>(height, 10);
}

bool TQzCBPkgImages::ShowsEditPreview() const { return FImageSampleBox->Visible(); }

// Passed on as set, so 0 or less is not turned into a square here as it is in
// DropDownPreviewWidth.
Integer TQzCBPkgImages::EditPreviewWidth() const { return FImageSampleBox->Width(); }

bool TQzCBPkgImages::DrawEditPreview(TCanvas& canvas, const TRect& rect) {
    // A null value leaves the field's preview empty. Here just the image is painted; the frame and
    // the background belong to the row drawing.
    if (!VarIsNull(Value())) FImageSampleBox->DrawImage(canvas, rect, FindImage(VarToStr(Value())));
    return true;
}
