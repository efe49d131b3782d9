/*
 * Fills a list box or combo box with the font families of the screen or printer and paints each
 * row in its own face. Both controls share FillFontItems, which puts the face name in an item's
 * value, the character set in its data slot and a number for the kind of font in its image.
 * CreateWnd fills the list when the window is made, and a change of options or device fills it
 * again unless an update is running. DrawItem later reads the character set back from the data
 * slot, so nothing else may be stored there.
 */
#include "lib/lists/font_lists.h"

#include <cstdint>
#include <cstring>

#include "lib/controls/label_caption.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/group_support.h"
#include "lib/groups/image_groups.h"
#include "lib/lists/combo_box_published.h"
#include "lib/lists/list_box_published.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/controls/printing/printer.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/draw_text.h"
#include "platform/graphics/font_enum.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_PUBLISHED(TQzFontListBox, TQzCustomListBox) {
    prop("Options", &T::Options, &T::SetOptions);
    // The values passed to def repeat the initial values of FDevice and FDrawFonts in the class,
    // so change them together.
    prop("Device", &T::Device, &T::SetDevice).def(fcdScreen);
    prop("DrawFonts", &T::DrawFonts, &T::SetDrawFonts).def(true);
    PublishListBoxProperties(*this, true);
}

QZ_PUBLISHED(TQzFontComboBox, TQzCustomComboBox) {
    prop("Options", &T::Options, &T::SetOptions);
    prop("Device", &T::Device, &T::SetDevice).def(fcdScreen);
    prop("DrawFonts", &T::DrawFonts, &T::SetDrawFonts).def(true);
    PublishComboBoxProperties(*this, true);
}

namespace {

// The constant exists for its initializer, which registers both classes during static
// initialization, before main runs.
const bool fontListsRegistered = [] {
    RegisterClasses({TQzFontListBox::StaticClass(), TQzFontComboBox::StaticClass()});
    return true;
}();

constexpr Byte HebrewCharset = 177;
constexpr Byte ArabicCharset = 178;
const char* const FontSample = "AbCdEfGhI";

// Each option can only reject, so a family must pass all that are set. With both fbNoOEMFonts and
// fbOEMFontsOnly the list comes out empty.
bool SkipsFamily(const LOGFONT& font, unsigned fontType, TQzFontLBOptions options) {
    // Only the symbol character set is rejected here; an Arabic or Hebrew family still passes.
    if (options.Contains(fbAnsiOnly) && font.lfCharSet == SYMBOL_CHARSET) return true;
    if (options.Contains(fbTrueTypeOnly) && !(fontType & TRUETYPE_FONTTYPE)) return true;
    if (options.Contains(fbFixedPitchOnly) && !(font.lfPitchAndFamily & FIXED_PITCH)) return true;
    if (options.Contains(fbNoOEMFonts) && font.lfCharSet == OEM_CHARSET) return true;
    if (options.Contains(fbOEMFontsOnly) && font.lfCharSet != OEM_CHARSET) return true;
    // A vector font is recognised by having neither the raster nor the TrueType flag.
    if (options.Contains(fbNoVectorFonts) && !(fontType & (RASTER_FONTTYPE | TRUETYPE_FONTTYPE))) return true;
    // Only raster fonts fail this test, so vector fonts pass it along with TrueType ones.
    if (options.Contains(fbScalableOnly) && (fontType & RASTER_FONTTYPE)) return true;
    return false;
}

// The device matters only for fonts that are neither TrueType nor fixed: such a font gives 47 on
// the printer and 169 on the screen, while a variable-pitch TrueType font gives 46 on both.
Integer FontKindImage(const TEXTMETRIC& metrics, TQzFontDevice device) {
    const bool trueType = metrics.tmPitchAndFamily & TMPF_TRUETYPE;
    // The flag set means variable pitch.
    const bool fixed = !(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH);
    if (trueType) return fixed ? 171 : 46;
    if (fixed) return 170;
    return device == fcdPrinter ? 47 : 169;
}

// Owns the screen's device context for the time of a fill.
class TScreenDC {
public:
    TScreenDC() : FDC(GetDC(nullptr)) {}
    ~TScreenDC() { ReleaseDC(nullptr, FDC); }
    // A copy would release the same device context a second time.
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    HDC Handle() const { return FDC; }

private:
    HDC FDC;
};

// The row text in the family's own font; for character sets whose letters
// say nothing about the face, the name in a readable font and a sample.
void DrawFontRowText(TCanvas& canvas, TQzStateItem* item, TRect rect, const String& text, TFont* readable,
                     TColor color) {
    const Byte charset = FontItemCharset(*item);
    TFont font;
    // Without a readable font the label is drawn with the defaults of a new TFont.
    if (readable) font.Assign(readable);
    const unsigned format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const bool sample =
        charset == DEFAULT_CHARSET || charset == SYMBOL_CHARSET || charset == HebrewCharset || charset == ArabicCharset;
    String shown = text;
    if (sample) {
        // The label must use a character set that can show the family's name, so the family's own
        // set is applied only after the label is drawn.
        font.SetCharset(DEFAULT_CHARSET);
        const String label = text + " : ";
        TRect labelRect = rect;
        DrawTextInFont(canvas.Handle(), label, labelRect, format, &font, color);
        // DT_CALCRECT draws nothing and shrinks the rectangle to the text. A label 80 wide in a
        // row starting at 10 makes the sample start at 90.
        TRect measured = rect;
        DrawTextInFont(canvas.Handle(), label, measured, format | DT_CALCRECT, &font, color);
        rect.Left += measured.Width();
        shown = FontSample;
    }
    // The face comes from the item's value, not from the text passed in, which may have been
    // changed for display.
    font.SetName(item->Value());
    font.SetCharset(charset);
    DrawTextInFont(canvas.Handle(), shown, rect, format, &font, color);
}

}  // namespace

