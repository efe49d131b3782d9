// The font-set pickers and the sample and style areas of their rows.
#include <algorithm>
#include <cstdlib>

#include "lib/drawing/canvas_guard.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_images.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/group_support.h"
#include "lib/lists/picker_published.h"
#include "lib/lists/sets_pickers.h"
#include "platform/classes/class_registry.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/graphics_objects.h"

// The defaults repeat the field initialisers in the header, FVisible true and FWidth 30, so one
// has to change together with the other.
QZ_PUBLISHED(TQzLBSetsFontStyleBox, TPersistent) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(30);
    prop("ImageBold", &T::ImageBold, &T::SetImageBold);
    prop("ImageItalic", &T::ImageItalic, &T::SetImageItalic);
    prop("ImageUnderline", &T::ImageUnderline, &T::SetImageUnderline);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetFont", &T::SetFont, &T::SetSetFont);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
    prop("VisibleSize", &T::VisibleSize, &T::SetVisibleSize);
    prop("VisibleStyle", &T::VisibleStyle, &T::SetVisibleStyle);
}

// As with the style box, the defaults stand for the header's initialisers, here FVisible true and
// FWidth 40.
QZ_PUBLISHED(TQzLBSetsFontSampleBox, TPersistent) {
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Width", &T::Width, &T::SetWidth).def(40);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColText", &T::SetColText, &T::SetSetColText);
}

QZ_PUBLISHED(TQzCBSetsFontDownList, TQzComboBoxDownList) {}

// The selection is published as dtyString because a row's value is the name of its set.
QZ_PUBLISHED(TQzLBSetsFont, TQzCustomListPicker) {
    PublishListPickerSelection(*this, dtyString);
    PublishListPickerProperties(*this);
    prop("VisibleNames", &T::VisibleNames, &T::SetVisibleNames).def(true);
    prop("VisibleDescriptions", &T::VisibleDescriptions, &T::SetVisibleDescriptions).def(true);
    prop("FontStyleBox", &T::FontStyleBox, &T::SetFontStyleBox);
    prop("FontSampleBox", &T::FontSampleBox, &T::SetFontSampleBox);
}

// The style and sample boxes are published on the picker itself and not on its down list, since
// the same two boxes shape the drop-down rows and the edit part.
QZ_PUBLISHED(TQzCBSetsFont, TQzCustomComboPicker) {
    PublishComboPickerProperties(*this, dtyString);
    prop("Edition", &T::Edition, &T::SetEdition).def(false);
    prop("VisibleNames", &T::VisibleNames, &T::SetVisibleNames).def(true);
    prop("VisibleDescriptions", &T::VisibleDescriptions, &T::SetVisibleDescriptions).def(true);
    prop("FontStyleBox", &T::FontStyleBox, &T::SetFontStyleBox);
    prop("FontSampleBox", &T::FontSampleBox, &T::SetFontSampleBox);
    prop("DownList", &T::DownList, &T::SetDownList);
}

