/*
 * Tests how forms are built from text and how they close. The first tests register a form text for
 * a class, create the form and check the objects, pointers and handlers that reading produced,
 * then click and sample the screen. The rest share a fixture with a visible main form and a hidden
 * dialog: input is arranged before ShowModal, because that call returns only when the dialog is
 * finished, and handlers set the modal result or call Close. Settle lets pending messages run, so
 * checks on closing come after it.
 */
#include "controls_fixture.h"
#include "platform/classes/properties.h"

// A designed form: nested panels read from its text form file, and a click
// handler bound by name.
class TPanelsForm : public TForm {
    QZ_OBJECT(TPanelsForm, TForm)
public:
    explicit TPanelsForm(TComponent* owner) : TForm(owner) {}
    TPanel* Outer = nullptr;
    TPanel* Inner = nullptr;
    int InnerClicks = 0;
    int Created = 0;
    void InnerClick(TObject*) { ++InnerClicks; }
    // Three outcomes can be told apart: 0 means the handler never ran, -1 that it ran before both
    // panels were bound, and 1 that it ran after.
    void FormCreate(TObject*) { Created = Outer && Inner ? 1 : -1; }
};

// These strings are what the form text is matched against: the object named Outer fills the Outer
// pointer, and OnClick = InnerClick finds the method. Renaming one side without the other breaks
// the binding.
QZ_PUBLISHED(TPanelsForm, TForm) {
    field("Outer", &T::Outer);
    field("Inner", &T::Inner);
    method("InnerClick", &T::InnerClick);
    method("FormCreate", &T::FormCreate);
}

namespace {

const char* const panelsFormText = R"(object PanelsForm: TPanelsForm
  Left = 200
  Top = 150
  BorderStyle = bsNone
  Caption = 'Panels'
  ClientHeight = 200
  ClientWidth = 300
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Outer: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 80
    Align = alTop
    BevelOuter = bvLowered
    Caption = 'Outer'
    TabOrder = 0
    object Inner: TPanel
      Left = 10
      Top = 10
      Width = 60
      Height = 30
      Color = clRed
      OnClick = InnerClick
    end
  end
end
)";

}  // namespace

TEST_F(TControlsTest, AFormReadsItsTextFormFileWithNestedPanelsAndHandlers) {
    RegisterFormText(TPanelsForm::StaticClass(), panelsFormText);
    auto* form = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(form);
    ASSERT_NE(form->Outer, nullptr);
    ASSERT_NE(form->Inner, nullptr);
    EXPECT_EQ(form->Created, 1);  // OnCreate runs once everything is read
    EXPECT_EQ(form->Name(), "PanelsForm");
    EXPECT_EQ(form->Caption(), "Panels");
    EXPECT_EQ(form->Outer->Parent(), form);
    EXPECT_EQ(form->Inner->Parent(), form->Outer);
    EXPECT_EQ(form->Inner->Owner(), form);
    EXPECT_EQ(form->Inner->Color(), clRed);
    EXPECT_EQ(form->Outer->Caption(), "Outer");
    EXPECT_EQ(form->Outer->BevelOuter(), bvLowered);
    // The text gives neither panel a font, so the two names agree through the parent.
    EXPECT_EQ(form->Inner->Font()->Name(), form->Outer->Font()->Name());
    EXPECT_EQ(form->Inner->OnClick.Name(), "InnerClick");

    form->Show();
    Settle();
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->Outer->BoundsRect(), (TRect{0, 0, 300, 80}));
    ClickOn(form->Inner, 5, 5);
    EXPECT_EQ(form->InnerClicks, 1);
    // The form has no border, so its client area starts at (200, 150). The offset (30, 25) falls
    // inside Inner, which covers 10 to 70 across and 10 to 40 down.
    EXPECT_EQ(Display->GetScreenPixel(200 + 30, 150 + 25), COLORREF(ColorToRGB(clRed)));

    // The aligned panel follows the form.
    form->SetClientWidth(400);
    EXPECT_EQ(form->Outer->Width(), 400);
}

TEST_F(TControlsTest, AFormFileNamingAnUnknownClassIsRefused) {
    RegisterFormText(TPanelsForm::StaticClass(), R"(object PanelsForm: TPanelsForm
  object Outer: TNoSuchPanel
  end
end
)");
    EXPECT_THROW(CreateNewForm<TPanelsForm>(nullptr), EClassNotFound);
    // The form whose reading failed must not stay listed on the screen.
    EXPECT_EQ(Screen->FormCount(), 0);
}