// The data slot holds a number, not an address, and must not be dereferenced. Character set 177 is
// stored as the pointer value 177 and comes back unchanged; an empty slot reads as 0.
Byte FontItemCharset(const TQzStateItem& item) { return Byte(reinterpret_cast<uintptr_t>(item.Data())); }

void FillFontItems(TQzStateItems& items, TQzFontLBOptions options, TQzFontDevice device) {
    items.BeginUpdate();
    {
        // EndUpdate runs even when the enumeration throws, so the collection cannot stay locked in
        // its update state.
        const TScopeExit restore([&] { items.EndUpdate(); });
        items.Clear();
        auto add = [&](const LOGFONT& font, const TEXTMETRIC& metrics, unsigned fontType) {
            // Returning 1 keeps the enumeration going; 0 would end it at the first skipped family.
            if (SkipsFamily(font, fontType, options)) return 1;
            TQzStateItem* item = items.Add();
            // lfFaceName holds 32 characters, and the limit stops the read there if no terminator
            // is found.
            item->SetValue(String(font.lfFaceName, strnlen(font.lfFaceName, 32)));
            item->SetData(reinterpret_cast<void*>(uintptr_t(font.lfCharSet)));
            item->Image()->SetImage("System", FontKindImage(metrics, device));
            return 1;
        };
        if (device == fcdPrinter) {
            // The printer's handle is only borrowed from Printer() and is not released here.
            EnumFontFamilies(Printer()->Handle(), nullptr, add);
        } else {
            // The context lives only in this branch, so it is released before EndUpdate runs.
            const TScreenDC screen;
            EnumFontFamilies(screen.Handle(), nullptr, add);
        }
    }
}

// ---------------------------------------------------------------- font list box

TQzFontListBox::TQzFontListBox(TComponent* owner) : TQzCustomListBox(owner) { SetSorted(true); }

