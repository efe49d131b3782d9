// The texts a form shows: a component name where a caption belongs, a
// caption or status panel text its control cuts, and a button that shows
// nothing at all.
#include <algorithm>
#include <cctype>
#include <iterator>

#include "lib/bars/status_bar.h"
#include "lib/bars/status_panel.h"
#include "lib/controls/button.h"
#include "lib/controls/defined_parts.h"
#include "lib/controls/label_basic.h"
#include "lib/controls/speed_button.h"
#include "lib/drawing/draw_text.h"
#include "lib/drawing/image_text_layout.h"
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/groups/text_groups.h"
#include "lib/panels/group_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/graphics/bitmap.h"
#include "programs/common/layout_check_parts.h"

namespace {

// The texts a person reads on the control, as it paints them.
std::vector<String> ShownTexts(TControl& control) {
    // The first class that matches decides, so the order of these tests matters for a control that
    // passes more than one. A hidden text gives an empty list, and the caller's loop then has
    // nothing to look at.
    if (auto* label = dynamic_cast<TQzBasicLabel*>(&control))
        return label->Text()->Visible() ? std::vector<String>{label->GetCaptionText()} : std::vector<String>{};
    if (auto* button = dynamic_cast<TQzCustomSpeedButton*>(&control))
        return button->Text()->Visible() ? std::vector<String>{button->Caption()} : std::vector<String>{};
    if (auto* button = dynamic_cast<TQzCustomBitBtn*>(&control))
        return button->Text()->Visible() ? std::vector<String>{button->Caption()} : std::vector<String>{};
    if (auto* box = dynamic_cast<TQzCustomGroupBox*>(&control)) return {box->Title()->Caption()};
    // An edit with a password character paints that character in place of its text, so the text is
    // not among those a person reads.
    if (auto* edit = dynamic_cast<TCustomEdit*>(&control))
        return edit->PasswordChar() == 0 ? std::vector<String>{edit->Text()} : std::vector<String>{};
    if (auto* button = dynamic_cast<TButtonControl*>(&control)) return {button->Caption()};
    return {};
}

// One word as a person writes it ("Picture"): a caption that happens to be
// a component's name too reads as a caption.
bool IsPlainWord(const String& text) {
    // "Picture" passes; "PanelMain" fails at the M, "Edit1" at the digit and "picture" at its
    // first letter. A single capital passes too, as nothing follows it to fail. The empty test
    // must stay first, since the rest reads the first character. The casts are needed because the
    // character functions are undefined for negative values.
    if (text.empty() || !std::isupper(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

// False for an empty text and for one of blanks alone; the checks use it to pass over captions
// that paint no letters.
bool HasText(const String& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
}

// A text of several lines stays on the fault's one line.
String Quoted(const String& text) {
    String quoted = "\"";
    for (char c : text) {
        // A carriage return is dropped, so a Windows line break comes out as one \n.
        if (c == '\n') quoted += "\\n";
        else if (c != '\r') quoted += c;
    }
    return quoted + "\"";
}

// Captions measure on a canvas of their own.
TCanvas& LayoutMeasureCanvas() {
    // Built at the first call and kept for the later ones. It is given its one pixel just once,
    // and callers use the canvas for measuring, so its size sets no limit on the texts.
    static TBitmap bitmap;
    if (bitmap.Width() == 0) bitmap.SetSize(1, 1);
    return *bitmap.Canvas();
}

// Nothing stops the sides from crossing: a rectangle 10 wide inset by 6 ends with its right edge 2
// to the left of its left edge. The comparisons that follow then find no room for a text.
TRect Inset(const TRect& rect, int dx, int dy) {
    return TRect{rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
}

void ReportCut(TControl& control, const String& text, int needWidth, int needHeight, const TRect& area,
               TLayoutFindings& findings) {
    // Either direction is enough for a fault. With the slack of 2, an area 60 wide takes a text
    // that needs 62 and reports one that needs 63.
    if (needWidth <= area.Width() + LayoutSlack && needHeight <= area.Height() + LayoutSlack) return;
    findings.Add(control, "cuts its text " + Quoted(text) + ": it needs " + LayoutSize(needWidth, needHeight) +
                              " pixels and has " + LayoutSize(area.Width(), area.Height()));
}

void CheckLabelFits(TQzBasicLabel& label, TLayoutFindings& findings) {
    if (!label.Text()->Visible()) return;
    const String text = label.GetCaptionText();
    if (!HasText(text)) return;
    TRect need;
    // The label measures its own caption, so the result follows its own settings rather than
    // options rebuilt here as for buttons.
    label.MeasureText(text, need);
    ReportCut(label, text, need.Width(), need.Height(), label.ClientRect(), findings);
}

// A button's caption wraps within its content area, beside its glyph.
struct TButtonFace {
    TRect Area;
    // Both pointers belong to the button; a face is built for one check and must not outlive it.
    TQzButtonText* Text;
    TQzButtonImage* Image;
    String Caption;
    // Whether the image takes room beside the caption; when false, the image's size is left out of
    // the sum.
    bool HasGlyph;
};

// Measures the caption alone in the whole content area, then adds the room the glyph takes. With a
// caption of 40 x 13, a glyph of 16 x 16 and a spacing of 4, a glyph at the left or right needs 60
// x 16, one above or below needs 40 x 33, and an overlaid one needs 40 x 16, as it shares the
// caption's place.
void CheckButtonFits(TControl& button, const TButtonFace& face, TLayoutFindings& findings) {
    TQzButtonText& text = *face.Text;
    if (!text.Visible() || !HasText(face.Caption)) return;
    TQzTextOptions options;
    options.Width = text.Width();
    options.Alignment = text.Alignment();
    options.Layout = text.Layout();
    options.WordWrap = true;
    options.Angle = text.Angle();
    TRect measured;
    DrawCaption(LayoutMeasureCanvas(), face.Area, text.FontStyle(), measured, face.Caption, text.SetFont(), nullptr,
                nullptr, nullptr, true, text.Spacing3D(), true, false, options);
    int width = measured.Width(), height = measured.Height();
    if (face.HasGlyph) {
        const TQzButtonImage& glyph = *face.Image;
        // A negative spacing counts as none, so that it cannot make the need smaller than caption
        // and glyph together.
        const int spacing = std::max<int>(glyph.Spacing(), 0);
        switch (glyph.Layout()) {
            case iclLeft:
            case iclRight:
                width += spacing + glyph.Width();
                height = std::max<int>(height, glyph.Height());
                break;
            case iclTop:
            case iclBottom:
                height += spacing + glyph.Height();
                width = std::max<int>(width, glyph.Width());
                break;
            case iclOverlay:
                width = std::max<int>(width, glyph.Width());
                height = std::max<int>(height, glyph.Height());
                break;
        }
    }
    ReportCut(button, face.Caption, width, height, face.Area, findings);
}

// Inside the face's border (or the room a flat or moving face keeps), its
// shape's margins and the button's margin.
TRect ContentArea(TRect face, bool flat, bool shadow, bool border, const TQzButtonShape* shape, Integer margin) {
    // The face is a copy, cut down step by step. A raised face of 100 x 30 with a shadow, no shape
    // and a margin of 4 goes to 98 x 28 for the shadow, 96 x 26 for the border and 88 x 18 for the
    // margin.
    if (shadow && !flat) {
        face.Right -= 2;
        face.Bottom -= 2;
    }
    // One pixel a side, taken once however many of the three hold.
    if (flat || shadow || border) face = Inset(face, 1, 1);
    if (shape) face = Inset(face, shape->MarginLeftRight(), shape->MarginTopBottom());
    // A margin of zero or less takes nothing away.
    if (margin > 0) face = Inset(face, margin, margin);
    return face;
}

TButtonFace SpeedButtonFace(TQzCustomSpeedButton& button) {
    TQzMemoryImage* glyph = button.Image()->Image();
    // The state image stands in for a glyph only in the shape style, and below it still needs the
    // button's image to be visible.
    const bool stateGlyph = button.Style() == btsShape && Defined(button.ImagesButton()->ImageUp());
    return TButtonFace{ContentArea(button.GetFaceRect(), button.Flat(), button.Shadow(),
                                   button.Shape()->BorderStyle() != bosNone, button.Shape(), button.Margin()),
                       button.Text(), button.Image(), button.Caption(),
                       button.Image()->Visible() && (Defined(glyph) || stateGlyph)};
}

TButtonFace BitButtonFace(TQzCustomBitBtn& button) {
    TQzMemoryImage* glyph = button.Image()->Image();
    const bool stateGlyph = button.Style() == btsShape && Defined(button.ImagesButton()->ImageUp());
    // No flat look, shadow or shape is passed here, so just the border and the margin reduce the
    // client area.
    return TButtonFace{
        ContentArea(button.ClientRect(), false, false, button.BorderStyle() != bosNone, nullptr, button.Margin()),
        button.Text(), button.Image(), button.Caption(), button.Image()->Visible() && (Defined(glyph) || stateGlyph)};
}

void CheckGroupBoxTitleFits(TQzCustomGroupBox& box, TLayoutFindings& findings) {
    const String& title = box.Title()->Caption();
    if (!HasText(title)) return;
    TRect rect;
    // The box says where its title goes, so position counts as well as size: a short title pushed
    // past an edge is a fault too. In a box 100 wide, a title ending at 102 passes and one ending
    // at 103 is reported.
    box.GetTitleRect(rect);
    const TRect inside{0, 0, box.Width(), box.Height()};
    if (rect.Left >= -LayoutSlack && rect.Top >= -LayoutSlack && rect.Right <= inside.Right + LayoutSlack &&
        rect.Bottom <= inside.Bottom + LayoutSlack)
        return;
    findings.Add(box, "cuts its title " + Quoted(title) + ": it needs " + LayoutSize(rect.Width(), rect.Height()) +
                          " pixels at " + LayoutRect(rect) + " and has " + LayoutSize(box.Width(), box.Height()));
}

// A status panel's text is laid out beside its image inside the panel's
// border and the bar's inner margins.
void CheckStatusPanelFits(TQzCustomStatusBar& bar, TQzStatusBarPanel& panel, TLayoutFindings& findings) {
    TQzStatusBarTexts& texts = *panel.EffectiveText();
    const String text = panel.DisplayText();
    // Panels that are not shown, draw a progress bar or have no readable text cannot cut one.
    if (!panel.IsShown() || panel.Style() == spsProgressBar || !texts.Visible() || !HasText(text)) return;
    TRect area;
    // A panel wholly beyond the bar's client area is passed over; one partly beyond it is measured
    // in the part that remains.
    if (!IntersectRect(area, panel.PanelRect(), bar.ClientRect())) return;
    if (bar.Bordered()) area = Inset(area, 1, 1);
    area = Inset(area, bar.InternalLeftRight(), bar.InternalTopBottom());
    const TQzGroupImages& images = *bar.Images();
    const bool imageShown = images.Visible() && panel.Image()->IsDefined();
    TRect imageRect = imageShown ? TRect{0, 0, images.Width(), images.Height()} : TRect{};
    TRect textRect{};
    // Divides the area between image and text. The text is then measured against its own share,
    // not the whole panel, so a wide image can be what makes it too long.
    CalcImageTextLayout(images.Layout(), true, area, images.Spacing(), true, imageShown, textRect, imageRect);
    TQzTextOptions options;
    options.Width = texts.Width();
    options.Alignment = panel.TextAlignment();
    options.Layout = texts.Layout();
    // Wrapping follows the panel's settings, where the button check turns it on regardless.
    options.WordWrap = texts.WordWrap();
    options.ShowAccelChar = texts.ShowAccelChar();
    options.Angle = texts.Angle();
    TRect measured;
    DrawCaption(LayoutMeasureCanvas(), textRect, texts.FontStyle(), measured, text, texts.SetFont(), nullptr, nullptr,
                nullptr, true, texts.Spacing3D(), true, false, options);
    if (measured.Width() <= textRect.Width() + LayoutSlack && measured.Height() <= textRect.Height() + LayoutSlack)
        return;
    // The fault is written against the bar, so the panel's index is what tells its panels apart.
    findings.Add(bar, "cuts the text " + Quoted(text) + " of its panel " + std::to_string(panel.Index()) +
                          ": it needs " + LayoutSize(measured.Width(), measured.Height()) + " pixels and has " +
                          LayoutSize(textRect.Width(), textRect.Height()));
}

// A picture: a glyph or state image that resolves, an image face, a figure
// other than the plain rectangle, or a drop-down arrow.
template <class TButton>
bool ShowsPicture(TButton& button) {
    // A glyph needs the button's image to be visible, while an image face counts without it. In
    // the shape style any figure but the rectangle is enough by itself.
    const bool glyph =
        button.Image()->Visible() &&
        (Defined(button.Image()->Image()) || (button.Style() == btsShape && Defined(button.ImagesButton()->ImageUp())));
    const bool imageFace = button.Style() == btsImage && Defined(button.ImagesButton()->ImageUp());
    const bool figure = button.Style() == btsShape && button.Shape()->Shape() != shaRectangle;
    return glyph || imageFace || figure;
}

// Buttons whose face is the colour they choose, with nothing drawn on it:
// GridTour's grouped rows' colour.
constexpr const char* ColourSwatches[] = {"SBRowColor"};

bool IsColourSwatch(const TControl& button) {
    // Matched by the exact component name: renaming the button brings its fault back unless the
    // list changes with it.
    return std::any_of(std::begin(ColourSwatches), std::end(ColourSwatches),
                       [&](const char* name) { return button.Name() == name; });
}

template <class TButton>
void CheckFaceShowsSomething(TButton& button, bool dropArrow, TLayoutFindings& findings) {
    // A caption of blanks counts as no text, so such a button needs a picture, an arrow or a place
    // among the swatches.
    const bool text = button.Text()->Visible() && HasText(button.Caption());
    if (text || dropArrow || ShowsPicture(button) || IsColourSwatch(button)) return;
    findings.Add(button, "shows neither a picture nor a text");
}

}  // namespace

// A text must equal a component's name exactly, case included; a name inside a longer sentence is
// no fault. "PanelMain" shown on a label is reported if any component in the set has that name,
// while "Picture" passes as a plain word.
void CheckShownNames(TControl& control, const std::set<String>& names, TLayoutFindings& findings) {
    for (const String& text : ShownTexts(control)) {
        if (!names.count(text) || IsPlainWord(text)) continue;
        findings.Add(control, text == control.Name() ? "shows its own name " + Quoted(text)
                                                     : "shows the component name " + Quoted(text));
    }
}

// One check per control, chosen by the first class that matches. Controls of other classes, edits
// among them, are not measured. For a status bar each panel is checked by itself, so one bar can
// give several faults.
void CheckTextFits(TControl& control, TLayoutFindings& findings) {
    if (auto* label = dynamic_cast<TQzBasicLabel*>(&control)) CheckLabelFits(*label, findings);
    else if (auto* speed = dynamic_cast<TQzCustomSpeedButton*>(&control))
        CheckButtonFits(control, SpeedButtonFace(*speed), findings);
    else if (auto* bit = dynamic_cast<TQzCustomBitBtn*>(&control))
        CheckButtonFits(control, BitButtonFace(*bit), findings);
    else if (auto* box = dynamic_cast<TQzCustomGroupBox*>(&control)) CheckGroupBoxTitleFits(*box, findings);
    else if (auto* bar = dynamic_cast<TQzCustomStatusBar*>(&control))
        for (Integer i = 0; i < bar->Panels()->Count(); ++i)
            CheckStatusPanelFits(*bar, *bar->Panels()->Items(i), findings);
}

// The drop-down arrow is asked of speed buttons alone; a bit button must show a picture or a text.
void CheckButtonFace(TControl& control, TLayoutFindings& findings) {
    if (auto* speed = dynamic_cast<TQzCustomSpeedButton*>(&control))
        CheckFaceShowsSomething(*speed, speed->ButtonDown()->Visible(), findings);
    else if (auto* bit = dynamic_cast<TQzCustomBitBtn*>(&control)) CheckFaceShowsSomething(*bit, false, findings);
}

// Only a label can answer true. The overlap check uses this to let an empty label lie over its
// neighbours without a fault.
bool ShowsNothing(TControl& control) {
    auto* label = dynamic_cast<TQzBasicLabel*>(&control);
    if (!label) return false;
    const bool text = label->Text()->Visible() && HasText(label->GetCaptionText());
    const bool image = label->Image()->Visible() && Defined(label->Image()->Image());
    // A visible shape or a background image makes even a label without text something to see.
    return !text && !image && !label->Shape()->Visible() && !Defined(label->SetBackGround());
}
