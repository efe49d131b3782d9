// Forms dropped down beside a control on real windows: where they open,
// the border they lose, that they come on top without taking the
// activation, the result they end with and the activation given back.
#include "application_fixture.h"

#include <map>

#include "lib/appearance/application_services.h"
#include "lib/appearance/drop_down_forms.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/button.h"
#include "platform/controls/custom_edit.h"
#include "platform/controls/panel.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/graphics/raster_ops.h"
#include "platform/graphics/surface_scope.h"
#include "platform/windows/windows.h"

namespace {

// A form with the state its companion would keep for a drop-down. Its own
// address stands for the companion in the companion list.
class TDropDownForm : public TForm {
    QZ_OBJECT(TDropDownForm, TForm)
public:
    // The client size of 150 x 90 is what the expected places below are worked out from, and red
    // is the colour one test looks for on the screen. Each form enters both the map and the
    // companion list here, so a form that the tested call makes itself is known as soon as it
    // exists.
    explicit TDropDownForm(TComponent* owner) : TForm(owner) {
        SetBorderStyle(bsSizeable);
        SetColor(clRed);
        SetClientWidth(150);
        SetClientHeight(90);
        Companions()[Companion()] = this;
        CompanionList()->push_back(Companion());
    }
    // Both entries go with the form, since the key is an address inside it and would dangle
    // afterwards.
    ~TDropDownForm() override {
        Companions().erase(Companion());
        std::erase(*CompanionList(), Companion());
    }
    // The hooks use this pointer only as a key to look the form up; there is no TQzCForm behind
    // it. Each live form has its own slot, so no two share a key.
    TQzCForm* Companion() { return reinterpret_cast<TQzCForm*>(&FCompanionSlot); }
    static std::map<const TQzCForm*, TDropDownForm*>& Companions() {
        static std::map<const TQzCForm*, TDropDownForm*> companions;
        return companions;
    }

    bool NoBorder = false;
    // The starting values differ from what a drop-down run sets, so a test can tell a hook that
    // was called from one that was not: {-1, -1} means that no minimum size was given, and
    // ceoMainWindow has to turn into ceoNone.
    TPoint MinSize{-1, -1};
    bool SizeOnly = false;
    TQzCenterOptions Center = ceoMainWindow;
    bool FreedOnClose = false;
    int ActivationsHeard = 0;

protected:
    void Dispatch(TMessage& message) override {
        // Counted before the message is passed on, whatever the inherited handler does with it.
        if (message.Msg == CM_ACTIVATE) ++ActivationsHeard;
        inherited::Dispatch(message);
    }

private:
    int FCompanionSlot = 0;
};

// A drop-down designed with an edit as its active control.
class TPickForm : public TDropDownForm {
    QZ_OBJECT(TPickForm, TDropDownForm)
public:
    explicit TPickForm(TComponent* owner) : TDropDownForm(owner) {}
};

}  // namespace

QZ_DEFINE_CLASS(TDropDownForm)
QZ_DEFINE_CLASS(TPickForm)

namespace {

// Puts recording hooks in place of the real companions and runs each drop-down on the headless
// display. A test makes an opener with NewOpener, sets FWhileOpen to what should happen while the
// form is open, and calls ShowDropDownForm or ShowDropDownFormAt. That call reaches RunPalette
// through the hooks, which notes the place and the active window before it calls FWhileOpen. The
// test then compares these notes and the form's fields.
class DropDownForms : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        // The form text gives TPickForm its active control; TDropDownForm has no text here and so
        // none.
        RegisterFormText(TPickForm::StaticClass(),
                         "object PickForm: TPickForm\n  ActiveControl = Edit1\n"
                         "  object Edit1: TEdit\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 21\n  end\nend\n");
        TQzCompanionAccess companions;
        companions.Form = [](const TQzCForm* companion) -> TCustomForm* { return FormOf(companion); };
        companions.FormDestroy = [](const TQzCForm* companion) { return FormOf(companion)->FreedOnClose; };
        companions.SetFormDestroy = [](TQzCForm* companion, bool value) { FormOf(companion)->FreedOnClose = value; };
        SetCompanionAccess(std::move(companions));