namespace {

// The constant is there for its initialiser, which registers both picker classes while the
// program's static objects are set up. The boxes and the down list are parts of a picker and are
// not in the list.
const bool fontSetPickersRegistered = [] {
    RegisterClasses({TQzLBSetsFont::StaticClass(), TQzCBSetsFont::StaticClass()});
    return true;
}();

// Text centred both ways on one line, over what lies below.
void DrawCentredText(TCanvas& canvas, const String& text, TRect rect) {
    TCanvasGuard guard(canvas);
    // A clear brush keeps the text output from painting a box behind the letters, so the
    // background drawn before stays visible.
    canvas.Brush()->SetStyle(bsClear);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as
    // itself instead of underlining the next letter.
    DrawText(canvas.Handle(), text, rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

// "Abc" in the set's font, no taller than the box allows.
void DrawFontSample(TCanvas& canvas, TQzPkgDisplaySetFont& set, const TRect& box, TColor color) {
    // The inset keeps the letters off the frame that DrawFontSetPreview draws around the box
    // afterwards.
    TRect inner = box;
    InflateRect(inner, -3, -2);
    TCanvasGuard guard(canvas);
    // Assign copies the whole font with its colour, so the wanted colour has to be set after it.
    canvas.Font()->Assign(&set.Font());
    canvas.Font()->SetColor(color);
    // A font height may be negative, which counts the character height without leading, hence the
    // absolute value. A box 24 high leaves an inner height of 20 and a limit of 16: a font of
    // height -32 is cut to 16, one of -13 stays as it is.
    if (std::abs(canvas.Font()->Height()) > inner.Height() - 4) canvas.Font()->SetHeight(inner.Height() - 4);
    DrawCentredText(canvas, "Abc", inner);
}

// Measures by calling DrawMemoryImage with an empty rectangle and its last flag true, where
// DrawStyleImages passes false to paint, and takes the size from the rectangle that is handed
// back.
TSize StyleImageSize(TCanvas& canvas, TQzMemoryImage* image) {
    TRect measured{0, 0, 0, 0};
    DrawMemoryImage(canvas, TRect{0, 0, 0, 0}, image, measured, false, 0, 0, false, true, istUp, true);
    return TSize{measured.Width(), measured.Height()};
}

// The bold, italic and underline slots from `left`, each as wide as its
// image and one pixel apart, in a band of `height` from `top`; an image shows
// only when the font has its style. Answers the right edge of the last slot.
Integer DrawStyleImages(TCanvas& canvas, TQzLBSetsFontStyleBox& style, const TFontStyles fontStyle, Integer left,
                        Integer top, Integer height) {
    // The order here is the order on screen, and the loop below counts on exactly three slots.
    const std::pair<TQzMemoryImage*, TFontStyle> slots[] = {
        {style.ImageBold(), fsBold}, {style.ImageItalic(), fsItalic}, {style.ImageUnderline(), fsUnderline}};
    Integer x = left;
    for (Integer i = 0; i < 3; ++i) {
        const TSize size = StyleImageSize(canvas, slots[i].first);
        // A missing style skips the painting only. The slot still takes its width, so a mark
        // stands at the same place in every row.
        if (fontStyle.Contains(slots[i].second)) {
            TRect drawn;
            DrawMemoryImage(canvas, TRect{x, top, x + size.cx, top + height}, slots[i].first, drawn, false, size.cy,
                            size.cx, false, true, istUp, false);
        }
        // The gap follows the first two slots only. Three images 10 wide from x 5 stand at 5, 16
        // and 27, and the answer is 37.
        x += size.cx + (i < 2 ? 1 : 0);
    }
    return x;
}

// Paints the background, then picks a layout by what fits the height: marks and size text side by
// side when they cannot be stacked, one of them alone in the middle, or the marks above the text.
void DrawFontStyleArea(TCanvas& canvas, TQzPkgDisplaySetFont& set, TQzLBSetsFontStyleBox& style, const TRect& area) {
    FillBackGround(canvas, area, style.SetBackGround());
    const TFont& setFont = set.Font();
    TCanvasGuard guard(canvas);
    // The font has to be in place before the text is measured below, because the height of the
    // size text depends on it.
    canvas.Font()->Assign(style.SetFont()->GetFont());
    canvas.Font()->SetColor(style.SetColText()->GetColor());
    const String sizeText = std::to_string(setFont.Size()) + " pto";
    // Height of the size text, 0 when it is switched off; the branches below read 0 as not shown.
    const Integer b = style.VisibleSize() ? canvas.TextHeight(sizeText) : 0;
    // c becomes the height of the tallest mark and stays 0 when the marks are switched off, while
    // imagesWidth adds up the three widths in either case.
    Integer c = 0, imagesWidth = 0;
    for (TQzMemoryImage* image : {style.ImageBold(), style.ImageItalic(), style.ImageUnderline()}) {
        const TSize size = StyleImageSize(canvas, image);
        imagesWidth += size.cx;
        if (style.VisibleStyle()) c = std::max<Integer>(c, size.cy);
    }
    const Integer h = area.Height();
    // The 2 taken off are the two one-pixel gaps between the slots. With a width of 30 and three
    // images 8 wide, (30 - 24 - 2) / 2 puts the first slot 2 pixels in.
    const Integer centredLeft = area.Left + (style.Width() - imagesWidth - 2) / 2;
    // Too low for stacking, so both parts share one band as high as the taller of them. With h 20,
    // b 13 and c 8 the sum of 21 is too much; the band is 13 high and starts 3 below the top.
    if (b + c >= h) {
        Integer m = style.VisibleStyle() && c > 0 ? c : 0;
        if (style.VisibleSize()) m = std::max(m, b);
        // With neither part shown the sum is 0, and this branch is then reached only for an area
        // without height.
        if (m <= 0) return;
        const Integer top = area.Top + (h - m) / 2;
        Integer textLeft = area.Left;
        // The text gets what is left of the area, starting 2 pixels after the last slot; without
        // marks it is centred over the full width.
        if (style.VisibleStyle()) textLeft = DrawStyleImages(canvas, style, setFont.Style(), area.Left + 1, top, m) + 2;
        if (style.VisibleSize()) DrawCentredText(canvas, sizeText, TRect{textLeft, top, area.Right, top + m});
    } else if (b == 0) {
        // The size text takes no room here, so the marks are centred in the height: h 20 and c 8
        // put them 6 below the top.
        DrawStyleImages(canvas, style, setFont.Style(), centredLeft, area.Top + (h - c) / 2, c);
    } else if (c == 0) {
        const Integer top = area.Top + (h - b) / 2;
        DrawCentredText(canvas, sizeText, TRect{area.Left, top, area.Right, top + b});
    } else {
        // The free height is split into three equal gaps: above the marks, between marks and text,
        // and below the text. With h 30, b 13 and c 8 each gap is 3, the marks start at 3 and the
        // text at 14, ending at 27. A remainder of the division goes to the bottom gap.
        const Integer g = (h - b - c) / 3;
        DrawStyleImages(canvas, style, setFont.Style(), centredLeft, area.Top + g, c);
        const Integer top = area.Top + 2 * g + c;
        DrawCentredText(canvas, sizeText, TRect{area.Left, top, area.Right, top + b});
    }
}

// Answers null both for no display and for a name without a set, so callers need a single test.
TQzPkgDisplaySetFont* FindFontSet(TQzPkgDisplay* display, const String& name) {
    return display ? display->SetsFont().FindByName(name) : nullptr;
}

}  // namespace

// The order counts: the sample takes its box from the left and shortens `rect`, and the style area
// is then cut from the right of what remains. A hidden part leaves `rect` untouched, so the text
// gets its room.
void DrawFontSetPreview(TCanvas& canvas, TQzPkgDisplaySetFont& set, TRect& rect, TQzLBSetsFontSampleBox& sample,
                        TQzLBSetsFontStyleBox& style) {
    if (sample.Visible()) {
        const TRect box = PickerPreviewRect(rect, sample.Width());
        // Without a defined background the box is not filled, and the row's own background shows
        // behind the letters.
        if (sample.SetBackGround()->IsDefined()) FillBackGround(canvas, box, sample.SetBackGround());
        DrawFontSample(canvas, set, box, sample.SetColText()->GetColor());
        // The frame comes last, otherwise the fill or the letters could cover it.
        FramePickerSwatch(canvas, box);
        rect = PickerTextRect(rect, box);
    }
    if (style.Visible()) {
        // The left edge is held at rect.Left, so a narrow row never gives an area that reaches
        // over the sample. A rest of 45 to 200 with width 30 gives an area from 170 and text up to
        // 170; a rest only 20 wide goes to the area entirely and leaves the text no width.
        const TRect area{std::max<Integer>(rect.Right - style.Width(), rect.Left), rect.Top, rect.Right, rect.Bottom};
        DrawFontStyleArea(canvas, set, style, area);
        rect.Right = area.Left;
    }
}

// ---------------------------------------------------------------- boxes

TQzLBSetsFontStyleBox::TQzLBSetsFontStyleBox(const TNotifyEvent& changed) : FChanged(changed) {
    // The images and references share this handler, so a change inside one of them travels through
    // Changed() to the picker just as a change of a plain property does. It holds the box's
    // address, so the box must stay where it was created; the pickers keep it behind a unique_ptr.
    const TNotifyEvent own = [this](TObject*) { Changed(); };
    FImageBold = NewGroupImage(154, own);
    FImageItalic = NewGroupImage(155, own);
    FImageUnderline = NewGroupImage(156, own);
    FSetBackGround = NewGroupSetBackGround("Dft_BGMLight", true, own);
    FSetFont = NewGroupSetFont("Dft_Font", true, own);
    FSetColText = NewGroupSetColor("Dft_ColText", true, own);
}

// Defined here, where the image and reference types are complete; the header only names them, and
// unique_ptr needs the full type to delete.
TQzLBSetsFontStyleBox::~TQzLBSetsFontStyleBox() = default;

// Passes the box itself as the sender, not the part that changed.
void TQzLBSetsFontStyleBox::Changed() {
    if (FChanged) FChanged(this);
}

// Reports only when StoreChanged answers true, so setting the same value again causes no work in
// the picker.
void TQzLBSetsFontStyleBox::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzLBSetsFontStyleBox::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

// The part setters copy into the box's own object and do not keep the pointer, which stays the
// caller's. They do not call Changed() themselves; that is left to the handler the part was given
// in the constructor.
void TQzLBSetsFontStyleBox::SetImageBold(TQzMemoryImage* value) { FImageBold->Assign(value); }
void TQzLBSetsFontStyleBox::SetImageItalic(TQzMemoryImage* value) { FImageItalic->Assign(value); }
void TQzLBSetsFontStyleBox::SetImageUnderline(TQzMemoryImage* value) { FImageUnderline->Assign(value); }
void TQzLBSetsFontStyleBox::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzLBSetsFontStyleBox::SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
void TQzLBSetsFontStyleBox::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }

void TQzLBSetsFontStyleBox::SetVisibleSize(bool value) {
    if (StoreChanged(FVisibleSize, value)) Changed();
}

void TQzLBSetsFontStyleBox::SetVisibleStyle(bool value) {
    if (StoreChanged(FVisibleStyle, value)) Changed();
}

// Copies through the setters, so each property that differs may report on its own and one Assign
// can notify the picker several times. FChanged is not copied: the box goes on reporting to its
// own picker. A source of another kind is left to the base class.
void TQzLBSetsFontStyleBox::Assign(const TPersistent* source) {
    const auto* box = As<TQzLBSetsFontStyleBox>(source);
    if (!box) {
        TPersistent::Assign(source);
        return;
    }
    SetVisible(box->FVisible);
    SetWidth(box->FWidth);
    SetImageBold(box->ImageBold());
    SetImageItalic(box->ImageItalic());
    SetImageUnderline(box->ImageUnderline());
    SetSetBackGround(box->SetBackGround());
    SetSetFont(box->SetFont());
    SetSetColText(box->SetColText());
    SetVisibleSize(box->FVisibleSize);
    SetVisibleStyle(box->FVisibleStyle);
}

TQzLBSetsFontSampleBox::TQzLBSetsFontSampleBox(const TNotifyEvent& changed) : FChanged(changed) {
    // The same chain as in the style box: part, Changed(), FChanged, picker.
    const TNotifyEvent own = [this](TObject*) { Changed(); };
    FSetBackGround = NewGroupSetBackGround("Dft_BGMLight", false, own);
    FSetColText = NewGroupSetColor("Dft_ColText", true, own);
}

TQzLBSetsFontSampleBox::~TQzLBSetsFontSampleBox() = default;

void TQzLBSetsFontSampleBox::Changed() {
    if (FChanged) FChanged(this);
}

void TQzLBSetsFontSampleBox::SetVisible(bool value) {
    if (StoreChanged(FVisible, value)) Changed();
}

void TQzLBSetsFontSampleBox::SetWidth(Integer value) {
    if (StoreChanged(FWidth, value)) Changed();
}

void TQzLBSetsFontSampleBox::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzLBSetsFontSampleBox::SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }

