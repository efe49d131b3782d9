/*
 * Sets up four rulers, a scrollable picture and the controls that change them. The constructor
 * creates everything except the enum choices. DoCreate adds those, loads the starting values from
 * the top ruler, records the picture's size and only then attaches the handlers. Option changes
 * reach the rulers through EachRuler, while mouse moves and scrolling treat the horizontal and
 * vertical pairs apart. ZoomPicture keeps the picture's size in step with the scales.
 */
#include "programs/controltour/pages/wd_ruler1.h"

#include <cmath>

#include "lib/bars/ruler.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label.h"
#include "lib/controls/label_caption.h"
#include "lib/controls/pkg_image.h"
#include "lib/entry/edit.h"
#include "lib/foundation/masks/mask.h"
#include "lib/foundation/masks/mask_convert.h"
#include "lib/foundation/masks/mask_info.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/lists/combo_box.h"
#include "lib/panels/group_box.h"
#include "lib/panels/scroll_bar_settings.h"
#include "lib/panels/scroll_box.h"
#include "platform/rtl/scope_exit.h"

QZ_DEFINE_CLASS(TFrRuler1)

namespace {

// Percentages: ZoomPicture divides by 100, so 100 gives the picture its recorded size.
constexpr Integer RulerZooms[] = {500, 200, 150, 100, 75, 50, 25, 10};

// A ruler's value at a point, in its units at its zoom, as the position
// labels show it.
String RulerValueText(const TQzRuler& ruler, Integer pixels) {
    // One locale serves both to build the mask and to format the number, so the two agree. It is
    // fetched anew for each text.
    const TQzFormatLocale locale = ActiveFormatLocale();
    TQzMaskInfo info;
    BuildMaskInfo(nullptr, info, dtyDouble, ">-&", dyeYear4, locale);
    return FormatMaskValue(info, Variant(double(ruler.PixelsToUnits(pixels))), 20, dyeYear4, 2, locale);
}

// The caller creates the edit, since some belong to the group box and one to the page. Returning
// it lets creation and setup fit in one expression.
TQzEdit* NewRulerNumberEdit(TQzEdit* edit, const String& caption) {
    edit->SetDataType(dtyInteger);
    edit->ILabel()->SetCaption(caption);
    return edit;
}

}  // namespace

