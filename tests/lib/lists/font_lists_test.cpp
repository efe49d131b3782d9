// Font lists: the families of the screen or of the printer, each with the
// image of its kind and its character set, filtered by the options, sorted
// by face name, and drawn in their own fonts.
#include <map>

#include "lib/foundation/packages/image_references.h"
#include "lib/lists/font_lists.h"
#include "platform/classes/properties.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/rtl/text.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/drawing/picture_compare.h"
#include "tests/lib/lists/lists_fixture.h"
#include "tests/lib/panels/graphic_controls_fixture.h"

namespace {

class FontLists : public ListsTest {
protected:
    // Places the list before UpdateState and Settle, because the tests read Items as soon as this
    // returns and expect the families to be there.
    TQzFontListBox* NewFontList(TForm* form) {
        auto* list = new TQzFontListBox(form);
        list->SetParent(form);
        list->SetBounds(10, 10, 200, 150);
        list->UpdateState();
        Settle();
        return list;
    }
    // Indexes the items by Value, the face name; for a duplicate name emplace keeps the first
    // item. The pointers still belong to the list and a refill replaces the items, so build a new
    // map after changing the options or the device.
    static std::map<String, TQzStateItem*> ByFace(TQzStateItems& items) {
        std::map<String, TQzStateItem*> faces;
        for (Integer i = 0; i < items.Count(); ++i) faces.emplace(items.Items(i)->Value(), items.Items(i));
        return faces;
    }
};

TEST_F(FontLists, TheScreenFamiliesComeWithTheirKindAndCharset) {
    TForm* form = NewForm();
    TQzFontListBox* list = NewFontList(form);
    std::map<String, TQzStateItem*> faces = ByFace(*list->Items());
    // These have to be ASSERTs: at() below throws when a face is absent.
    ASSERT_TRUE(faces.count("Liberation Sans"));
    ASSERT_TRUE(faces.count("Liberation Mono"));
    EXPECT_EQ(faces.at("Liberation Sans")->Image()->Id(), 46) << "TrueType, variable pitch";
    EXPECT_EQ(faces.at("Liberation Sans")->Image()->PkgName(), "System");
    EXPECT_EQ(faces.at("Liberation Mono")->Image()->Id(), 171) << "TrueType, fixed pitch";
    EXPECT_EQ(FontItemCharset(*faces.at("Liberation Sans")), ANSI_CHARSET);
    EXPECT_TRUE(list->Sorted());
    // Compares each shown row with the one before it, so equal names pass. ShownItem follows the
    // displayed order, which need not be the order of Items.
    for (Integer row = 1; row < list->Count(); ++row)
        EXPECT_LE(AnsiCompareText(list->ShownItem(row - 1)->Value(), list->ShownItem(row)->Value()), 0);
    // The value is given in lower case on purpose: the row is found regardless of case, and the
    // item keeps its own spelling.
    list->SetValue(String("liberation mono"));
    EXPECT_EQ(list->ShownItem(list->ItemIndex())->Value(), "Liberation Mono");
}

TEST_F(FontLists, OptionsFilterTheFamilies) {
    TForm* form = NewForm();
    TQzFontListBox* list = NewFontList(form);
    // The count under the default options is the baseline. The filtered count must be strictly
    // smaller, since Liberation Sans at least drops out.
    const Integer all = list->Items()->Count();
    list->SetOptions(TQzFontLBOptions{fbFixedPitchOnly});
    EXPECT_LT(list->Items()->Count(), all);
    EXPECT_TRUE(ByFace(*list->Items()).count("Liberation Mono"));
    EXPECT_FALSE(ByFace(*list->Items()).count("Liberation Sans"));
    // Setting the options they have refills nothing: the items stay the same objects.
    TQzStateItem* first = list->Items()->Items(0);
    list->SetOptions(TQzFontLBOptions{fbFixedPitchOnly});
    EXPECT_EQ(list->Items()->Items(0), first);
    // The options narrow the result together. No family is both an OEM font and not one, so this
    // pair leaves an empty list.
    list->SetOptions(TQzFontLBOptions{fbNoOEMFonts, fbOEMFontsOnly});
    EXPECT_EQ(list->Items()->Count(), 0);
    list->SetOptions(TQzFontLBOptions{fbTrueTypeOnly, fbScalableOnly});
    // Without this check an empty list would pass the loop below without testing anything.
    EXPECT_GT(list->Items()->Count(), 0);
    for (Integer i = 0; i < list->Items()->Count(); ++i) {
        const Integer image = list->Items()->Items(i)->Image()->Id();
        EXPECT_TRUE(image == 46 || image == 171) << list->Items()->Items(i)->Value();
    }
}

TEST_F(FontLists, ThePrinterDeviceFillsFromThePrintersFamilies) {
    TForm* form = NewForm();
    auto* combo = new TQzFontComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 200, 22);
    Settle();
    const Integer screenFamilies = combo->Items()->Count();
    // Makes sure the combo was already filled from the screen, so the switch to the printer is
    // tested as a refill and not as a first fill.
    ASSERT_GT(screenFamilies, 0);
    combo->SetDevice(fcdPrinter);
    EXPECT_GT(combo->Items()->Count(), 0);
    EXPECT_TRUE(ByFace(*combo->Items()).count("Liberation Serif"));
    combo->SetValue(String("Liberation Serif"));
    EXPECT_EQ(combo->Text(), "Liberation Serif");
}