// Works as the style box's Assign does, setter by setter and without touching FChanged.
void TQzLBSetsFontSampleBox::Assign(const TPersistent* source) {
    const auto* box = As<TQzLBSetsFontSampleBox>(source);
    if (!box) {
        TPersistent::Assign(source);
        return;
    }
    SetVisible(box->FVisible);
    SetWidth(box->FWidth);
    SetSetBackGround(box->SetBackGround());
    SetSetColText(box->SetColText());
}

// ---------------------------------------------------------------- list

TQzLBSetsFont::TQzLBSetsFont(TComponent* owner)
    : TQzCustomListPicker(owner),
      FFontStyleBox(std::make_unique<TQzLBSetsFontStyleBox>([this](TObject*) { Changed(); })),
      FFontSampleBox(std::make_unique<TQzLBSetsFontSampleBox>([this](TObject*) { Changed(); })) {}

// The cast rests on SetPkgDisplay, which lets in nothing but a display package.
TQzPkgDisplay* TQzLBSetsFont::PkgDisplay() const { return static_cast<TQzPkgDisplay*>(OwnPackage()); }

void TQzLBSetsFont::SetPkgDisplay(TQzPkgDisplay* value) { SetOwnPackage(value); }

// Names and captions are built into the row texts by AddItems, so a change of either switch shows
// only once the rows are filled again.
void TQzLBSetsFont::SetVisibleNames(bool value) { SetRowSwitch(FVisibleNames, value); }

