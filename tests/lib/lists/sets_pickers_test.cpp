// The named-set pickers list the sets of the display package by name, keep
// their Value through a form file and follow the package they list.
#include "lib/lists/sets_pickers.h"
#include "lib/foundation/packages/display_package.h"
#include "tests/lib/lists/pickers_fixture.h"

namespace {

class SetsPickers : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        AppDisplay().SetsColor().Add("Sea")->SetCaption("Deep blue");
        AppDisplay().SetsColor().Add("Sand")->SetCaption("Warm yellow");
        AppDisplay().SetsFont().Add("Title")->SetCaption("Big bold");
        AppDisplay().SetsBackGround().Add("Paper")->SetCaption("Plain white");
    }
};

TEST_F(SetsPickers, RowsShowTheNameAndOnASecondLineTheCaption) {
    struct Case {
        bool names, descriptions;
        const char* text;
    };
    const Case cases[] = {
        {true, true, "Sea\rDeep blue"}, {true, false, "Sea"}, {false, true, "Deep blue"}, {false, false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(SetPickerDescription("Sea", "Deep blue", c.names, c.descriptions), c.text) << c.text;

    TForm* form = NewForm();
    auto* colours = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    EXPECT_EQ(Values(*colours->Items()), (std::vector<String>{"Sea", "Sand"}));
    EXPECT_EQ(String(colours->Items()->Items(1)->Description()), "Sand\rWarm yellow");
    auto* fonts = NewPicker<TQzCBSetsFont>(form, 170, 10, 150, 22);
    EXPECT_EQ(Values(*fonts->Items()), (std::vector<String>{"Title"}));
    auto* backgrounds = NewPicker<TQzCBSetsBackGround>(form, 170, 40, 150, 22);
    EXPECT_EQ(Values(*backgrounds->Items()), (std::vector<String>{"Paper"}));

    colours->SetVisibleNames(false);
    EXPECT_EQ(String(colours->Items()->Items(0)->Description()), "Deep blue");
}

TEST_F(SetsPickers, WithoutNameAndCaptionARowIsItsSwatchAlone) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    list->SetColorWidth(20);
    auto darkPixelsOfFirstRow = [&] {
        const TRect row = list->ItemRect(0);
        int dark = 0;
        for (int y = row.Top + 2; y < row.Bottom - 2; ++y)
            for (int x = row.Left + 30; x < row.Right - 4; ++x) dark += ControlPixel(*list, x, y) < 0x404040u;
        return dark;
    };
    EXPECT_GT(darkPixelsOfFirstRow(), 0) << "the name is written";
    list->SetVisibleNames(false);
    list->SetVisibleDescriptions(false);
    Settle();
    EXPECT_EQ(darkPixelsOfFirstRow(), 0);
}

TEST_F(SetsPickers, TheChosenSetNameGoesThroughAFormFile) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    auto* combo = NewPicker<TQzCBSetsColor>(form, 170, 10, 150, 22);
    list->SetValue(String("Sand"));
    combo->SetValue(String("Sea"));
    list->SetColorWidth(24);
    combo->DownList()->SetColorWidth(30);

    auto* listCopy = NewPicker<TQzLBSetsColor>(form, 10, 120, 150, 100);
    ReadFormText(FormText(list), listCopy);
    listCopy->UpdateState();
    EXPECT_EQ(ValueText(*listCopy), "Sand");
    EXPECT_EQ(listCopy->ColorWidth(), 24);
    auto* comboCopy = NewPicker<TQzCBSetsColor>(form, 170, 120, 150, 22);
    ReadFormText(FormText(combo), comboCopy);
    EXPECT_EQ(VarToStr(comboCopy->Value()), "Sea");
    EXPECT_EQ(comboCopy->DownList()->ColorWidth(), 30);
}

TEST_F(SetsPickers, APickerFollowsThePackageItIsGivenAndFallsBackWhenItGoes) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsBackGround>(form, 10, 10, 150, 100);
    auto* combo = NewPicker<TQzCBSetsColor>(form, 170, 10, 150, 22);
    TComponent owner(nullptr);
    auto* other = new TQzPkgDisplay(&owner);
    other->SetsBackGround().Add("Slate");
    other->SetsColor().Add("Moss");
    list->SetPkgDisplay(other);
    combo->SetPkgDisplay(other);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Slate"}));
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"Moss"}));

    delete other;
    EXPECT_EQ(list->PkgDisplay(), nullptr);
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Paper"}));
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"Sea", "Sand"}));
}

TEST_F(SetsPickers, APickerFollowsASwitchOfTheActiveApplication) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsColor>(form, 10, 10, 150, 100);
    auto* combo = NewPicker<TQzCBSetsFont>(form, 170, 10, 150, 22);
    TForm* nextOwner = CreateNewForm<TForm>(nullptr);
    Forms.push_back(nextOwner);
    auto* next = new TQzCApplication(nextOwner);
    next->PkgDisplay()->SetsColor().Add("Dawn");
    next->PkgDisplay()->SetsFont().Add("Mono");
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Sea", "Sand"}))
        << "the active application is still the first";

    delete FApplication;
    FApplication = next;
    Settle();
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Dawn"}));
    EXPECT_EQ(Values(*combo->Items()), (std::vector<String>{"Mono"}));
}

TEST_F(SetsPickers, ANewSetShowsOnceThePickerIsRebuilt) {
    TForm* form = NewForm();
    auto* list = NewPicker<TQzLBSetsFont>(form, 10, 10, 150, 100);
    AppDisplay().SetsFont().Add("Note");
    EXPECT_EQ(list->Items()->Count(), 1);
    list->FillItems();
    EXPECT_EQ(Values(*list->Items()), (std::vector<String>{"Title", "Note"}));
}

}  // namespace