using FontComboPicture = GraphicControlsTest;

// The form, the bitmap and the copying loops share the size 260 by 240 and have to change
// together. The combo ends at 20 + 22 = 42, which leaves 198 pixels below it for the open list.
TEST_F(FontComboPicture, NamesInTheirOwnFonts) {
    TForm* form = NewForm(260, 240);
    auto* combo = new TQzFontComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(20, 20, 200, 22);
    ShowAndSettle(form);
    combo->SetValue(String("Liberation Mono"));
    combo->SetDropDownCount(8);
    combo->SetFocus();
    combo->DropDown();
    // Lets the opened list paint before its state is checked and the pixels are read.
    ProcessPendingMessages();
    ASSERT_TRUE(combo->IsDroppedDown());
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(260, 240);
    for (int y = 0; y < 240; ++y) {
        uint32_t* line = picture->ScanLine(y);
        for (int x = 0; x < 260; ++x) line[x] = Pixel(form, x, y);
    }
    // An EXPECT, so that the list is still closed below when the picture differs.
    EXPECT_TRUE(MatchesReferencePicture(*picture, "font_combo_open"));
    combo->CloseUp(false);
}

}  // namespace

namespace {

// The font lists publish what the list and combo boxes publish, and their
// own settings; the families themselves come from the device, not the file.
TEST_F(FontLists, FontListsStreamThroughFormTextWithoutTheirFamilies) {
    // The properties are looked up on the class itself, so no control has to be created for this
    // part.
    for (TClass kind : {TQzFontListBox::StaticClass(), TQzFontComboBox::StaticClass()})
        for (const char* name : {"OnDrawItem", "OnMeasureItem", "Items", "SetBackGround", "Required"})
            EXPECT_NE(GetPropInfo(kind, name), nullptr) << kind->Name << "." << name;
    TForm* form = NewForm();
    TQzFontListBox* list = NewFontList(form);
    list->SetName("Fonts");
    // The fixed pitch filter keeps Liberation Mono in the list, as the options test shows. Its
    // absence from the text below therefore means the families are not written, not that the list
    // lacked it.
    list->SetOptions(TQzFontLBOptions{fbFixedPitchOnly});
    list->SetDrawFonts(false);
    list->SetRequired(true);
    const String text = FormText(list);
    EXPECT_EQ(text.find("Liberation Mono"), String::npos) << "no family is written";
    EXPECT_EQ(text.find("Sorted"), String::npos) << "sorted is the default";
    // The copies live on a second form and get none of these settings in code, so what they show
    // comes from the text or from their defaults.
    TForm* other = NewForm();
    auto* copy = new TQzFontListBox(other);
    copy->SetParent(other);
    ReadFormText(text, copy);
    EXPECT_EQ(copy->Options(), TQzFontLBOptions{fbFixedPitchOnly});
    EXPECT_FALSE(copy->DrawFonts());
    EXPECT_TRUE(copy->Required());

    auto* combo = new TQzFontComboBox(form);
    combo->SetParent(form);
    combo->SetName("FontCombo");
    combo->SetDevice(fcdPrinter);
    combo->SetEdition(true);
    auto* comboCopy = new TQzFontComboBox(other);
    comboCopy->SetParent(other);
    ReadFormText(FormText(combo), comboCopy);
    EXPECT_EQ(comboCopy->Device(), fcdPrinter);
    EXPECT_TRUE(comboCopy->Edition());
    // Sorted was never set on the source combo, so this checks that loading the other properties
    // leaves the default in place.
    EXPECT_TRUE(comboCopy->Sorted());
}

}  // namespace
