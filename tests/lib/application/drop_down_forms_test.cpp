// Forms dropped down beside a control of the main form, on real windows with
// their companions: where they open, the border they lose, that they never
// take the activation, and how a click or a key ends them.
#include "companion_fixture.h"
#include "companion_host.h"

#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/surface_scope.h"

namespace {

// What a test sees of a drop-down once it is open.
struct TOpenDropDown {
    TCustomForm* Form = nullptr;
    TRect Bounds;
    TRect Client;
    TFormBorderStyle Border = bsSizeable;
    TPoint MinSize;
    TQzRegisterOptions RegisterOptions = reoNone;
    TQzCenterOptions CenterOptions = ceoScreen;
    bool FreedOnClose = false;
    bool Visible = false;
    HWND ActiveWindow = nullptr;
};

class DropDownForms : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        RegisterClasses({TButton::StaticClass(), TPanel::StaticClass()});
        // A sizeable form of 150 x 90 inside, with an OK button.
        RegisterFormText(TCompanionFormA::StaticClass(),
                         "object Pick: TCompanionFormA\n  BorderStyle = bsSizeable\n  ClientWidth = 150\n"
                         "  ClientHeight = 90\n"
                         "  object OkButton: TButton\n    Left = 40\n    Top = 50\n    Width = 70\n    Height = 25\n"
                         "    Caption = 'OK'\n    ModalResult = 1\n  end\n"
                         "  object CForm: TQzCForm\n  end\nend\n");
        // The drop-down runs its own message loop; the test looks at it, and
        // gives it input, when that loop first has nothing to do.
        Application->OnIdle = [this](TObject*, bool&) {
            TCustomForm* form = TopPaletteForm();
            if (!form || FOpen.Form) return;
            TQzCForm* companion = GetCForm(form);
            FOpen.Form = form;
            GetWindowRect(form->Handle(), &FOpen.Bounds);
            FOpen.Client = form->ClientRect();
            FOpen.Border = form->BorderStyle();
            FOpen.MinSize = TPoint{companion->MinWidth(), companion->MinHeight()};
            FOpen.RegisterOptions = companion->RegisterOptions();
            FOpen.CenterOptions = companion->CenterOptions();
            FOpen.FreedOnClose = companion->FormDestroy();
            FOpen.Visible = IsWindowVisible(form->Handle());
            FOpen.ActiveWindow = GetActiveWindow();
            if (FWhileOpen) FWhileOpen(FOpen);
        };
    }
    void TearDown() override {
        Application->OnIdle = nullptr;
        CompanionTest::TearDown();
    }

    // The main form at (left, top), 220 x 120 and borderless, with an edit at
    // (10, 20), 100 x 21; shown and active.
    void OpenMainForm(int left, int top) {
        // Placed where the test puts it: neither centred nor restored.
        MakeMainForm("    RegisterOptions = reoNone\n    CenterOptions = ceoNone\n");
        FMain->SetBorderStyle(bsNone);
        FMain->SetBounds(left, top, 220, 120);
        FEdit = new TEdit(FMain);
        FEdit->SetBounds(10, 20, 100, 21);
        FEdit->SetParent(FMain);
        FMain->Show();
        ProcessPendingMessages();
        ASSERT_EQ(GetActiveWindow(), FMain->Handle());
    }

    // Drops a new form down beside the edit; `whileOpen` runs once it is
    // open, and the input it queues ends it.
    TModalResult DropDown(TQzExternalControlLayout layout, std::function<void(TOpenDropDown&)> whileOpen) {
        TCustomForm* formVar = nullptr;
        FOpen = TOpenDropDown{};
        FWhileOpen = std::move(whileOpen);
        const TModalResult result = ShowDropDownFormAt(FMain, formVar, TCompanionFormA::StaticClass(), layout, FEdit);
        FWhileOpen = nullptr;
        ProcessPendingMessages();
        return result;
    }

    TRect EditOnScreen() const {
        const TPoint origin = FEdit->ClientToScreen(TPoint{0, 0});
        return TRect{origin.X, origin.Y, origin.X + FEdit->Width(), origin.Y + FEdit->Height()};
    }
    void Press(Word key) {
        FDisplay->KeyDown(key);
        FDisplay->KeyUp(key);
    }

    TEdit* FEdit = nullptr;
    TOpenDropDown FOpen;
    std::function<void(TOpenDropDown&)> FWhileOpen;
};