void TQzLBSetsFont::SetVisibleDescriptions(bool value) { SetRowSwitch(FVisibleDescriptions, value); }

void TQzLBSetsFont::SetFontStyleBox(TQzLBSetsFontStyleBox* value) { FFontStyleBox->Assign(value); }
void TQzLBSetsFont::SetFontSampleBox(TQzLBSetsFontSampleBox* value) { FFontSampleBox->Assign(value); }

TObject* TQzLBSetsFont::ListedSource() const { return ListedDisplay(PkgDisplay()); }

// Needs the display that ListedSource answers, and not null, since the source is cast and used
// without a test.
void TQzLBSetsFont::AddItems(TQzStateItems& items, TObject* source) {
    AddSetItems(items, static_cast<TQzPkgDisplay*>(source)->SetsFont(), FVisibleNames, FVisibleDescriptions);
}

// Counts the sample alone, because the style area lies at the right end and does not move the
// text. A width of 40 shifts by 43; a width of 0 shifts by the row height.
Integer TQzLBSetsFont::PreviewShift(Integer rowHeight) {
    if (!FFontSampleBox->Visible()) return 0;
    return FFontSampleBox->Width() > 0 ? FFontSampleBox->Width() + 3 : rowHeight;
}

// The set is looked up by name at each paint. Answers false, with nothing drawn, when the display
// has no set of that name.
bool TQzLBSetsFont::DrawPreview(TQzStateItem* item, TRect& rect) {
    TQzPkgDisplaySetFont* set = FindFontSet(ListedDisplay(PkgDisplay()), item->Value());
    if (!set) return false;
    DrawFontSetPreview(*Canvas(), *set, rect, *FFontSampleBox, *FFontStyleBox);
    return true;
}