TFrRuler1::TFrRuler1(TComponent* owner) : TCtEditPage(owner, "TQzRuler") {
    QzScrollBox1 = Add<TQzScrollBox>("QzScrollBox1", {40, 40, 380, 340});
    Image = Add<TQzPkgImage>("Image", {0, 0, 560, 420}, QzScrollBox1);
    // The picture is stretched over its place, not the place shrunk to the picture.
    Image->SetAutoSize(false);
    // Sets the bounds again now that auto size is off, in case they changed while it was on.
    // DoCreate later takes this size as the base for zooming.
    Image->SetBounds(0, 0, 560, 420);
    Image->SetStretch(true);
    Image->Image()->SetImage("FixImages", 39);
    struct TRulerPlace {
        // A reference to the page's own pointer member, so the assignment in the loop below fills
        // QzRulerTop and the others directly. The const on the entries does not prevent that.
        TQzRuler*& Ruler;
        const char* Name;
        TQzRulerPosition Position;
        TRect Bounds;
    };
    // Each ruler is 30 pixels thick and runs the full length of one side of the scroll box, which
    // lies at 40, 40, 380, 340. Moving or resizing the box means changing these bounds too.
    const TRulerPlace places[] = {{QzRulerTop, "QzRulerTop", rupTop, {40, 10, 380, 40}},
                                  {QzRulerBottom, "QzRulerBottom", rupBottom, {40, 340, 380, 370}},
                                  {QzRulerLeft, "QzRulerLeft", rupLeft, {10, 40, 40, 340}},
                                  {QzRulerRight, "QzRulerRight", rupRight, {380, 40, 410, 340}}};
    for (const TRulerPlace& place : places) {
        TQzRuler* ruler = place.Ruler = Add<TQzRuler>(place.Name, place.Bounds);
        // Turning upright swaps the sides, so the bounds come after the position.
        ruler->SetPosition(place.Position);
        ruler->SetBoundsRect(place.Bounds);
        ruler->SetHairLine(true);
        ruler->SetHairLineStyle(hlsLine);
    }
    CBTransparent = AddCheck("CBTransparent", "Transparent", -1, {430, 130, 450, 150});
    CBHairLine = AddCheck("CBHairLine", "HairLine", -1, {430, 160, 450, 180});
    auto* zones = Add<TQzGroupBox>("GBZoneHeight", {430, 230, 630, 300});
    zones->Title()->SetCaption("ZoneHeight");
    EdTopZoneHeight = NewRulerNumberEdit(Add<TQzEdit>("EdTopZoneHeight", {90, 10, 150, 34}, zones), "Top");
    EdTickZoneHeight = NewRulerNumberEdit(Add<TQzEdit>("EdTickZoneHeight", {90, 38, 150, 62}, zones), "Tick");
    EdScaleMargin = NewRulerNumberEdit(Add<TQzEdit>("EdScaleMargin", {520, 310, 580, 334}), "ScaleMargin");
    CBZoom = Add<TQzComboBox>("CBZoom", {520, 340, 620, 364});
    CBZoom->SetDataType(dtyInteger);
    CBZoom->ILabel()->SetCaption("Zoom");
    for (Integer zoom : RulerZooms) {
        TQzStateItem* item = CBZoom->Items()->Add();
        // The plain number is what the zoom handler reads back, and the description is only for
        // display: 200 is stored and "200%" shown.
        item->SetValueAsInteger(zoom);
        item->SetDescription(std::to_string(zoom) + "%");
    }
    QzLabelPos1 = Add<TQzLabel>("QzLabelPos1", {40, 390, 380, 410});
    QzLabelPos2 = Add<TQzLabel>("QzLabelPos2", {40, 414, 380, 434});
    for (TQzLabel* label : {QzLabelPos1, QzLabelPos2}) {
        label->Mask()->SetText("%sadw");
        label->SetValue(Variant(String()));
    }
}