// The drop-down (150 x 90 once borderless) one pixel away from the edit on
// the side asked for, or on the other side where the desktop (1920 x 1080)
// ends; a box that has no other side is pushed back onto the desktop. Esc
// typed in the main form closes it.
TEST_F(DropDownForms, ItOpensBesideItsControlFlipsAtTheDesktopEdgesAndEscClosesIt) {
    enum TExpect { askedSide, flipped, pushedIn };
    struct TCase {
        const char* name;
        TPoint mainAt;
        TQzExternalControlLayout layout;
        TExpect expect;
    };
    const TCase cases[] = {
        {"below", {300, 300}, eclBottomLeft, askedSide},
        {"below at the bottom edge opens above", {300, 960}, eclBottomLeft, flipped},
        {"above", {300, 300}, eclTopRight, askedSide},
        {"above at the top edge opens below", {300, 0}, eclTopRight, flipped},
        {"right", {300, 300}, eclRightTop, askedSide},
        {"right at the right edge opens left", {1700, 300}, eclRightTop, flipped},
        {"left at the left edge opens right", {0, 300}, eclLeftCenter, flipped},
        {"centred below at the right edge is pushed in", {1820, 300}, eclBottomCenter, pushedIn},
    };
    for (const TCase& c : cases) {
        OpenMainForm(c.mainAt.X, c.mainAt.Y);
        const TRect e = EditOnScreen();
        TPoint expected;
        switch (c.layout) {
            case eclBottomLeft:
                expected = c.expect == askedSide ? TPoint{e.Left, e.Bottom + 1} : TPoint{e.Left, e.Top - 91};
                break;
            case eclTopRight:
                expected =
                    c.expect == askedSide ? TPoint{e.Right - 150, e.Top - 91} : TPoint{e.Right - 150, e.Bottom + 1};
                break;
            case eclRightTop:
                expected = c.expect == askedSide ? TPoint{e.Right + 1, e.Top} : TPoint{e.Left - 151, e.Top};
                break;
            case eclLeftCenter: expected = TPoint{e.Right + 1, e.Top + (e.Height() - 90) / 2}; break;
            case eclBottomCenter: expected = TPoint{1920 - 150, e.Bottom + 1}; break;
            default: FAIL() << c.name;
        }
        EXPECT_EQ(DropDown(c.layout, [this](TOpenDropDown&) { Press(VK_ESCAPE); }), mrCancel) << c.name;
        EXPECT_EQ(FOpen.Bounds, (TRect{expected.X, expected.Y, expected.X + 150, expected.Y + 90})) << c.name;
        EXPECT_TRUE(FOpen.Visible) << c.name;
        delete FMain;
        FMain = nullptr;
    }
}

TEST_F(DropDownForms, ASizeableFormDropsDownBorderlessAtItsDesignedSizeAndIsFreedWhenItCloses) {
    OpenMainForm(300, 300);
    EXPECT_EQ(DropDown(eclBottomLeft, [this](TOpenDropDown&) { Press(VK_ESCAPE); }), mrCancel);
    EXPECT_EQ(FOpen.Border, bsNone);
    EXPECT_EQ(FOpen.Client, (TRect{0, 0, 150, 90}));
    EXPECT_EQ(FOpen.MinSize, (TPoint{150, 90})) << "it cannot be shrunk below its designed size";
    EXPECT_EQ(FOpen.RegisterOptions, reoAllNoPos) << "its place is never stored";
    EXPECT_EQ(FOpen.CenterOptions, ceoNone);
    EXPECT_TRUE(FOpen.FreedOnClose) << "made by the call";
    bool stillThere = false;
    for (int i = 0; i < Screen->FormCount(); ++i) stillThere |= Screen->Forms(i) == FOpen.Form;
    EXPECT_FALSE(stillThere);
}

// A person clicks the drop-down's OK button, or clicks beside it on the main
// form: the first gives the button's result, the second cancels. Neither
// moves the activation away from the main form.
TEST_F(DropDownForms, AClickOnItsButtonGivesTheButtonsResultAndAClickOutsideCancels) {
    OpenMainForm(300, 300);
    const auto clickOk = [this](TOpenDropDown& open) {
        auto* ok = As<TButton>(open.Form->FindComponent("OkButton"));
        ASSERT_NE(ok, nullptr);
        const TPoint p = ok->ClientToScreen(TPoint{35, 12});
        FDisplay->Click(p.X, p.Y);
    };
    EXPECT_EQ(DropDown(eclBottomLeft, clickOk), mrOk);
    EXPECT_EQ(FOpen.ActiveWindow, FMain->Handle());
    EXPECT_EQ(GetActiveWindow(), FMain->Handle());

    const auto clickBeside = [this](TOpenDropDown&) {
        const TPoint p = FMain->ClientToScreen(TPoint{200, 10});
        FDisplay->Click(p.X, p.Y);
    };
    EXPECT_EQ(DropDown(eclBottomLeft, clickBeside), mrCancel);
    EXPECT_EQ(GetActiveWindow(), FMain->Handle());
}

