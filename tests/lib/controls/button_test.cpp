// Push and bit buttons: the Kind presets, the default and cancel keys of a
// form, the modal result a click leaves, and a shaped window that lets
// clicks outside its shape through.
#include "lib/groups/control_groups.h"
#include "lib/groups/control_text_groups.h"
#include "lib/groups/image_groups.h"
#include "lib/groups/shape_groups.h"
#include "lib/application/form_companion.h"
#include "lib/controls/button.h"
#include "lib/controls/check_box.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/panels/custom_panel.h"
#include "platform/controls/core/application.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/frames.h"
#include "platform/graphics/gdi_handles.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/keys.h"
#include "tests/lib/drawing/appearance_fixture.h"
#include "tests/lib/controls/button_fixture.h"

namespace {

// Drives bit buttons, and speed buttons where they share a rule, through clicks, keys and mouse
// moves, then checks modal results, click counters, focus and pixels. Tests about properties alone
// build a button without a parent; the others put it on a form through NewButton and call Settle()
// after a change before reading what it led to. The derived look fixture adds a display with named
// backgrounds, so that painted colours can be compared exactly. Colours are set in the order blue,
// green, red, but pixels read back as red, green, blue, which is why 0x336699 is expected as
// 0x996633.
class BitBtnTest : public ButtonTest {
protected:
    // The parent goes to the constructor as well as to SetParent, and callers normally don't
    // delete the button. UpdateState and Settle run after the bounds are set, so a test starts
    // with a button that has its place and state.
    TQzBitBtn* NewButton(TWinControl* parent, int left = 20, int top = 20, int width = 81, int height = 25) {
        auto* button = new TQzBitBtn(parent);
        button->SetParent(parent);
        button->SetBounds(left, top, width, height);
        button->UpdateState();
        Settle();
        return button;
    }
};

// Checks each preset on an unparented button, since roles, ids and modal result need no window.
TEST_F(BitBtnTest, KindPresetsSetResultRolesCaptionAndImage) {
    struct TCase {
        TQzButtonKind kind;
        TModalResult result;
        bool isDefault;
        bool cancel;
    };
    // No row has both roles. bkiClose gives mrOk like bkiOK but answers to the cancel key, and
    // bkiCommit and bkiRollBack take a role without giving a modal result.
    const TCase cases[] = {
        {bkiOK, mrOk, true, false},        {bkiCancel, mrCancel, false, true}, {bkiHelp, mrNone, false, false},
        {bkiYes, mrYes, true, false},      {bkiNo, mrNo, false, true},         {bkiClose, mrOk, false, true},
        {bkiAbort, mrAbort, false, false}, {bkiRetry, mrRetry, false, false},  {bkiIgnore, mrIgnore, false, false},
        {bkiAll, mrAll, false, false},     {bkiCommit, mrNone, true, false},   {bkiRollBack, mrNone, false, true},
        {bkiDetail, mrNone, false, false},
    };
    for (const TCase& c : cases) {
        // A new button for each kind keeps a role or id set by the previous row from hiding a
        // preset that sets nothing.
        TQzBitBtn button(nullptr);
        button.SetKind(c.kind);
        EXPECT_EQ(button.ModalResult(), c.result) << int(c.kind);
        EXPECT_EQ(button.Default(), c.isDefault) << int(c.kind);
        // The two checks have no column of their own: a preset turns them on exactly when it makes
        // the button the default one, so bkiCancel and bkiHelp leave both off.
        EXPECT_EQ(button.CheckRequireds(), c.isDefault) << int(c.kind);
        EXPECT_EQ(button.CheckValuesPending(), c.isDefault) << int(c.kind);
        EXPECT_EQ(button.Cancel(), c.cancel) << int(c.kind);
        EXPECT_EQ(button.CaptionId()->PkgName(), "System");
        // Caption and image ids follow the order of the kinds, at offsets 2 and 8. For bkiOK,
        // whose ordinal is 1, that gives caption 3 and image 9. Inserting a kind in the middle of
        // the enumeration would shift the ids of the kinds after it.
        EXPECT_EQ(button.CaptionId()->Id(), Integer(c.kind) + 2) << int(c.kind);
        EXPECT_EQ(button.Image()->Image()->PkgName(), "System");
        EXPECT_EQ(button.Image()->Image()->Id(), Integer(c.kind) + 8) << int(c.kind);
    }
}

// Going back to bkiNone doesn't undo a preset. It only ends the package's hold on the caption, so
// the same SetCaption call is ignored before the switch and obeyed after it.
TEST_F(BitBtnTest, KindNoneKeepsTheIdsAndTypedCaptionsOnlyThen) {
    TQzBitBtn button(nullptr);
    button.SetKind(bkiOK);
    button.SetCaption("Typed");
    EXPECT_NE(button.Caption(), "Typed") << "the package caption stays";
    button.SetKind(bkiNone);
    // 3 is the caption id that bkiOK set earlier, still in place after the switch.
    EXPECT_EQ(button.CaptionId()->Id(), 3);
    EXPECT_EQ(button.ModalResult(), mrOk) << "bkiNone changes no role";
    button.SetCaption("Typed");
    EXPECT_EQ(button.Caption(), "Typed");
}

// No package is set up here, so the caption falls back to a text that belongs to the kind. The
// component name must not win over that text, whether it was set before the kind or after it.
TEST_F(BitBtnTest, AKindWithoutItsPackageShowsItsOwnNameNotTheComponentName) {
    struct TCase {
        TQzButtonKind kind;
        const char* caption;
    };
    for (const TCase& c : {TCase{bkiOK, "Ok"}, TCase{bkiClose, "Close"}, TCase{bkiRetry, "Retry"}}) {
        TQzBitBtn button(nullptr);
        button.SetName("BtClose");
        // Establishes that the name does drive the caption while no kind is set. Without this the
        // later checks could pass on a button that never follows its name.
        ASSERT_EQ(button.Caption(), "BtClose") << "a plain button follows its name";
        button.SetKind(c.kind);
        EXPECT_EQ(button.Caption(), c.caption);
        // Renaming after the kind is set covers the other order: the new name must not replace the
        // kind's caption either.
        button.SetName("BtOther");
        EXPECT_EQ(button.Caption(), c.caption);
    }
}

// Both keys are sent while a check box has the focus, so the form has to find the button by its
// role and not by the focus.
TEST_F(BitBtnTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    struct TCase {
        Word key;
        TModalResult result;
    };
    for (const TCase& c : {TCase{VK_RETURN, mrOk}, TCase{VK_ESCAPE, mrCancel}}) {
        TForm* form = NewForm();
        auto* box = new TQzCheckBox(form);
        box->SetParent(form);
        box->SetBounds(10, 10, 20, 20);
        TQzBitBtn* ok = NewButton(form, 20, 60);
        ok->SetKind(bkiOK);
        TQzBitBtn* cancel = NewButton(form, 120, 60);
        cancel->SetKind(bkiCancel);
        int clicks = 0;
        // Both buttons share one counter. A count of 1 shows that a single click happened in all,
        // and the form's modal result tells which button it was.
        ok->OnClick = cancel->OnClick = [&](TObject*) { ++clicks; };
        // With the focus on either button, Enter could click that one for being focused, and the
        // default role would go untested.
        box->SetFocus();
        Settle();
        Display->KeyDown(c.key);
        Display->KeyUp(c.key);
        Settle();
        EXPECT_EQ(form->ModalResult(), c.result) << c.key;
        EXPECT_EQ(clicks, 1) << c.key;
    }
}

// The exception must come out of Click to the caller, and the form must not keep mrYes: otherwise
// a modal form would close although the work behind the button had failed.
TEST_F(BitBtnTest, FailingClickLeavesNoModalResult) {
    TForm* form = NewForm();
    TQzBitBtn* button = NewButton(form);
    button->SetModalResult(mrYes);
    button->OnClick = [](TObject*) { throw Exception("refused"); };
    EXPECT_THROW(button->Click(), Exception);
    EXPECT_EQ(form->ModalResult(), mrNone);
}

// bkiOK gives the button a modal result, but there is no form to receive it. Click has to cope
// with that and still call the handler once.
TEST_F(BitBtnTest, ModalResultWithoutAFormOnlyClicks) {
    TQzBitBtn button(nullptr);
    int clicks = 0;
    button.OnClick = [&](TObject*) { ++clicks; };
    button.SetKind(bkiOK);
    EXPECT_NO_THROW(button.Click());
    EXPECT_EQ(clicks, 1);
}

// A form shown inside the main form, as a scroll box hosts one: the modal
// result a button gives closes that form alone, never the main form.
TEST_F(BitBtnTest, AButtonOfAHostedFormClosesThatFormAlone) {
    struct TCase {
        const char* name;
        TQzButtonKind kind;  // bkiNone: a speed button giving mrOk
    };
    // The application's owner serves as the main form. The cast is unchecked, so it relies on
    // NewApplication() returning an object owned by a TForm.
    auto* mainForm = static_cast<TForm*>(NewApplication()->Owner());
    new TQzCForm(mainForm);
    mainForm->SetBorderStyle(bsNone);
    mainForm->SetBounds(100, 100, 400, 300);
    mainForm->Show();
    auto* area = new TPanel(mainForm);
    area->SetParent(mainForm);
    area->SetBounds(0, 0, 300, 200);
    for (const TCase& c : {TCase{"OK", bkiOK}, TCase{"Cancel", bkiCancel}, TCase{"speed button", bkiNone}}) {
        // The form is created hidden and gets its parent before Show, so it first appears inside
        // the panel and not as a window of its own.
        TForm* hosted = NewHiddenForm(0, 0, 300, 200);
        new TQzCForm(hosted);
        hosted->SetParent(area);
        hosted->Show();
        TControl* button = nullptr;
        // bkiNone only selects the speed button here. That control is given mrOk directly, so the
        // case expects the same outcome as the OK bit button.
        if (c.kind == bkiNone) {
            auto* speed = new TQzSpeedButton(hosted);
            speed->SetParent(hosted);
            speed->SetBounds(20, 20, 60, 25);
            speed->SetModalResult(mrOk);
            button = speed;
        } else {
            TQzBitBtn* bit = NewButton(hosted);
            bit->SetKind(c.kind);
            button = bit;
        }
        Settle();
        ClickCentre(*button);
        EXPECT_FALSE(hosted->Visible()) << c.name << ": its own form closed";
        EXPECT_TRUE(mainForm->Visible()) << c.name << ": the mainForm form stays";
        // The main form is checked for its modal result as well as for being visible, because a
        // result left there could still close it later.
        EXPECT_EQ(mainForm->ModalResult(), mrNone) << c.name;
    }
}

// The ellipse in an 80 by 60 button has its centre at (40, 30) and radii of 40 and 30. For the
// point (2, 2) the sum (38/40)² + (28/30)² is about 1.77, above 1 and so outside; the second click
// hits the centre.
TEST_F(BitBtnTest, ShapedButtonTakesClicksOnlyInsideItsShape) {
    TForm* form = NewForm();
    TQzBitBtn* button = NewButton(form, 20, 20, 80, 60);
    button->Shape()->SetShape(shaEllipse);
    int clicks = 0, formClicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->OnClick = [&](TObject*) { ++formClicks; };
    ClickAt(*button, 2, 2);
    EXPECT_EQ(clicks, 0) << "the corner lies outside the ellipse";
    // Counting on the form as well shows that the corner click was passed on, and not merely
    // swallowed by the button.
    EXPECT_EQ(formClicks, 1) << "the click reaches the form below";
    ClickAt(*button, 40, 30);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BitBtnTest, RectangularFacePaintsItsBackgroundAndDefaultFrame) {
    TForm* form = NewForm();
    // TColor holds blue in the high byte, so 0x336699 means red 0x99, green 0x66 and blue 0x33.
    // Read back from the screen that is 0x996633.
    form->SetColor(TColor(0x336699));
    TQzBitBtn* button = NewButton(form, 20, 20, 80, 30);
    button->SetDefault(true);
    button->UpdateState();
    Settle();
    EXPECT_NE(ControlPixel(*button, 40, 15), 0x996633u) << "the face is painted";
    // Column 0 is the button's own left edge and row 15 the middle of its 30 rows, so the frame is
    // read away from the corners.
    EXPECT_EQ(ControlPixel(*button, 0, 15), 0u) << "the active default frame in Dft_BBColDefault (black)";
}

// Bit buttons with named looks: a display whose sets the tests fill in.
class BitBtnLookTest : public BitBtnTest {
protected:
    // The base fixture is set up first; the display and its host are then added on top of it.
    void SetUp() override {
        BitBtnTest::SetUp();
        FDisplay = new TQzPkgDisplay(&FPackages);
        FHost = std::make_unique<TDrawingDisplayHost>(FDisplay);
    }
    // Runs in the reverse order of SetUp: the host is still there while the base fixture tears
    // down. The name references in FSets last longer still, until the test object itself is
    // destroyed.
    void TearDown() override {
        BitBtnTest::TearDown();
        FHost.reset();
    }
    // Creates two objects that share a name: the entry in the display that holds the colour, and a
    // reference that carries only the name. A button given the reference reaches the colour
    // through the name, so a later change to the entry, such as its style, needs no new reference.
    // FSets owns the reference, and the returned pointer stays valid when the vector grows.
    TQzSetBackGround* Background(const String& name, TColor color) {
        FDisplay->SetsBackGround().Add(name)->SetColor(color);
        FSets.push_back(std::make_unique<TQzSetBackGround>());
        FSets.back()->SetName(name);
        return FSets.back().get();
    }
    // ColorToRGB first turns a system colour such as clHighlight into a real one. The bytes are
    // then swapped into the order of the pixel readers: TColor 0x336699 becomes 0x996633.
    static uint32_t Rgb(TColor color) {
        const COLORREF c = ColorToRGB(color);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    // Declared before the host and the references, so it is destroyed after them.
    TComponent FPackages{nullptr};
    TQzPkgDisplay* FDisplay = nullptr;
    std::unique_ptr<TDrawingDisplayHost> FHost;
    std::vector<std::unique_ptr<TQzSetBackGround>> FSets;
};

// The face shows the background of its state: up, hovered, pressed, disabled.
TEST_F(BitBtnLookTest, TheFaceShowsTheBackgroundOfItsState) {
    // Each state gets its own colour, and the same point is read every time, so a wrong state
    // shows up as another state's number. RGB(250, 220, 120), for example, reads as 0xFADC78.
    TForm* form = NewForm();
    TQzBitBtn* button = NewButton(form, 20, 20, 80, 30);
    button->BGsButton()->SetSetBGUp(Background("Up", RGB(200, 200, 200)));
    button->BGsButton()->SetSetBGOver(Background("Over", RGB(250, 220, 120)));
    button->BGsButton()->SetSetBGDown(Background("Down", RGB(120, 160, 230)));
    button->BGsButton()->SetSetBGDisabled(Background("Off", RGB(90, 90, 90)));
    Settle();
    EXPECT_EQ(ControlPixel(*button, 10, 8), 0xC8C8C8u) << "up";
    MoveTo(*button, 40, 15);
    EXPECT_TRUE(button->Hovering());
    EXPECT_EQ(ControlPixel(*button, 10, 8), 0xFADC78u) << "hovered";
    // The mouse is still where the hover check left it, so the press lands on the button without
    // another move.
    Display->MouseDown();
    Settle();
    EXPECT_EQ(ControlPixel(*button, 10, 8), 0x78A0E6u) << "pressed";
    Display->MouseUp();
    // The mouse leaves before the button is disabled, so the last check can't be mixed up with the
    // hovered look.
    MoveTo(*form, 300, 250);
    EXPECT_FALSE(button->Hovering());
    button->SetEnabled(false);
    Settle();
    EXPECT_EQ(ControlPixel(*button, 10, 8), 0x5A5A5Au) << "disabled";
}

// Whatever the window showed before a repaint is gone after it, whether the
// face is drawn straight onto the window or through a bitmap.
TEST_F(BitBtnLookTest, ARepaintLeavesNothingOfWhatTheWindowShowedBefore) {
    struct TCase {
        const char* look;
        bool flat;
        TQzShapes shape;
        Byte backgroundStyle;
    };
    // The rows vary style, flatness and shape one at a time against the plain rectangle, so a
    // failure points to the way of drawing that differs.
    const TCase cases[] = {
        {"plain rectangle", false, shaRectangle, 0},
        {"gradient rectangle", false, shaRectangle, 1},
        {"flat", true, shaRectangle, 0},
        {"ellipse", false, shaEllipse, 0},
    };
    // Magenta has equal red and blue, so it reads the same in either byte order, and no look in
    // the table uses it.
    constexpr uint32_t Stale = 0xFF00FF;
    TForm* form = NewForm();
    for (const TCase& c : cases) {
        TQzBitBtn* button = NewButton(form, 20, 20, 80, 30);
        TQzSetBackGround* up = Background(c.look, RGB(200, 200, 200));
        // The style is set on the display's entry, found by name, because the reference returned
        // by Background carries only the name.
        FDisplay->SetsBackGround().FindByName(c.look)->SetStyle(c.backgroundStyle);
        button->BGsButton()->SetSetBGUp(up);
        button->SetFlat(c.flat);
        button->Shape()->SetShape(c.shape);
        Settle();
        // Paints over the window behind the button's back, so the button doesn't know that its
        // surface changed. Only the Invalidate that follows makes it draw again, and each magenta
        // pixel left after that is one the repaint missed.
        HDC dc = GetDC(button->Handle());
        const TBrushHandle magenta(CreateSolidBrush(RGB(255, 0, 255)));
        const TRect whole{0, 0, button->Width(), button->Height()};
        FillRect(dc, whole, magenta.Get());
        ReleaseDC(button->Handle(), dc);
        button->Invalidate();
        Settle();
        int stale = 0;
        // Scans the whole bounding rectangle, so for the ellipse the corners outside the shape
        // count too.
        for (int y = 0; y < button->Height(); ++y)
            for (int x = 0; x < button->Width(); ++x) {
                const TPoint p = At(*button, x, y);
                stale += ScreenPixel(p.X, p.Y) == Stale;
            }
        EXPECT_EQ(stale, 0) << c.look;
        // The next case puts its button on the same bounds, so the old one has to go first or the
        // two would overlap.
        delete button;
    }
}

// The focus and default marks lie outside the button: a frame 1 or 2 px out,
// or two frames of 1 px each for the double mark.
TEST_F(BitBtnLookTest, MarksAroundTheDefaultAndTheFocusedButton) {
    struct TCase {
        TQzFocusStyle style;
        bool oneOut, twoOut;
    };
    // fcsOutLine leaves a gap: the pixel next to the button keeps the form's colour and only the
    // second one is marked. fcsDouble fills both.
    const TCase cases[] = {
        {fcsNone, false, false}, {fcsInLine, true, false}, {fcsOutLine, false, true}, {fcsDouble, true, true}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        form->SetColor(TColor(0x336699));
        auto* other = new TQzCheckBox(form);
        other->SetParent(form);
        other->SetBounds(200, 200, 20, 20);
        TQzBitBtn* button = NewButton(form, 40, 40, 80, 30);
        button->SetDefaultStyle(c.style);
        button->SetFocusStyle(c.style);
        button->SetDefault(true);
        button->UpdateState();
        // The check box takes the focus first, so the first pair of checks sees the default mark
        // without the focus mark.
        other->SetFocus();
        Settle();
        const uint32_t form0 = 0x996633u, black = 0u;
        // Negative coordinates read the form beside the button. The default mark is sampled left
        // of the edge at half height, the focus mark above the edge at half width.
        EXPECT_EQ(ControlPixel(*button, -1, 15), c.oneOut ? black : form0) << int(c.style) << " default, 1 out";
        EXPECT_EQ(ControlPixel(*button, -2, 15), c.twoOut ? black : form0) << int(c.style) << " default, 2 out";
        button->SetFocus();
        Settle();
        // The focus mark is in a system colour, so the expected value is worked out at run time
        // and not written as a constant.
        const uint32_t focus = Rgb(clHighlight);
        EXPECT_EQ(ControlPixel(*button, 40, -1), c.oneOut ? focus : form0) << int(c.style) << " focus, 1 out";
        EXPECT_EQ(ControlPixel(*button, 40, -2), c.twoOut ? focus : form0) << int(c.style) << " focus, 2 out";
    }
}

// The default mark follows the default look: another focused button takes
// it, and it comes back when the focus leaves the buttons.
TEST_F(BitBtnLookTest, TheDefaultMarkGoesWithTheDefaultLook) {
    // The buttons stand 40 px apart, far more than the 2 px a mark reaches, so a mark of one can't
    // be read as a mark of the other. The second button never gets SetDefault: the focus alone
    // takes the look away from the first.
    TForm* form = NewForm();
    form->SetColor(TColor(0x336699));
    auto* box = new TQzCheckBox(form);
    box->SetParent(form);
    box->SetBounds(200, 200, 20, 20);
    TQzBitBtn* byDefault = NewButton(form, 40, 40, 80, 30);
    byDefault->SetDefault(true);
    byDefault->SetDefaultStyle(fcsOutLine);
    TQzBitBtn* other = NewButton(form, 160, 40, 80, 30);
    box->SetFocus();
    Settle();
    EXPECT_EQ(ControlPixel(*byDefault, -2, 15), 0u) << "the mark of the default button";
    other->SetFocus();
    Settle();
    EXPECT_FALSE(byDefault->ActiveDefault());
    EXPECT_EQ(ControlPixel(*byDefault, -2, 15), 0x996633u) << "the focused button took the default look";
    // A check box is no button, so the default look has no focused button to go to and returns to
    // the one with the Default role.
    box->SetFocus();
    Settle();
    EXPECT_EQ(ControlPixel(*byDefault, -2, 15), 0u) << "back with the default look";
}

// A focused default button without marks draws its default frame and a
// dotted focus rectangle 3 px inside.
TEST_F(BitBtnLookTest, AFocusedDefaultButtonShowsItsFrameAndAFocusRectangle) {
    TForm* form = NewForm();
    TQzBitBtn* button = NewButton(form, 20, 20, 80, 30);
    button->SetKind(bkiOK);
    button->SetCaption("");
    auto* other = new TQzCheckBox(form);
    other->SetParent(form);
    other->SetBounds(200, 200, 20, 20);
    // Counts the pixels in column 3 that differ from the face colour. Rows 4 to 25 leave out the
    // horizontal sides of the rectangle, which lie at rows 3 and 26. A dotted line changes about
    // every second of these 22 pixels, some 11, so a limit of more than 5 leaves room for how the
    // dots fall.
    auto dotted = [&] {
        const uint32_t face = ControlPixel(*button, 40, 8);
        int differing = 0;
        for (int y = 4; y < 26; ++y) differing += ControlPixel(*button, 3, y) != face;
        return differing;
    };
    other->SetFocus();
    Settle();
    EXPECT_EQ(ControlPixel(*button, 0, 15), 0u) << "the default frame";
    EXPECT_EQ(dotted(), 0) << "no focus rectangle without the focus";
    button->SetFocus();
    Settle();
    EXPECT_EQ(ControlPixel(*button, 0, 15), 0u);
    EXPECT_GT(dotted(), 5) << "a dotted line 3 px inside";
}

// An ellipse button casts its shadow 3 px right and down, but not while the
// mouse holds it pressed.
TEST_F(BitBtnLookTest, AShapedButtonCastsItsShadowUntilPressed) {
    // The button covers columns 0 to 79. Its shadow is the same ellipse moved by 3 px, with centre
    // (43, 23) and radii 40 and 20, so it ends near column 83. At row 22, column 81 lies in the
    // shadow and column 84 beyond it.
    TForm* form = NewForm();
    form->SetColor(clWhite);
    TQzBitBtn* button = NewButton(form, 40, 40, 80, 40);
    button->Shape()->SetShape(shaEllipse);
    button->SetShadow(true);
    Settle();
    // The shadow falls outside the button's bounds and is drawn by a separate paint box. The pixel
    // checks make sense only if that exists.
    ASSERT_NE(button->PaintBox(), nullptr);
    const uint32_t shadow = Rgb(FindDefaultSetColor("Dft_ColShadow")->GetColor());
    EXPECT_EQ(ControlPixel(*button, 81, 22), shadow) << "beside the right end of the ellipse";
    EXPECT_EQ(ControlPixel(*button, 84, 22), 0xFFFFFFu);
    Press(*button, 40, 20);
    EXPECT_TRUE(button->MousePressed());
    EXPECT_EQ(ControlPixel(*button, 81, 22), 0xFFFFFFu) << "no shadow while pressed";
    Display->MouseUp();
    Settle();
    EXPECT_EQ(ControlPixel(*button, 81, 22), shadow);
    // Both the shadow and the shape are taken back before the check. The paint box is gone as soon
    // as the setters return, with no Settle between.
    button->SetShadow(false);
    button->Shape()->SetShape(shaRectangle);
    EXPECT_EQ(button->PaintBox(), nullptr) << "nothing left to draw around it";
}

// A flat button shows only its parent's background until the mouse comes.
TEST_F(BitBtnLookTest, AFlatButtonShowsItsFrameOnlyUnderTheMouse) {
    // The button sits on a panel with its own background and not on the bare form, so the colour
    // seen through the flat face has to come from the direct parent.
    TForm* form = NewForm();
    auto* panel = new TQzPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 300, 200);
    panel->SetBevelOuter(besNone);
    panel->SetSetBackGround(Background("Paper", TColor(0x336699)));
    TQzBitBtn* button = NewButton(panel, 20, 20, 80, 30);
    button->SetFlat(true);
    Settle();
    EXPECT_EQ(ControlPixel(*button, 0, 15), 0x996633u) << "no frame";
    EXPECT_EQ(ControlPixel(*button, 10, 8), 0x996633u) << "no fill";
    MoveTo(*button, 40, 15);
    EXPECT_NE(ControlPixel(*button, 0, 15), 0x996633u) << "the frame under the mouse";
    EXPECT_EQ(ControlPixel(*button, 10, 8), 0x996633u) << "still no fill";
}

// Enter and Escape on a form shown modally: Enter clicks the button that
// shows the default look now (the focused bit button, else the Default one),
// Escape the Cancel button, and the modal result ends the form.
TEST_F(BitBtnTest, DefaultAndCancelKeysEndAModalForm) {
    // The second case is the telling one: apply has no Default role, yet once focused it takes
    // Enter away from the OK button and the form ends with mrYes. In the third case the same focus
    // makes no difference to Escape.
    struct TCase {
        Word key;
        bool focusApply;
        TModalResult result;
    };
    const TCase cases[] = {{VK_RETURN, false, mrOk}, {VK_RETURN, true, mrYes}, {VK_ESCAPE, true, mrCancel}};
    for (const TCase& c : cases) {
        TForm* form = NewForm();
        TQzBitBtn* ok = NewButton(form, 20, 60);
        ok->SetKind(bkiOK);
        TQzBitBtn* apply = NewButton(form, 120, 60);
        apply->SetModalResult(mrYes);
        TQzBitBtn* cancel = NewButton(form, 220, 60);
        cancel->SetKind(bkiCancel);
        // ShowModal expects a form that isn't visible yet, so the form is hidden again first.
        form->Hide();
        // ShowModal returns only when the form has ended, so the key has to be sent from inside
        // it. The references the handler captures last long enough, because the call ends within
        // the same loop pass.
        form->OnShow = [&](TObject*) {
            if (c.focusApply) apply->SetFocus();
            Display->KeyDown(c.key);
            Display->KeyUp(c.key);
        };
        EXPECT_EQ(form->ShowModal(), c.result) << c.key << " " << c.focusApply;
    }
}

// Hiding or disabling the focused button moves the focus on first.
TEST_F(BitBtnTest, AHiddenOrDisabledFocusedButtonPassesTheFocusOn) {
    // A new form for each way of losing the focus. The second button is the only other control on
    // it, so the focus has a single place to go.
    for (const bool hide : {true, false}) {
        TForm* form = NewForm();
        TQzBitBtn* button = NewButton(form, 20, 20);
        TQzBitBtn* next = NewButton(form, 120, 20);
        button->SetFocus();
        Settle();
        ASSERT_TRUE(button->Focused());
        if (hide) button->SetVisible(false);
        else button->SetEnabled(false);
        Settle();
        EXPECT_TRUE(next->Focused()) << (hide ? "hidden" : "disabled");
    }
}

// A Help button opens the topic of the nearest control up its parents that
// has one, instead of its click; without such a control it clicks.
TEST_F(BitBtnTest, AHelpButtonOpensTheNearestHelpTopicInsteadOfClicking) {
    // With context 12 the panel, the button's parent, has a topic, so one topic is recorded and no
    // click. With 0 no control has one, so the list stays empty and the click counts once.
    for (const int context : {12, 0}) {
        TForm* form = NewForm();
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 300, 200);
        panel->SetHelpContext(context);
        TQzBitBtn* help = NewButton(panel, 20, 20);
        help->SetKind(bkiHelp);
        std::vector<intptr_t> topics;
        // Answers in place of the help system: it notes the topic, and setting callHelp to false
        // keeps a real help window from opening.
        Application->OnHelp = [&](Word command, intptr_t data, bool& callHelp) {
            if (command == HELP_CONTEXT) topics.push_back(data);
            callHelp = false;
            return true;
        };
        int clicks = 0;
        help->OnClick = [&](TObject*) { ++clicks; };
        help->Click();
        // The handler refers to the local vector, which ends with this pass, while the application
        // object lives on, so it must be removed first.
        Application->OnHelp = nullptr;
        EXPECT_EQ(topics, context ? std::vector<intptr_t>{context} : std::vector<intptr_t>{}) << context;
        EXPECT_EQ(clicks, context ? 0 : 1) << context;
    }
}

// Scaling a form scales its buttons' captions with them.
TEST_F(BitBtnTest, ScalingAButtonScalesItsCaptionFont) {
    TForm* form = NewForm();
    TQzBitBtn* bit = NewButton(form, 20, 20, 80, 30);
    auto* speed = new TQzSpeedButton(form);
    speed->SetParent(form);
    speed->SetBounds(20, 80, 60, 20);
    // Pairs each control with the font of its own text, so one loop can check both classes.
    const std::pair<TControl*, TQzSetFont*> cases[] = {{bit, bit->Text()->SetFont()},
                                                       {speed, speed->Text()->SetFont()}};
    for (const auto& [control, font] : cases) {
        const int width = control->Width();
        // Width and font are scaled by different means. The width is recalculated at once, 80 to
        // 120 and 60 to 90, while the font keeps the factor as the fraction 3/2.
        control->ChangeScale(3, 2);
        EXPECT_EQ(control->Width(), width * 3 / 2) << control->ClassName();
        EXPECT_EQ(font->ScaleNum(), 3) << control->ClassName();
        EXPECT_EQ(font->ScaleDen(), 2) << control->ClassName();
    }
}

}  // namespace