        TQzDropDownAccess dropDowns;
        // FSkinnedForm is read at the time of the call, so a test can name the skinned form later.
        // While it is null no form matches.
        dropDowns.HasSkinnedFrame = [this](const TCustomForm* form) { return form == FSkinnedForm; };
        dropDowns.StyleIsNoBorder = [](const TQzCForm* companion) { return FormOf(companion)->NoBorder; };
        // The flag and the real border style change together, so a form whose flag is set while
        // its style is still bsSizeable shows that this hook was not called on it.
        dropDowns.SetStyleNoBorder = [](TQzCForm* companion) {
            FormOf(companion)->NoBorder = true;
            FormOf(companion)->SetBorderStyle(bsNone);
        };
        dropDowns.SetMinSize = [](TQzCForm* companion, Integer w, Integer h) { FormOf(companion)->MinSize = {w, h}; };
        dropDowns.KeepSizeOnly = [](TQzCForm* companion) { FormOf(companion)->SizeOnly = true; };
        dropDowns.SetCenterOptions = [](TQzCForm* companion, TQzCenterOptions center) {
            FormOf(companion)->Center = center;
        };
        dropDowns.RunPalette = [this](TQzCForm* companion) { return RunPalette(FormOf(companion)); };
        SetDropDownAccess(std::move(dropDowns));
    }
    void TearDown() override {
        // Two of these hooks hold a pointer to the fixture and must not outlive it, so they are
        // cleared before the base class tears down.
        SetDropDownAccess({});
        SetCompanionAccess({});
        ApplicationTest::TearDown();
    }

    // at() throws for an unknown companion, so a wrong pointer from a hook ends the test instead
    // of adding an empty entry to the map.
    static TDropDownForm* FormOf(const TQzCForm* companion) { return TDropDownForm::Companions().at(companion); }

    // Stands in for the companion's palette run: shown without activation,
    // messages handled until a modal result is set, hidden again.
    TModalResult RunPalette(TDropDownForm* form) {
        // A form used again may still hold the result of its last run, which would end the loop
        // below at once.
        form->SetModalResult(mrNone);
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
        SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
        ProcessPendingMessages();
        GetWindowRect(form->Handle(), &FOpenRect);
        FActiveWhileOpen = GetActiveWindow();
        // A callback that sets a result ends the run without entering the loop. One that only
        // sends input, such as a click, leaves the loop to handle the messages until a button sets
        // the result.
        if (FWhileOpen) FWhileOpen(form);
        while (form->ModalResult() == mrNone) Application->HandleMessage();
        SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0, keep | SWP_HIDEWINDOW);
        return form->ModalResult();
    }

    // A shown, active form at (left, top) holding an edit at `edit` (client
    // coordinates) for the drop-downs to open beside.
    TForm* NewOpener(int left, int top, int width, int height, const TRect& edit) {
        TForm* form = Adopt(CreateNewForm<TForm>(nullptr));
        form->SetBounds(left, top, width, height);
        form->SetColor(clSilver);
        // FEdit is the edit of the opener made last. With two openers, the one to drop down from
        // has to be made second.
        FEdit = new TEdit(form);
        FEdit->SetBounds(edit.Left, edit.Top, edit.Width(), edit.Height());
        FEdit->SetParent(form);
        form->Show();
        ProcessPendingMessages();
        return form;
    }
    // Drops a new TDropDownForm down and closes it as soon as it is open.
    TDropDownForm* DropAndClose(TForm* opener, TQzExternalControlLayout layout) {
        // A null variable makes the call create the form and hand it back through formVar. The
        // hooks only record FreedOnClose and RunPalette only hides the window, so the tests can
        // still read the form afterwards.
        TCustomForm* formVar = nullptr;
        FWhileOpen = [](TDropDownForm* form) { form->SetModalResult(mrOk); };
        EXPECT_EQ(ShowDropDownForm(opener, formVar, TDropDownForm::StaticClass(), layout,
                                   TRect{0, 0, FEdit->Width(), FEdit->Height()}, FEdit),
                  mrOk);
        FWhileOpen = nullptr;
        return static_cast<TDropDownForm*>(formVar);
    }
    // The edit's place in screen coordinates, with right and bottom just outside it: {10, 20, 110,
    // 41} in the client gives 100 x 21. Expectations built on it hold whatever the width of the
    // opener's frame.
    TRect EditOnScreen() const {
        const TPoint origin = FEdit->ClientToScreen(TPoint{0, 0});
        return TRect{origin.X, origin.Y, origin.X + FEdit->Width(), origin.Y + FEdit->Height()};
    }

    std::function<void(TDropDownForm* form)> FWhileOpen;
    // Both notes are from the latest run and are overwritten by the next.
    TRect FOpenRect;
    HWND FActiveWhileOpen = nullptr;
    const TCustomForm* FSkinnedForm = nullptr;
    TEdit* FEdit = nullptr;
};

