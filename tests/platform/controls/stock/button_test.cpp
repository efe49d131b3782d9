/*
 * Drives buttons on live forms with simulated mouse and keyboard input and checks what follows:
 * clicks in the event log, the pressed, focus and default states, the style bits of the window,
 * pixels on the screen and the form's modal result. The input tests show a form, send input
 * through Display, let Settle run and only then look at the outcome. EventLog is shared by all
 * clicks in a test, so it is cleared between steps whose entries must not mix. The last part loads
 * a form from text, binding a field and a handler by name, and writes it out again.
 */
#include <stdexcept>

#include "platform/classes/properties.h"
#include "platform/controls/stock/button.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// A button that draws itself: it records the state of every CN_DRAWITEM and
// paints its face red while selected, blue otherwise.
class TOwnerDrawnButton : public TButton {
    QZ_OBJECT(TOwnerDrawnButton, TButton)
public:
    explicit TOwnerDrawnButton(TComponent* owner) : TButton(owner) {}
    std::vector<UINT> States;

protected:
    // The inherited call fills in the style first. Only then can the type bits be cleared and
    // replaced, since BS_OWNERDRAW is a value within BS_TYPEMASK and not a separate flag.
    void CreateParams(TCreateParams& params) override {
        inherited::CreateParams(params);
        params.Style = (params.Style & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
    }
    // Stays owner-drawn whatever role it has.
    void SetButtonStyle(bool) override {}
    // Takes CN_DRAWITEM for itself and passes every other message on, so focus, mouse and key
    // handling stay those of TButton.
    void Dispatch(TMessage& message) override {
        if (message.Msg != CN_DRAWITEM) {
            inherited::Dispatch(message);
            return;
        }
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
        States.push_back(item->itemState);
        TCanvas canvas;
        canvas.SetHandle(item->hDC);
        canvas.Brush()->SetColor((item->itemState & ODS_SELECTED) ? clRed : clBlue);
        canvas.FillRect(item->rcItem);
        // The canvas only borrows the device context of the message, so it lets go of it before it
        // is destroyed.
        canvas.SetHandle(nullptr);
        // A nonzero result says that the item has been drawn.
        message.Result = 1;
    }
};

class TButtonTest : public TControlsTest {
protected:
    // A form at (100, 100) with a button at (10, 10) whose clicks are counted.
    TButton* NewButton(TForm* form, const String& caption, int left = 10, int top = 10) {
        auto* button = new TButton(form);
        button->SetBounds(left, top, 75, 25);
        button->SetCaption(caption);
        // The caption is captured by value because the handler outlives this call. It is logged as
        // given, so "&Save" appears in the log with its ampersand.
        button->OnClick = [caption](TObject*) { EventLog().push_back("click " + caption); };
        button->SetParent(form);
        return button;
    }
    // Reads the type bits from the window itself, so a test can tell whether the look of the
    // window follows what ActiveDefault() says.
    static DWORD WindowButtonStyle(TWinControl* control) {
        return static_cast<DWORD>(GetWindowLongPtr(control->Handle(), GWL_STYLE)) & BS_TYPEMASK;
    }
};

}  // namespace

QZ_DEFINE_CLASS(TOwnerDrawnButton)