// Everything in the collection is replaced, including items added by other code.
void TQzFontListBox::Fill() { FillFontItems(*Items(), FOptions, FDevice); }

void TQzFontListBox::SetOptions(TQzFontLBOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    // During an update only the field is stored; this setter does not fill the list afterwards.
    if (!IsUpdating()) Fill();
}

void TQzFontListBox::SetDevice(TQzFontLBDevice value) {
    if (value == FDevice) return;
    FDevice = value;
    if (!IsUpdating()) Fill();
}

void TQzFontListBox::SetDrawFonts(bool value) {
    if (value == FDrawFonts) return;
    FDrawFonts = value;
    // The items do not depend on this flag, so a repaint is enough.
    if (!IsUpdating()) Invalidate();
}

void TQzFontListBox::CreateWnd() {
    TQzCustomListBox::CreateWnd();
    // Filling follows the inherited call, so the window exists by then. A window that is created
    // again gets a fresh list.
    Fill();
}

void TQzFontListBox::LinkLoaded() {
    // Forces the window to exist, and with it the fill in CreateWnd, before the inherited step
    // runs on the loaded list.
    HandleNeeded();
    TQzCustomListBox::LinkLoaded();
}

void TQzFontListBox::DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    if (!FDrawFonts) {
        TQzCustomListBox::DrawItem(item, rect, state);
        return;
    }
    TRect inner{rect.Left + InternalLeftRight(), rect.Top + InternalTopBottom(), rect.Right - InternalLeftRight(),
                rect.Bottom - InternalTopBottom()};
    // Both helpers take inner by reference and can narrow it, so the text must come last to get
    // the space they leave.
    DrawItemImage(item, inner);
    DrawCheck(item, inner);
    DrawFontRowText(*Canvas(), item, inner, DisplayText(item), Texts()->SetFont()->GetFont(),
                    ItemTextColor(item, state));
}

// ---------------------------------------------------------------- font combo box

TQzFontComboBox::TQzFontComboBox(TComponent* owner) : TQzCustomComboBox(owner) { SetSorted(true); }

void TQzFontComboBox::Fill() { FillFontItems(*Items(), FOptions, FDevice); }

void TQzFontComboBox::SetOptions(TQzFontCBOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    if (!IsUpdating()) Fill();
}

void TQzFontComboBox::SetDevice(TQzFontCBDevice value) {
    if (value == FDevice) return;
    FDevice = value;
    if (!IsUpdating()) Fill();
}

void TQzFontComboBox::SetDrawFonts(bool value) {
    FDrawFonts = value;
    // The items stay as they are, since the flag affects only how rows are drawn.
    PropertyChanged();
}

void TQzFontComboBox::CreateWnd() {
    TQzCustomComboBox::CreateWnd();
    Fill();
}

void TQzFontComboBox::AfterLoaded() {
    // As in the list box, the window and its items must be there before the inherited step.
    HandleNeeded();
    TQzCustomComboBox::AfterLoaded();
}

void TQzFontComboBox::DrawItem(TQzStateItem* item, const TRect& rect, TQzOwnerDrawState state) {
    // The rows belong to the drop-down list, so its canvas, margins, texts and colours are used,
    // not those of the combo box. Without a list there is nothing to paint on.
    TxListBox* list = DropDownList();
    if (!list) return;
    if (!FDrawFonts) {
        TQzCustomComboBox::DrawItem(item, rect, state);
        return;
    }
    TRect inner{rect.Left + list->InternalLeftRight(), rect.Top + list->InternalTopBottom(),
                rect.Right - list->InternalLeftRight(), rect.Bottom - list->InternalTopBottom()};
    list->DrawItemImage(item, inner);
    list->DrawCheck(item, inner);
    DrawFontRowText(*list->Canvas(), item, inner, list->DisplayText(item), list->Texts()->SetFont()->GetFont(),
                    list->ItemTextColor(item, state));
}