// The drop-down (150 x 90 once borderless) one pixel away from the edit, on
// the side asked for, or on the other side where the desktop (1920 x 1080)
// ends; a box that has no other side is pushed back onto the desktop.
TEST_F(DropDownForms, ADropDownOpensBesideItsControlAndFlipsAtTheDesktopEdges) {
    enum TExpect { onAskedSide, flipped, pushedIn };
    struct Case {
        const char* name;
        TPoint formAt;
        TQzExternalControlLayout layout;
        TExpect expect;
    };
    // The openers are placed so that the asked side has no room. To the right from 1700, the form
    // would end at 1700 + 110 + 1 + 150 = 1961 or more, past 1920. Centred below from 1820, it
    // would start at 1820 + 10 + 50 - 75 = 1805 or more and end at 1955 or more, so it is pushed
    // back to 1920 - 150 = 1770.
    const Case cases[] = {
        {"below", {300, 300}, eclBottomLeft, onAskedSide},
        {"below at the bottom edge opens above", {300, 930}, eclBottomLeft, flipped},
        {"above", {300, 300}, eclTopRight, onAskedSide},
        {"above at the top edge opens below", {300, 0}, eclTopRight, flipped},
        {"right", {300, 300}, eclRightTop, onAskedSide},
        {"right at the right edge opens left", {1700, 300}, eclRightTop, flipped},
        {"left at the left edge opens right", {0, 300}, eclLeftCenter, flipped},
        {"centred below at the right edge is pushed in", {1820, 300}, eclBottomCenter, pushedIn},
    };
    for (const Case& c : cases) {
        TForm* opener = NewOpener(c.formAt.X, c.formAt.Y, 220, 120, TRect{10, 20, 110, 41});
        const TRect e = EditOnScreen();
        const TDropDownForm* form = DropAndClose(opener, c.layout);
        TPoint expected;
        switch (c.layout) {
            case eclBottomLeft:
                // The bottom edge is exclusive, so starting at e.Bottom + 1 leaves one free row.
                // Above, the form's own bottom comes to e.Top - 1, which leaves one row too.
                expected = c.expect == onAskedSide ? TPoint{e.Left, e.Bottom + 1} : TPoint{e.Left, e.Top - 90 - 1};
                break;
            case eclTopRight:
                expected = c.expect == onAskedSide ? TPoint{e.Right - 150, e.Top - 90 - 1}
                                                   : TPoint{e.Right - 150, e.Bottom + 1};
                break;
            case eclRightTop:
                expected = c.expect == onAskedSide ? TPoint{e.Right + 1, e.Top} : TPoint{e.Left - 150 - 1, e.Top};
                break;
            // Centred on an edit 21 high, the form starts (21 - 90) / 2 = -34 from its top, as
            // integer division rounds towards zero.
            case eclLeftCenter: expected = TPoint{e.Right + 1, e.Top + (e.Height() - 90) / 2}; break;
            case eclBottomCenter: expected = TPoint{1920 - 150, e.Bottom + 1}; break;
            default: FAIL() << c.name;
        }
        EXPECT_EQ(FOpenRect, (TRect{expected.X, expected.Y, expected.X + 150, expected.Y + 90})) << c.name;
        EXPECT_FALSE(IsWindowVisible(const_cast<TDropDownForm*>(form)->Handle())) << c.name;
    }
}