void TFrRuler1::DoCreate() {
    CForm()->LockChecks();
    {
        // Unlocks at the end of the inner block, also when something in it throws. The handlers
        // are attached after that, so loading the starting values does not send them back to the
        // rulers.
        const TScopeExit unlock([this] { CForm()->UnlockChecks(); });
        // The three enum choices are created here and not in the constructor, so their pointers
        // are null until DoCreate runs.
        CBUnits = AddEnumChoice("CBUnits", "Units", TQzRuler::StaticClass(), "Units", QzRulerTop->Units(),
                                {430, 30, 630, 54});
        CBUnits->ILabel()->CaptionLabel()->ValueId()->SetLabel("User", 547);
        CBBevelOuter = AddEnumChoice("CBBevelOuter", "BevelOuter", TQzRuler::StaticClass(), "BevelOuter",
                                     QzRulerTop->BevelOuter(), {430, 80, 630, 104});
        CBHairLineStyle = AddEnumChoice("CBHairLineStyle", "HairLineStyle", TQzRuler::StaticClass(), "HairLineStyle",
                                        QzRulerTop->HairLineStyle(), {430, 200, 630, 224});
        // The top ruler speaks for all four. This holds because the constructor gives them the
        // same settings apart from position and bounds.
        CBTransparent->SetChecked(QzRulerTop->Transparent());
        CBHairLine->SetChecked(QzRulerTop->HairLine());
        CBZoom->SetValue(Variant(QzRulerTop->Zoom()));
        EdTopZoneHeight->SetValue(Variant(QzRulerTop->TopZoneHeight()));
        EdTickZoneHeight->SetValue(Variant(QzRulerTop->TickZoneHeight()));
        EdScaleMargin->SetValue(Variant(QzRulerTop->ScaleMargin()));
    }
    // Must be taken before the zoom handler can run: the base sizes start at 0, and zooming from 0
    // would give the picture no size.
    FBaseWidth = Image->Width();
    FBaseHeight = Image->Height();

    CBUnits->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetUnits(TQzUnit(v)); }, EditInteger(*CBUnits));
        // The texts were worked out in the old units, so they are cleared until the next mouse
        // move writes new ones.
        QzLabelPos1->ClearValue();
        QzLabelPos2->ClearValue();
    };
    CBTransparent->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetTransparent(v != 0); }, CBTransparent->Checked());
    };
    CBBevelOuter->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetBevelOuter(TQzBevelStyle(v)); }, EditInteger(*CBBevelOuter));
    };
    CBHairLine->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetHairLine(v != 0); }, CBHairLine->Checked());
    };
    CBHairLineStyle->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetHairLineStyle(TQzHairLineStyle(v)); },
                  EditInteger(*CBHairLineStyle));
    };
    EdTopZoneHeight->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetTopZoneHeight(v); }, EditInteger(*EdTopZoneHeight));
    };
    EdTickZoneHeight->OnValidate = [this](TObject*) {
        EachRuler([](TQzRuler& r, Integer v) { r.SetTickZoneHeight(v); }, EditInteger(*EdTickZoneHeight));
    };
    EdScaleMargin->OnValidate = [this](TObject*) {
        // Read once, as both the rulers and the picture use it. The picture shifts by the same
        // margin as the scales so that they stay lined up: a margin of 10 sets its top and left to
        // 10.
        const Integer margin = EditInteger(*EdScaleMargin);
        EachRuler([](TQzRuler& r, Integer v) { r.SetScaleMargin(v); }, margin);
        Image->SetTop(margin);
        Image->SetLeft(margin);
    };
    CBZoom->OnValidate = [this](TObject*) { ZoomPicture(EditInteger(*CBZoom)); };
    Image->OnMouseMove = [this](TObject*, TShiftState, int x, int y) { ImageMouseMove(x, y); };
    QzScrollBox1->OnChange = [this](TObject*) { ScrollBoxChange(); };
    TCtEditPage::DoCreate();
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything and get their
// setting through value. Flags travel as 0 or 1, and enums as numbers that the lambda casts back.
void TFrRuler1::EachRuler(void (*apply)(TQzRuler& ruler, Integer value), Integer value) {
    for (TQzRuler* ruler : {QzRulerTop, QzRulerBottom, QzRulerLeft, QzRulerRight}) apply(*ruler, value);
}

// Works from the recorded base size and not from the current one, so rounding does not build up
// over several changes. From 560 by 420, a zoom of 25 gives 140 by 105, and going back to 100
// gives exactly 560 by 420 again.
void TFrRuler1::ZoomPicture(Integer zoom) {
    EachRuler([](TQzRuler& r, Integer v) { r.SetZoom(v); }, zoom);
    Image->SetWidth(Integer(std::lround(double(FBaseWidth) * zoom / 100)));
    Image->SetHeight(Integer(std::lround(double(FBaseHeight) * zoom / 100)));
}

// The horizontal rulers follow x and the vertical ones y. One ruler of each pair is enough for the
// labels, because EachRuler keeps units and zoom the same on all four.
void TFrRuler1::ImageMouseMove(int x, int y) {
    for (TQzRuler* ruler : {QzRulerTop, QzRulerBottom}) ruler->SetHairLinePos(x);
    for (TQzRuler* ruler : {QzRulerLeft, QzRulerRight}) ruler->SetHairLinePos(y);
    QzLabelPos1->SetValue(Variant(RulerValueText(*QzRulerTop, x)));
    QzLabelPos2->SetValue(Variant(RulerValueText(*QzRulerLeft, y)));
}

// Reads both bars whichever of them moved, so one handler serves both directions. Scrolling 60 to
// the right gives the top and bottom rulers an offset of 60 and leaves the other two as they were.
void TFrRuler1::ScrollBoxChange() {
    const double horizontal = QzScrollBox1->HorzScrollBar()->Position();
    const double vertical = QzScrollBox1->VertScrollBar()->Position();
    for (TQzRuler* ruler : {QzRulerTop, QzRulerBottom}) ruler->SetOffset(horizontal);
    for (TQzRuler* ruler : {QzRulerLeft, QzRulerRight}) ruler->SetOffset(vertical);
}