TEST_F(TButtonTest, AClickIsAPressAndAReleaseOnTheButton) {
    TForm* form = NewForm();
    TButton* button = NewButton(form, "OK");
    form->Show();
    Settle();
    // With the form at (100, 100) and the button at (10, 10) this is (130, 120) on the screen.
    // Adding 200 to x below gives 330, well past the button's right edge at 185.
    const TPoint inside = button->ClientToScreen(TPoint{20, 10});
    Display->MouseMove(inside.X, inside.Y);
    Display->MouseDown();
    Settle();
    EXPECT_TRUE(button->Pressed());
    EXPECT_TRUE(button->Focused());
    EXPECT_EQ(button->Perform(BM_GETSTATE) & (BST_PUSHED | BST_FOCUS), BST_PUSHED | BST_FOCUS);
    EXPECT_TRUE(EventLog().empty());  // nothing happens until the release
    Display->MouseUp();
    Settle();
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(EventLog(), std::vector<std::string>{"click OK"});

    // Leaving the button with the mouse down lets it go up; releasing outside does not click.
    EventLog().clear();
    // The mouse has not moved since the click, so this presses the button again.
    Display->MouseDown();
    Settle();
    Display->MouseMove(inside.X + 200, inside.Y);
    Settle();
    EXPECT_FALSE(button->Pressed());
    Display->MouseMove(inside.X, inside.Y);
    Settle();
    EXPECT_TRUE(button->Pressed());  // back on it, pressed again
    // The last move before the release is off the button, so although it was pressed again in
    // between, no click may be logged.
    Display->MouseMove(inside.X + 200, inside.Y);
    Display->MouseUp();
    Settle();
    EXPECT_TRUE(EventLog().empty());

    // A disabled button takes no clicks.
    button->SetEnabled(false);
    // The same spot clicked the button while it was enabled, so the empty log comes from the
    // disabling.
    ClickOn(button, 20, 10);
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(TButtonTest, TheSpaceBarClicksTheFocusedButtonOnRelease) {
    TForm* form = NewForm();
    TButton* button = NewButton(form, "Go");
    form->Show();
    Settle();
    // The space bar goes to the focused control, so the rest of the test depends on the button
    // having the focus once the form is shown.
    ASSERT_TRUE(button->Focused());
    Display->KeyDown(VK_SPACE);
    Settle();
    EXPECT_TRUE(button->Pressed());
    EXPECT_TRUE(EventLog().empty());
    Display->KeyUp(VK_SPACE);
    Settle();
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(EventLog(), std::vector<std::string>{"click Go"});
}

TEST_F(TButtonTest, EnterClicksTheButtonThatLooksDefaultAndEscapeTheCancelButton) {
    TForm* form = NewForm();
    // The box is a control that is no button. It has to hold the focus at the start, because a
    // focused button would take over the default look and the Enter key.
    auto* box = new TFocusBox(form);
    box->SetBounds(10, 100, 40, 20);
    box->SetParent(form);
    TButton* ok = NewButton(form, "OK", 10, 10);
    ok->SetDefault(true);
    TButton* cancel = NewButton(form, "Cancel", 100, 10);
    cancel->SetCancel(true);
    TButton* other = NewButton(form, "Other", 190, 10);
    form->Show();
    Settle();
    ASSERT_TRUE(box->Focused());
    EXPECT_TRUE(ok->ActiveDefault());
    EXPECT_EQ(WindowButtonStyle(ok), DWORD(BS_DEFPUSHBUTTON));

    EventLog().clear();
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    // Both keys are pressed while the box has the focus, so the clicks show that the form passes
    // Enter and Escape on to the right buttons.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"click OK", "click Cancel"}));

    // A focused button takes the default look and Enter from the default button.
    other->SetFocus();
    Settle();
    EventLog().clear();
    EXPECT_TRUE(other->ActiveDefault());
    EXPECT_FALSE(ok->ActiveDefault());
    // The window styles have to change along with the states: the default look moves to the
    // focused button and leaves the OK button, although OK keeps its Default role.
    EXPECT_EQ(WindowButtonStyle(other), DWORD(BS_DEFPUSHBUTTON));
    EXPECT_EQ(WindowButtonStyle(ok), DWORD(BS_PUSHBUTTON));
    Press(VK_RETURN);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"click Other"});

    // Back on a control that is no button, the default button is again the default.
    box->SetFocus();
    Settle();
    EXPECT_TRUE(ok->ActiveDefault());
    EXPECT_FALSE(other->ActiveDefault());

    // With a shift key held Enter is not the default button's.
    EventLog().clear();
    // The key held here is Ctrl. The box has the focus and OK is the active default again, so a
    // plain Enter would have clicked it.
    Display->KeyDown(VK_CONTROL);
    Press(VK_RETURN);
    Display->KeyUp(VK_CONTROL);
    Settle();
    EXPECT_TRUE(EventLog().empty());

    // Taking the Default role away at run time takes the default look with it.
    ok->SetDefault(false);
    Settle();
    EXPECT_EQ(WindowButtonStyle(ok), DWORD(BS_PUSHBUTTON));
    // The box still has the focus and no button is the default any more, so Enter finds nothing to
    // click.
    Press(VK_RETURN);
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(TButtonTest, TheAcceleratorOfTheCaptionClicksTheButton) {
    TForm* form = NewForm();
    NewButton(form, "&Save");
    form->Show();
    Settle();
    // VK_MENU is the Alt key. It stays down while S, the letter after the ampersand, is pressed.
    Display->KeyDown(VK_MENU);
    Press('S');
    Display->KeyUp(VK_MENU);
    Settle();
    EXPECT_EQ(EventLog(), std::vector<std::string>{"click &Save"});
}