// With a second monitor on the right the desktop goes on: nothing flips at
// the primary monitor's edge.
TEST_F(DropDownForms, TheDesktopEdgeIsTheEdgeOfAllMonitors) {
    // The display is replaced before the opener is made, so the windows live on the new one. The
    // drop-down ends at 1961 or more, past the first monitor but well within the second, which
    // reaches 3200.
    FDisplay = &UseHeadlessBackend({TMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                    TMonitor{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}});
    TForm* opener = NewOpener(1700, 300, 220, 120, TRect{10, 20, 110, 41});
    const TRect e = EditOnScreen();
    DropAndClose(opener, eclRightTop);
    EXPECT_EQ(FOpenRect.TopLeft(), (TPoint{e.Right + 1, e.Top}));
}

TEST_F(DropDownForms, ABorderedFormDropsDownBorderlessAtItsDesignedClientSize) {
    TForm* opener = NewOpener(300, 300, 220, 120, TRect{10, 20, 110, 41});
    TDropDownForm* form = DropAndClose(opener, eclBottomLeft);
    EXPECT_TRUE(form->NoBorder);
    EXPECT_EQ(form->BorderStyle(), bsNone);
    // The client area is what keeps its size when the border goes; keeping the outer size would
    // make it larger.
    EXPECT_EQ(form->ClientWidth(), 150);
    EXPECT_EQ(form->ClientHeight(), 90);
    EXPECT_EQ(form->MinSize, (TPoint{150, 90})) << "it cannot be shrunk below its designed size";
    EXPECT_TRUE(form->SizeOnly) << "its place is never stored";
    // A centring option left on would compete with the place beside the edit.
    EXPECT_EQ(form->Center, ceoNone);
    EXPECT_TRUE(form->FreedOnClose) << "made by the call, freed when it closes";

    // A borderless one and one with a skinned frame keep what they have.
    TCustomForm* borderless = Adopt(new TDropDownForm(nullptr));
    // Only the flag is set and the style stays bsSizeable, so the check in the loop shows that a
    // form already marked borderless is not converted again.
    static_cast<TDropDownForm*>(borderless)->NoBorder = true;
    TCustomForm* skinned = Adopt(new TDropDownForm(nullptr));
    FSkinnedForm = skinned;
    FWhileOpen = [](TDropDownForm* f) { f->SetModalResult(mrOk); };
    // With formVar already set, the call uses that form and makes none. SizeOnly is expected all
    // the same: it applies to every drop-down, while the minimum size belongs to the conversion.
    for (TCustomForm* kept : {borderless, skinned}) {
        TCustomForm* formVar = kept;
        ShowDropDownFormAt(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft, FEdit);
        auto* dropDown = static_cast<TDropDownForm*>(kept);
        EXPECT_EQ(dropDown->MinSize, (TPoint{-1, -1}));
        EXPECT_EQ(dropDown->BorderStyle(), bsSizeable);
        EXPECT_TRUE(dropDown->SizeOnly);
        EXPECT_FALSE(dropDown->FreedOnClose) << "the caller's form stays the caller's";
    }
    EXPECT_EQ(static_cast<TDropDownForm*>(borderless)->NoBorder, true);
    EXPECT_EQ(static_cast<TDropDownForm*>(skinned)->NoBorder, false);
}

// A form made long before the opener comes in front of it, seen on the
// screen, while the opener keeps the activation.
TEST_F(DropDownForms, TheDropDownComesOnTopWithoutTakingTheActivation) {
    auto* made = static_cast<TDropDownForm*>(Adopt(new TDropDownForm(nullptr)));
    // Borderless already, so that its window is not made again on top.
    made->NoBorder = true;
    made->SetBorderStyle(bsNone);
    // The window is made now, before the opener's, so that it starts out behind it and has to be
    // raised.
    made->HandleNeeded();
    TCustomForm* formVar = made;
    TForm* opener = NewOpener(300, 300, 220, 160, TRect{10, 20, 110, 41});
    ASSERT_EQ(GetActiveWindow(), opener->Handle());
    COLORREF seen = 0;
    FWhileOpen = [&](TDropDownForm* form) {
        // 30 pixels below the edit is 29 rows into the drop-down and still over the opener's
        // client area. The pixel is therefore red if the drop-down is in front and silver if it is
        // behind.
        const TPoint inside = FEdit->ClientToScreen(TPoint{20, FEdit->Height() + 30});
        seen = FDisplay->GetScreenPixel(inside.X, inside.Y);
        form->SetModalResult(mrCancel);
    };
    EXPECT_EQ(ShowDropDownForm(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft,
                               TRect{0, 0, FEdit->Width(), FEdit->Height()}, FEdit),
              mrCancel);
    EXPECT_EQ(seen, ColorToRGB(clRed)) << "the drop-down covers the opener";
    EXPECT_EQ(FActiveWhileOpen, opener->Handle());
    EXPECT_EQ(GetActiveWindow(), opener->Handle());
}