TEST_F(DropDownForms, TheWindowActiveBeforeIsActiveAgainUnlessAVisibleWindowTookOver) {
    OpenMainForm(300, 300);
    EXPECT_EQ(DropDown(eclBottomLeft,
                       [](TOpenDropDown& open) {
                           SetActiveWindow(nullptr);
                           open.Form->SetModalResult(mrOk);
                       }),
              mrOk);
    EXPECT_EQ(GetActiveWindow(), FMain->Handle()) << "nothing active: the main form takes it back";

    auto* other = MakeForm<TCompanionFormB>("Other", "    RegisterOptions = reoNone\n    CenterOptions = ceoNone\n");
    other->Show();
    SetActiveWindow(FMain->Handle());
    ProcessPendingMessages();
    DropDown(eclBottomLeft, [other](TOpenDropDown& open) {
        SetActiveWindow(other->Handle());
        open.Form->SetModalResult(mrOk);
    });
    EXPECT_EQ(GetActiveWindow(), other->Handle()) << "a visible window that took over keeps it";
}

// A drop-down made with an edit as its active control takes the keyboard at
// once: what a person types lands in that edit, not in the main form's.
TEST_F(DropDownForms, AFreshDropDownsActiveControlReceivesTheTypedKeys) {
    OpenMainForm(300, 300);
    RegisterClasses({TEdit::StaticClass()});
    RegisterFormText(TCompanionFormB::StaticClass(),
                     "object Search: TCompanionFormB\n  BorderStyle = bsNone\n  ClientWidth = 160\n"
                     "  ClientHeight = 40\n  ActiveControl = Entry\n"
                     "  object Entry: TEdit\n    Left = 8\n    Top = 8\n    Width = 140\n    Height = 21\n  end\n"
                     "  object CForm: TQzCForm\n  end\nend\n");
    TCustomForm* formVar = nullptr;
    bool entryFocused = false;
    String typed;
    FWhileOpen = [&](TOpenDropDown& open) {
        auto* entry = As<TEdit>(open.Form->FindComponent("Entry"));
        ASSERT_NE(entry, nullptr);
        entry->OnChange = [&typed, entry](TObject*) { typed = entry->Text(); };
        entryFocused = GetFocus() == entry->Handle();
        FDisplay->TypeText("Teal 7");
        const TPoint beside = FMain->ClientToScreen(TPoint{200, 10});
        FDisplay->Click(beside.X, beside.Y);
    };
    EXPECT_EQ(ShowDropDownFormAt(FMain, formVar, TCompanionFormB::StaticClass(), eclBottomLeft, FEdit), mrCancel);
    FWhileOpen = nullptr;
    ProcessPendingMessages();
    ASSERT_NE(FOpen.Form, nullptr);
    EXPECT_TRUE(entryFocused) << "the edit has the focus as soon as the drop-down is open";
    EXPECT_EQ(typed, "Teal 7");
    EXPECT_EQ(FEdit->Text(), "") << "nothing typed reaches the main form's edit";
    EXPECT_EQ(GetActiveWindow(), FMain->Handle()) << "the main form is active again once it closed";
}

// Escape typed while a drop-down is open over a form hosted in the main form
// closes the drop-down and nothing else: the hosted form under it stays.
TEST_F(DropDownForms, EscapeOverAHostedFormClosesOnlyTheDropDown) {
    OpenMainForm(300, 300);
    auto* host = new TTestHost(FMain);
    host->SetParent(FMain);
    host->SetBounds(0, 50, 220, 70);
    auto* inner = MakeForm<TCompanionFormB>("FrInner");
    auto* innerEdit = new TEdit(inner);
    innerEdit->SetParent(inner);
    innerEdit->SetBounds(10, 10, 100, 21);
    host->WindowsLists()->ShowForm(1, inner, nullptr, true, 0, bttSelect);
    innerEdit->SetFocus();
    ProcessPendingMessages();
    TCustomForm* formVar = nullptr;
    FWhileOpen = [this](TOpenDropDown&) { Press(VK_ESCAPE); };
    EXPECT_EQ(ShowDropDownFormAt(FMain, formVar, TCompanionFormA::StaticClass(), eclBottomLeft, innerEdit), mrCancel);
    FWhileOpen = nullptr;
    ProcessPendingMessages();
    EXPECT_EQ(TopPaletteForm(), nullptr) << "the drop-down closed";
    EXPECT_EQ(host->HostedForm(), inner) << "the hosted form is still shown";
    EXPECT_TRUE(inner->Visible());
    host->WindowsLists()->CloseAll();
}