TEST_F(TButtonTest, ClickingGivesTheFormTheButtonsModalResult) {
    TForm* form = NewForm();
    TButton* ok = NewButton(form, "OK");
    ok->SetModalResult(mrOk);
    // The click is waiting when the modal loop starts.
    const TPoint p{100 + 10 + 20, 100 + 10 + 10};
    // The click has to be sent first, because ShowModal returns only once there is a modal result
    // and no later line could supply it. The form is not shown yet, so the screen position is
    // added up by hand: (130, 120).
    Display->Click(p.X, p.Y);
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->Visible());

    // A click handler that fails leaves no modal result behind.
    TButton* failing = NewButton(form, "Fail", 100, 10);
    failing->SetModalResult(mrCancel);
    failing->OnClick = [](TObject*) { throw Exception("cannot close"); };
    // Clears the result of the modal run above, so that the last check can only see what the
    // failing click leaves.
    form->SetModalResult(mrNone);
    // Calls Click directly, so the handler's exception comes straight back to the test. The
    // mrCancel of the button must not stay on the form.
    EXPECT_THROW(failing->Click(), Exception);
    EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(TButtonTest, AnOwnerDrawnButtonDrawsItselfWithTheStateItIsIn) {
    TForm* form = NewForm();
    auto* button = new TOwnerDrawnButton(form);
    button->SetBounds(10, 10, 60, 30);
    button->SetParent(form);
    auto* box = new TFocusBox(form);
    box->SetBounds(10, 100, 40, 20);
    box->SetParent(form);
    // The box is created after the button, so it is moved to the front of the tab order to get the
    // focus. The first drawing must show the button without it.
    box->SetTabOrder(0);
    form->Show();
    Settle();
    ASSERT_TRUE(box->Focused());
    ASSERT_FALSE(button->States.empty());
    // Only the latest state is looked at, because the number of repaints is not fixed. The check
    // before it makes sure there is one.
    EXPECT_EQ(button->States.back() & (ODS_SELECTED | ODS_FOCUS), 0u);
    // The point (140, 125) is the middle of the 60 x 30 button: 100 + 10 + 30 across and 100 + 10
    // + 15 down.
    EXPECT_EQ(Display->GetScreenPixel(100 + 40, 100 + 25), COLORREF(ColorToRGB(clBlue)));

    const TPoint p = button->ClientToScreen(TPoint{30, 15});
    Display->MouseMove(p.X, p.Y);
    Display->MouseDown();
    Settle();
    EXPECT_EQ(button->States.back() & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(Display->GetScreenPixel(100 + 40, 100 + 25), COLORREF(ColorToRGB(clRed)));
    Display->MouseUp();
    Settle();
    // The release ends the selected state but not the focus, so the face is blue again while
    // ODS_FOCUS stays set.
    EXPECT_EQ(button->States.back() & (ODS_SELECTED | ODS_FOCUS), UINT(ODS_FOCUS));
    EXPECT_EQ(Display->GetScreenPixel(100 + 40, 100 + 25), COLORREF(ColorToRGB(clBlue)));
}

TEST_F(TButtonTest, APushButtonIsDrawnRaisedPressedAndWithItsMarks) {
    TForm* form = NewForm(100, 100, 200, 60);
    form->SetColor(clWhite);
    TButton* button = NewButton(form, "OK", 10, 10);
    button->SetDefault(true);
    form->Show();
    Settle();
    ASSERT_TRUE(button->Focused());
    Display->SaveWindowPng(form->Handle(), TestOutputFile("button_default_focused.png"));
    // The button's top-left corner on the screen. It is 75 wide, so its columns run from left to
    // left + 74, and row top + 12 is the middle of its 25 rows, clear of the upper and lower
    // edges.
    const int left = 100 + 10, top = 100 + 10;
    // The default frame, the raised edge inside it (light outside the
    // highlight on the left, dark shadow outside the shadow on the right), and the face.
    EXPECT_EQ(Display->GetScreenPixel(left, top + 12), COLORREF(ColorToRGB(clWindowFrame)));
    EXPECT_EQ(Display->GetScreenPixel(left + 2, top + 12), COLORREF(ColorToRGB(clBtnHighlight)));
    EXPECT_EQ(Display->GetScreenPixel(left + 73, top + 12), COLORREF(ColorToRGB(cl3DDkShadow)));
    EXPECT_EQ(Display->GetScreenPixel(left + 72, top + 12), COLORREF(ColorToRGB(clBtnShadow)));
    EXPECT_EQ(Display->GetScreenPixel(left + 10, top + 12), COLORREF(ColorToRGB(clBtnFace)));
    // The dotted focus rectangle, 4 px in (1 frame + 3).
    int dotted = 0;
    // Runs along the top side of the focus rectangle, 67 pixels from left + 4 to left + 70. About
    // every other pixel is a dot, some 33 in all, so more than 20 proves the line without fixing
    // where the dots start.
    for (int x = left + 4; x < left + 71; ++x)
        if (Display->GetScreenPixel(x, top + 4) != COLORREF(ColorToRGB(clBtnFace))) ++dotted;
    EXPECT_GT(dotted, 20);
    // Pressed: a flat shadow frame instead of the raised edge.
    const TPoint p = button->ClientToScreen(TPoint{30, 12});
    Display->MouseMove(p.X, p.Y);
    Display->MouseDown();
    Settle();
    Display->SaveWindowPng(form->Handle(), TestOutputFile("button_pressed.png"));
    // This column, just inside the default frame, belongs to the raised edge while the button is
    // up. The shadow colour here shows that the edge has given way to the flat frame.
    EXPECT_EQ(Display->GetScreenPixel(left + 1, top + 12), COLORREF(ColorToRGB(clBtnShadow)));
    Display->MouseUp();
    Settle();
}

TEST_F(TButtonTest, BmSetStyleChangesTheLookOfTheWindow) {
    TForm* form = NewForm();
    TButton* button = NewButton(form, "A");
    form->Show();
    Settle();
    EXPECT_EQ(button->Perform(WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);  // focused: the default
    // The last argument asks for a redraw. The button keeps the focus, so the changed answer to
    // WM_GETDLGCODE comes from the new style alone.
    button->Perform(BM_SETSTYLE, BS_PUSHBUTTON, 1);
    EXPECT_EQ(WindowButtonStyle(button), DWORD(BS_PUSHBUTTON));
    EXPECT_EQ(button->Perform(WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // BM_CLICK clicks through the parent like a real click.
    button->Perform(BM_CLICK);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"click A"});
}

namespace {

// The form class that the text below describes. Loading fills OkButton and connects OkButtonClick
// by their published names, so the constructor does neither.
class TButtonsForm : public TForm {
    QZ_OBJECT(TButtonsForm, TForm)
public:
    explicit TButtonsForm(TComponent* owner) : TForm(owner) {}
    TButton* OkButton = nullptr;
    int Clicks = 0;
    void OkButtonClick(TObject*) { ++Clicks; }
};

// The class, field and method names here must match those published for TButtonsForm. ModalResult
// = 1 is the number of mrOk, as the test checks after loading.
const char* const buttonsFormText = R"(object ButtonsForm: TButtonsForm
  Left = 100
  Top = 100
  BorderStyle = bsNone
  ClientHeight = 100
  ClientWidth = 200
  object OkButton: TButton
    Left = 20
    Top = 30
    Width = 80
    Height = 24
    Caption = '&OK'
    Default = True
    Cancel = True
    ModalResult = 1
    TabOrder = 0
    OnClick = OkButtonClick
  end
end
)";

}  // namespace

// Gives the loader and the writer the names of the field and the method. The handler is bound from
// its name on loading and written back as that name.
QZ_PUBLISHED(TButtonsForm, TForm) {
    field("OkButton", &T::OkButton);
    method("OkButtonClick", &T::OkButtonClick);
}

TEST_F(TButtonTest, AButtonComesFromAndGoesBackToAFormFile) {
    // The text has to be registered for the class before the form is created, since creating the
    // form is what loads it.
    RegisterFormText(TButtonsForm::StaticClass(), buttonsFormText);
    auto* form = CreateNewForm<TButtonsForm>(nullptr);
    Forms.push_back(form);
    ASSERT_NE(form->OkButton, nullptr);
    EXPECT_EQ(form->OkButton->Caption(), "&OK");
    EXPECT_TRUE(form->OkButton->Default());
    EXPECT_TRUE(form->OkButton->Cancel());
    EXPECT_EQ(form->OkButton->ModalResult(), mrOk);
    EXPECT_EQ(form->OkButton->Width(), 80);
    // One click must do both things: run the handler bound from the text and give the form the
    // button's modal result, even though the form is not shown modally.
    form->OkButton->Click();
    EXPECT_EQ(form->Clicks, 1);
    EXPECT_EQ(form->ModalResult(), mrOk);

    const String written = WriteFormText(form);
    // Each line is searched for on its own, so the order of the properties and others written
    // beside them do not matter.
    for (const char* line : {"object OkButton: TButton", "Caption = '&OK'", "Default = True", "Cancel = True",
                             "ModalResult = 1", "OnClick = OkButtonClick"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
}