// The user clicks a button of the open drop-down; the result is the
// button's, and the opener is the active window again once it has closed.
TEST_F(DropDownForms, AClickOnItsButtonEndsTheDropDownWithTheButtonsResult) {
    TForm* opener = NewOpener(300, 300, 220, 160, TRect{10, 20, 110, 41});
    for (const TModalResult result : {mrOk, mrCancel}) {
        TCustomForm* formVar = Adopt(new TDropDownForm(nullptr));
        auto* button = new TButton(formVar);
        button->SetBounds(40, 50, 70, 25);
        button->SetModalResult(result);
        button->SetParent(formVar);
        // The callback sets no result, so only the button can end the run. The point (35, 12) is
        // the middle of its 70 x 25 pixels.
        FWhileOpen = [&](TDropDownForm*) {
            const TPoint center = button->ClientToScreen(TPoint{35, 12});
            FDisplay->Click(center.X, center.Y);
        };
        EXPECT_EQ(ShowDropDownFormAt(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft, FEdit), result);
        EXPECT_FALSE(IsWindowVisible(formVar->Handle()));
        EXPECT_EQ(GetActiveWindow(), opener->Handle()) << result;
    }
}

TEST_F(DropDownForms, TheWindowActiveBeforeIsActiveAgainUnlessAVisibleWindowTookOver) {
    // The opener comes second, which makes it the active window and FEdit its edit.
    TForm* other = NewOpener(900, 300, 220, 120, TRect{10, 20, 110, 41});
    TForm* opener = NewOpener(300, 300, 220, 120, TRect{10, 20, 110, 41});
    ASSERT_EQ(GetActiveWindow(), opener->Handle());

    FWhileOpen = [](TDropDownForm* form) {
        SetActiveWindow(nullptr);
        form->SetModalResult(mrOk);
    };
    TCustomForm* formVar = nullptr;
    ShowDropDownFormAt(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft, FEdit);
    EXPECT_EQ(GetActiveWindow(), opener->Handle()) << "nothing active: the opener takes it back";

    FWhileOpen = [&](TDropDownForm* form) {
        SetActiveWindow(other->Handle());
        form->SetModalResult(mrOk);
    };
    // Set back to null, so that each run makes a new form instead of using the last one again.
    formVar = nullptr;
    ShowDropDownFormAt(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft, FEdit);
    EXPECT_EQ(GetActiveWindow(), other->Handle()) << "a visible window that took over keeps it";

    // The run before left the other window active, so the opener needs the activation back to have
    // it to lose.
    SetActiveWindow(opener->Handle());
    FWhileOpen = [](TDropDownForm*) {
        SetActiveWindow(nullptr);
        throw EInvalidOperation("the run failed");
    };
    formVar = nullptr;
    EXPECT_THROW(ShowDropDownFormAt(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft, FEdit),
                 EInvalidOperation);
    EXPECT_EQ(GetActiveWindow(), opener->Handle()) << "also when the run raises";
}