// The base's height is a lower bound; two lines are needed only when name and caption are both
// shown.
void TQzLBSetsFont::DefaultMeasureItem(Integer& height) {
    TQzCustomListPicker::DefaultMeasureItem(height);
    if (FVisibleNames && FVisibleDescriptions) height = std::max(height, TwoLineHeight());
}

// ---------------------------------------------------------------- combo

TQzCBSetsFont::TQzCBSetsFont(TComponent* owner)
    : TQzCustomComboPicker(owner),
      FFontStyleBox(std::make_unique<TQzLBSetsFontStyleBox>([this](TObject*) { PropertyChanged(); })),
      FFontSampleBox(std::make_unique<TQzLBSetsFontSampleBox>([this](TObject*) { PropertyChanged(); })) {
    // The picker hands its down list to the base, which owns it from then on.
    UsePickerDownList(std::make_unique<TQzCBSetsFontDownList>(this));
}

TQzPkgDisplay* TQzCBSetsFont::PkgDisplay() const { return static_cast<TQzPkgDisplay*>(OwnPackage()); }

void TQzCBSetsFont::SetPkgDisplay(TQzPkgDisplay* value) { SetOwnPackage(value); }

void TQzCBSetsFont::SetVisibleNames(bool value) { SetRowSwitch(FVisibleNames, value); }