namespace {

// Dialog stays hidden after SetUp because ShowModal refuses a form that is already visible. Main
// is shown so that tests can watch it being disabled.
class TModalTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        Main = NewForm(0, 0, 400, 300);
        Main->Show();
        Dialog = NewForm(500, 100, 200, 100);
        Button = new TSpot(Dialog);
        Button->SetBounds(10, 10, 30, 30);
        Button->SetParent(Dialog);
        Settle();
    }
    // Clicks the dialog's button once the dialog is on the screen.
    void ClickButtonWhenShown() {
        // OnShow fires inside ShowModal, which gives the test a place to issue input while the
        // call is still running. The point is 20 pixels into the dialog both ways, and the button
        // covers 10 to 40.
        Dialog->OnShow = [this](TObject*) {
            const TPoint p{500 + 20, 100 + 20};
            Display->Click(p.X, p.Y);
        };
    }

    TForm* Main = nullptr;
    TForm* Dialog = nullptr;
    TSpot* Button = nullptr;
};

}  // namespace

TEST_F(TModalTest, ShowModalRunsUntilModalResultIsSet) {
    // Starts as true so that the test also fails if the click handler never runs.
    bool mainEnabledMeanwhile = true;
    ClickButtonWhenShown();
    Button->OnClick = [&](TObject*) {
        mainEnabledMeanwhile = IsWindowEnabled(Main->Handle());
        Dialog->SetModalResult(mrOk);
    };
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_FALSE(mainEnabledMeanwhile);  // the other forms wait
    EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->FormState().Contains(fsModal));
}

TEST_F(TModalTest, CloseQueryCanKeepAModalFormOpen) {
    int queries = 0;
    ClickButtonWhenShown();
    Button->OnClick = [&](TObject*) { Dialog->SetModalResult(mrYes); };
    Dialog->OnCloseQuery = [&](TObject*, bool& canClose) {
        // The first query counts to 1 and refuses, and the new click sets mrYes again. The second
        // counts to 2 and lets the form close.
        canClose = ++queries > 1;
        if (!canClose) Display->Click(520, 120);  // the user tries again
    };
    EXPECT_EQ(Dialog->ShowModal(), mrYes);
    EXPECT_EQ(queries, 2);
}

TEST_F(TModalTest, ClosingAModalFormCancelsIt) {
    ClickButtonWhenShown();
    Button->OnClick = [&](TObject*) { Dialog->Close(); };
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
}

TEST_F(TModalTest, AVisibleFormCannotBecomeModal) {
    Dialog->Show();
    EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
}

TEST_F(TModalTest, CloseActsOnTheCloseAction) {
    struct Case {
        TCloseAction action;
        bool visibleAfter;
        TWindowState state;
    };
    const Case cases[] = {
        {caNone, true, wsNormal},
        {caHide, false, wsNormal},
        {caMinimize, true, wsMinimized},
    };
    for (const auto& c : cases) {
        // The case before may have left the dialog hidden or minimized, so each pass starts from a
        // normal, visible form.
        Dialog->SetWindowState(wsNormal);
        Dialog->Show();
        Settle();
        Dialog->OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
        Dialog->Close();
        Settle();
        EXPECT_EQ(Dialog->Visible(), c.visibleAfter) << GetEnumName(c.action);
        EXPECT_EQ(Dialog->WindowState(), c.state) << GetEnumName(c.action);
    }
}

TEST_F(TModalTest, CloseWithCaFreeFreesTheFormAfterItsMessages) {
    // Not added to Forms, since closing it frees it.
    TForm* doomed = CreateNewForm<TForm>(nullptr);
    bool destroyed = false;
    doomed->OnDestroy = [&](TObject*) { destroyed = true; };
    doomed->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    doomed->Show();
    Settle();
    // Taken while the doomed form is still counted, hence one less at the end.
    const int forms = Screen->FormCount();
    doomed->Close();
    // Close only schedules the release, so code still running in the form's handlers keeps a live
    // object. Settle then lets it happen.
    EXPECT_FALSE(destroyed);
    Settle();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Screen->FormCount(), forms - 1);
}

TEST_F(TModalTest, WmCloseFromTheFrameClosesTheForm) {
    Dialog->Show();
    Settle();
    RawCloseRequest(Dialog->Handle());
    Settle();
    EXPECT_FALSE(Dialog->Visible());
}