TEST_F(DropDownForms, AFormWithAnActiveControlHearsItIsActivatedButTheOpenerStaysActive) {
    // The form text names Edit1's class only as text, so TEdit has to be registered before a
    // TPickForm can be read from it.
    RegisterClasses({TEdit::StaticClass()});
    TForm* opener = NewOpener(300, 300, 220, 120, TRect{10, 20, 110, 41});
    FWhileOpen = [](TDropDownForm* form) { form->SetModalResult(mrOk); };
    for (const TClass formClass : {TDropDownForm::StaticClass(), TPickForm::StaticClass()}) {
        TCustomForm* formVar = nullptr;
        ShowDropDownFormAt(opener, formVar, formClass, eclBottomLeft, FEdit);
        Adopt(formVar);
        EXPECT_EQ(FActiveWhileOpen, opener->Handle());
        EXPECT_EQ(GetActiveWindow(), opener->Handle());
        // The form with an active control gets one CM_ACTIVATE and the plain one none, although
        // the checks above show that the window itself was not activated in either case.
        EXPECT_EQ(static_cast<TDropDownForm*>(formVar)->ActivationsHeard, formClass == TPickForm::StaticClass() ? 1 : 0)
            << formClass->Name;
    }
}

TEST_F(DropDownForms, AFormWithoutCompanionDoesNotDropDown) {
    TForm* opener = NewOpener(300, 300, 220, 120, TRect{10, 20, 110, 41});
    // Taken away only now, so that the form still enters itself in the companion list but no
    // access function leads to it.
    SetCompanionAccess({});
    bool ran = false;
    FWhileOpen = [&](TDropDownForm* form) {
        ran = true;
        form->SetModalResult(mrOk);
    };
    TCustomForm* formVar = nullptr;
    EXPECT_EQ(ShowDropDownFormAt(opener, formVar, TDropDownForm::StaticClass(), eclBottomLeft, FEdit), mrNone);
    ASSERT_NE(formVar, nullptr) << "the form is made all the same";
    Adopt(formVar);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(formVar->Visible());
    // The border is untouched too, so the call gave up before it converted anything.
    EXPECT_EQ(static_cast<TDropDownForm*>(formVar)->BorderStyle(), bsSizeable);
}

// Crops the part of the screen around the opener and its drop-down.
void SaveScreenArea(THeadlessBackend& display, const TRect& area, const String& fileName) {
    HBITMAP screen = display.CaptureScreen();
    TBitmap picture;
    picture.SetWidth(area.Width());
    picture.SetHeight(area.Height());
    {
        // The inner block ends the device context before DeleteObject, as a bitmap cannot be
        // deleted while it is selected into one.
        TSurfaceDC source(screen);
        BitBlt(picture.Canvas()->Handle(), 0, 0, area.Width(), area.Height(), source.DC(), area.Left, area.Top,
               SRCCOPY);
    }
    DeleteObject(screen);
    SaveBitmapAsPng(picture.Handle(), fileName);
}

TEST_F(DropDownForms, PictureOfAFormWithAnOpenDropDown) {
    TForm* opener = NewOpener(40, 40, 260, 200, TRect{12, 16, 140, 37});
    opener->SetCaption("Colours");
    FEdit->SetText("Pick a colour");
    auto* formVar = static_cast<TCustomForm*>(Adopt(new TDropDownForm(nullptr)));
    formVar->SetColor(clWindow);
    const TColor colours[] = {clRed, clGreen, clBlue};
    for (int i = 0; i < 3; ++i) {
        auto* swatch = new TPanel(formVar);
        // The swatches start at 6, 54 and 102; the last ends at 144, which leaves the same margin
        // of 6 in the width of 150.
        swatch->SetBounds(6 + i * 48, 6, 42, 42);
        swatch->SetColor(colours[i]);
        swatch->SetParent(formVar);
    }
    auto* ok = new TButton(formVar);
    ok->SetBounds(40, 56, 70, 26);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetParent(formVar);
    const String file = TestOutputFile("drop_down_form.png");
    FWhileOpen = [&](TDropDownForm* form) {
        ProcessPendingMessages();
        // The opener covers 40 to 300 across and 40 to 240 down, so this area shows it whole with
        // some desktop around it. The picture has to be taken here, since the drop-down is hidden
        // by the time the call returns.
        SaveScreenArea(*FDisplay, TRect{20, 20, 330, 270}, file);
        form->SetModalResult(mrOk);
    };
    ShowDropDownFormAt(opener, reinterpret_cast<TCustomForm*&>(formVar), TDropDownForm::StaticClass(),
                       eclBottomLeft, FEdit);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