// A form the caller made is dropped down as it is and stays the caller's.
TEST_F(DropDownForms, AFormInTheVariableIsUsedAndKeptWhenItCloses) {
    OpenMainForm(300, 300);
    auto* own = MakeForm<TCompanionFormB>("Own", "", "  BorderStyle = bsNone\n");
    own->SetBounds(0, 0, 120, 60);
    TCustomForm* formVar = own;
    FWhileOpen = [this](TOpenDropDown&) { Press(VK_ESCAPE); };
    EXPECT_EQ(ShowDropDownFormAt(FMain, formVar, TCompanionFormB::StaticClass(), eclBottomLeft, FEdit), mrCancel);
    FWhileOpen = nullptr;
    ProcessPendingMessages();
    EXPECT_EQ(formVar, own);
    EXPECT_EQ(FOpen.Form, own);
    EXPECT_FALSE(FOpen.FreedOnClose);
    EXPECT_FALSE(own->Visible()) << "closed, not freed";
    const TRect e = EditOnScreen();
    EXPECT_EQ(FOpen.Bounds, (TRect{e.Left, e.Bottom + 1, e.Left + 120, e.Bottom + 61}));
}

// The button pressed again while its drop-down is open drops the same form
// down over it, and its caller frees the form once that run ends, as a
// program's picker does: the run below ends too, never touching the form.
TEST_F(DropDownForms, AFormFreedAfterItDroppedDownAgainOverItselfEndsBothRuns) {
    OpenMainForm(300, 300);
    TCustomForm* formVar = nullptr;
    TCustomForm* inner = nullptr;
    TModalResult innerResult = mrNone;
    FWhileOpen = [&](TOpenDropDown& open) {
        Press(VK_ESCAPE);
        innerResult = ShowDropDownFormAt(FMain, formVar, TCompanionFormA::StaticClass(), eclBottomLeft, FEdit);
        inner = formVar;
        EXPECT_EQ(inner, open.Form) << "the form in the variable drops down again";
        delete formVar;
        formVar = nullptr;
    };
    const TModalResult outer = ShowDropDownFormAt(FMain, formVar, TCompanionFormA::StaticClass(), eclBottomLeft, FEdit);
    ProcessPendingMessages();
    EXPECT_NE(inner, nullptr);
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_EQ(outer, mrNone) << "the freed form gave no result";
    EXPECT_EQ(formVar, nullptr);
    EXPECT_EQ(TopPaletteForm(), nullptr);
}

// A form that holds nothing of the library has no companion: it does not drop down.
TEST_F(DropDownForms, AFormWithoutCompanionDoesNotDropDown) {
    OpenMainForm(300, 300);
    RegisterFormText(TCompanionFormC::StaticClass(),
                     "object Bare: TCompanionFormC\n  Width = 100\n  Height = 50\nend\n");
    TCustomForm* formVar = nullptr;
    EXPECT_EQ(ShowDropDownFormAt(FMain, formVar, TCompanionFormC::StaticClass(), eclBottomLeft, FEdit), mrNone);
    ASSERT_NE(formVar, nullptr) << "the form is made all the same";
    Adopt(formVar);
    EXPECT_EQ(FOpen.Form, nullptr);
    EXPECT_FALSE(formVar->Visible());
}

// Crops the part of the screen around the main form and its drop-down.
void SaveScreenArea(THeadlessBackend& display, const TRect& area, const String& fileName) {
    HBITMAP screen = display.CaptureScreen();
    TBitmap picture;
    picture.SetWidth(area.Width());
    picture.SetHeight(area.Height());
    {
        TSurfaceDC source(screen);
        BitBlt(picture.Canvas()->Handle(), 0, 0, area.Width(), area.Height(), source.DC(), area.Left, area.Top,
               SRCCOPY);
    }
    DeleteObject(screen);
    SaveBitmapAsPng(picture.Handle(), fileName);
}

TEST_F(DropDownForms, PictureOfAFormWithAnOpenDropDown) {
    OpenMainForm(40, 40);
    FEdit->SetText("Pick a colour");
    const String file = TestOutputFile("drop_down_form.png");
    AddBackGround("Paper", 0, clWindow);
    const auto look = [&](TOpenDropDown& open) {
        GetCForm(open.Form)->SetBackGround()->SetName("Paper");
        const TColor colours[] = {clRed, clGreen, clBlue};
        for (int i = 0; i < 3; ++i) {
            auto* swatch = new TPanel(open.Form);
            swatch->SetBounds(6 + i * 48, 4, 42, 42);
            swatch->SetColor(colours[i]);
            swatch->SetParent(open.Form);
        }
        ProcessPendingMessages();
        SaveScreenArea(*FDisplay, TRect{20, 20, 290, 210}, file);
        Press(VK_ESCAPE);
    };
    EXPECT_EQ(DropDown(eclBottomLeft, look), mrCancel);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