void TQzCBSetsFont::SetVisibleDescriptions(bool value) { SetRowSwitch(FVisibleDescriptions, value); }

void TQzCBSetsFont::SetFontStyleBox(TQzLBSetsFontStyleBox* value) { FFontStyleBox->Assign(value); }
void TQzCBSetsFont::SetFontSampleBox(TQzLBSetsFontSampleBox* value) { FFontSampleBox->Assign(value); }

TObject* TQzCBSetsFont::ListedSource() const { return ListedDisplay(PkgDisplay()); }

void TQzCBSetsFont::AddItems(TQzStateItems& items, TObject* source) {
    AddSetItems(items, static_cast<TQzPkgDisplay*>(source)->SetsFont(), FVisibleNames, FVisibleDescriptions);
}

// Adds both areas, since here the whole width of the row matters and not just the start of the
// text: 40 and 30 give 70. With a sample width of 0 and rows 16 high it is 46.
Integer TQzCBSetsFont::DropDownPreviewWidth(Integer rowHeight) {
    Integer width = 0;
    if (FFontSampleBox->Visible()) width += FFontSampleBox->Width() > 0 ? FFontSampleBox->Width() : rowHeight;
    if (FFontStyleBox->Visible()) width += FFontStyleBox->Width();
    return width;
}

bool TQzCBSetsFont::DrawPreview(TCanvas& canvas, TQzStateItem* item, TRect& rect) {
    TQzPkgDisplaySetFont* set = FindFontSet(ListedDisplay(PkgDisplay()), item->Value());
    if (!set) return false;
    DrawFontSetPreview(canvas, *set, rect, *FFontSampleBox, *FFontStyleBox);
    return true;
}

// Unlike the list, this only raises the height it is given and does not ask the base first.
void TQzCBSetsFont::DefaultMeasureItem(Integer& height) {
    if (FVisibleNames && FVisibleDescriptions) height = std::max(height, TwoLineHeight());
}

// The edit part shows the sample alone; the style area appears in the drop-down rows only.
bool TQzCBSetsFont::ShowsEditPreview() const { return FFontSampleBox->Visible(); }

Integer TQzCBSetsFont::EditPreviewWidth() const { return FFontSampleBox->Width(); }

// False says that there is no preview at all. A null value or an unknown name answers true and
// leaves the area empty, so the space of the sample is kept.
bool TQzCBSetsFont::DrawEditPreview(TCanvas& canvas, const TRect& rect) {
    if (!FFontSampleBox->Visible()) return false;
    if (VarIsNull(Value())) return true;
    TQzPkgDisplaySetFont* set = FindFontSet(ListedDisplay(PkgDisplay()), VarToStr(Value()));
    if (!set) return true;
    TCanvasGuard guard(canvas);
    canvas.Font()->Assign(&set->Font());
    canvas.Font()->SetColor(FFontSampleBox->SetColText()->GetColor());
    // The same cut as in DrawFontSample but without its inset: a height of 24 allows a font of 20
    // here and 16 in a row.
    if (std::abs(canvas.Font()->Height()) > rect.Height() - 4) canvas.Font()->SetHeight(rect.Height() - 4);
    DrawCentredText(canvas, "Abc", rect);
    return true;
}
