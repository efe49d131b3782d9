/*
 * Takes forms through their life on the headless display: read from form text, shown, run modally,
 * closed, written back to text and freed. A form class is tied to its text with RegisterFormText,
 * and CreateNewForm then builds an instance from whatever text was registered last. Clicks, keys
 * and close requests take effect as messages are handled, so checks on their results come after
 * Settle or after ShowModal has returned. Handlers and small helper classes note what they saw in
 * locals, static members or the event log, which can still be read once the form is gone.
 */
#include <cstring>

#include "platform/classes/properties.h"
#include "platform/controls/core/timer.h"
#include "platform/graphics/codecs/ico_codec.h"
#include "platform/graphics/icon.h"
#include "platform/rtl/numeric.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

// A designed form: nested panels read from its text form file, and a click
// handler bound by name.
class TPanelsForm : public TForm {
    QZ_OBJECT(TPanelsForm, TForm)
public:
    explicit TPanelsForm(TComponent* owner) : TForm(owner) {}
    TPanel* Outer = nullptr;
    TPanel* Inner = nullptr;
    int InnerClicks = 0;
    // Stays 0 until OnCreate runs, then becomes 1 if both panels were already bound, or -1 if the
    // handler ran too early.
    int Created = 0;
    void InnerClick(TObject*) { ++InnerClicks; }
    void FormCreate(TObject*) { Created = Outer && Inner ? 1 : -1; }
};

// These strings are what the form text refers to: an object called Outer lands in the member of
// that name, and OnCreate = FormCreate finds its method here. A name missing from this list could
// not be bound from the text.
QZ_PUBLISHED(TPanelsForm, TForm) {
    field("Outer", &T::Outer);
    field("Inner", &T::Inner);
    method("InnerClick", &T::InnerClick);
    method("FormCreate", &T::FormCreate);
}

namespace {

// Each object's Left and Top count from its parent's corner. With bsNone there is no frame, so
// client point (0, 0) is screen point (200, 150), which the pixel check below depends on.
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
    // The text has to be registered before the form is created, because creation is when it is
    // read.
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
    // Nesting in the text sets the parent only; the form owns every component read, however deep
    // it sits.
    EXPECT_EQ(form->Inner->Owner(), form);
    EXPECT_EQ(form->Inner->Color(), clRed);
    EXPECT_EQ(form->Outer->Caption(), "Outer");
    EXPECT_EQ(form->Outer->BevelOuter(), bvLowered);
    EXPECT_EQ(form->Inner->Font()->Name(), form->Outer->Font()->Name());
    EXPECT_EQ(form->Inner->OnClick.Name(), "InnerClick");

    form->Show();
    Settle();
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->Outer->BoundsRect(), (TRect{0, 0, 300, 80}));
    ClickOn(form->Inner, 5, 5);
    EXPECT_EQ(form->InnerClicks, 1);
    // Client point (30, 25) falls inside Inner, which covers (10, 10) to (70, 40) in the
    // borderless form, so red there shows that the nested panel was painted in place.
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
    // The exception leaves CreateNewForm, so no pointer comes back to clean up; the half-read form
    // must already be off the screen's list, which the count of 0 confirms.
    EXPECT_THROW(CreateNewForm<TPanelsForm>(nullptr), EClassNotFound);
    EXPECT_EQ(Screen->FormCount(), 0);
}

namespace {

// Main is shown and Dialog is left hidden, since ShowModal refuses a visible form. Button covers
// screen points (510, 110) to (540, 140), where the tests click.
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
        // ShowModal does not return until the dialog is done, so the click cannot be made after
        // the call. Making it from OnShow lets the modal loop deliver it.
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
    // Starts as true so that the later check passes only if the click handler really ran and found
    // Main disabled.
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
        // The first query gives 1 > 1, false, and the dialog stays open; the second gives 2 > 1,
        // true, and it closes.
        canClose = ++queries > 1;
        // Without another click nothing would set the modal result again, and ShowModal would keep
        // waiting.
        if (!canClose) Display->Click(520, 120);  // the user tries again
    };
    EXPECT_EQ(Dialog->ShowModal(), mrYes);
    EXPECT_EQ(queries, 2);
}

TEST_F(TModalTest, ClosingAModalFormCancelsIt) {
    ClickButtonWhenShown();
    Button->OnClick = [&](TObject*) { Dialog->Close(); };
    // The handler never sets a modal result; closing the form is what supplies mrCancel.
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
}

TEST_F(TModalTest, AVisibleFormCannotBecomeModal) {
    Dialog->Show();
    EXPECT_THROW(Dialog->ShowModal(), EInvalidOperation);
}

TEST_F(TModalTest, CloseActsOnTheCloseAction) {
    struct TCase {
        TCloseAction action;
        bool visibleAfter;
        TWindowState state;
    };
    // The window state is checked beside visibility because a minimized form still counts as
    // visible, so Visible alone would not tell caMinimize from caNone.
    const TCase cases[] = {
        {caNone, true, wsNormal},
        {caHide, false, wsNormal},
        {caMinimize, true, wsMinimized},
    };
    for (const auto& c : cases) {
        // Each case starts from a normal, shown form, whatever the case before it left behind.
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
    // Not added to Forms, unlike other forms created here, because closing it frees it. The
    // pointer must not be used after the Settle that follows Close.
    TForm* doomed = CreateNewForm<TForm>(nullptr);
    bool destroyed = false;
    doomed->OnDestroy = [&](TObject*) { destroyed = true; };
    doomed->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    doomed->Show();
    Settle();
    // Counted while the doomed form is still listed, so exactly one fewer is expected afterwards.
    const int forms = Screen->FormCount();
    doomed->Close();
    // Close returns with the object still alive, so code running inside one of the form's own
    // handlers can finish; the deletion waits for the message queue.
    EXPECT_FALSE(destroyed);
    Settle();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Screen->FormCount(), forms - 1);
}

namespace {

// A dialog built in code that names itself, as a program's forms do.
class TNamedDialog : public TForm {
    QZ_OBJECT(TNamedDialog, TForm)
public:
    // The name is set during construction, when a twin with the same owner may already hold it.
    // That is the case in which a suffix is added instead of an error raised.
    explicit TNamedDialog(TComponent* owner) : TForm(owner) { SetName("FrSettings"); }
};

}  // namespace

QZ_DEFINE_CLASS(TNamedDialog)

// Made again while its twin is still open, a form takes the next free name of
// its owner; freed, it gives its name back to the next one made.
TEST_F(TModalTest, AFormMadeBesideItsTwinTakesANameOfItsOwn) {
    // All three share Main as owner, and names need to be unique only within one owner.
    TNamedDialog* first = CreateNewForm<TNamedDialog>(Main);
    TNamedDialog* second = CreateNewForm<TNamedDialog>(Main);
    TNamedDialog* third = CreateNewForm<TNamedDialog>(Main);
    EXPECT_EQ(first->Name(), "FrSettings");
    EXPECT_EQ(second->Name(), "FrSettings_1");
    EXPECT_EQ(third->Name(), "FrSettings_2");
    EXPECT_EQ(Main->FindComponent("FrSettings_1"), second);
    // Deleting the first form frees the plain name while _1 and _2 stay taken, so the next form
    // gets FrSettings and not FrSettings_3.
    delete first;
    TNamedDialog* again = CreateNewForm<TNamedDialog>(Main);
    EXPECT_EQ(again->Name(), "FrSettings");
    // Renaming a made form keeps the rule that names are unique.
    EXPECT_THROW(again->SetName("FrSettings_1"), EComponentError);
    delete again;
    delete third;
    delete second;
}

TEST_F(TModalTest, WmCloseFromTheFrameClosesTheForm) {
    Dialog->Show();
    Settle();
    // The request goes to the window handle and not to Close, so it tests the path from window
    // message to form.
    RawCloseRequest(Dialog->Handle());
    Settle();
    EXPECT_FALSE(Dialog->Visible());
}

namespace {

// A form whose OnDestroy handler is one of its own methods and uses its own fields.
class TCountingForm : public TForm {
    QZ_OBJECT(TCountingForm, TForm)
public:
    explicit TCountingForm(TComponent* owner) : TForm(owner) {
        // Bound to a method of the derived class, so the handler is valid only while the
        // TCountingForm part of the object still exists.
        OnDestroy = TNotifyEvent(this, &TCountingForm::FormDestroy);
    }
    // Marks the moment teardown of this class begins. If OnDestroy came after this body, the log
    // could not read "alive".
    ~TCountingForm() override { Label = "destroyed"; }
    void FormDestroy(TObject*) { EventLog().push_back("OnDestroy sees " + Label); }
    std::string Label = "alive";
};

}  // namespace

QZ_DEFINE_CLASS(TCountingForm)

TEST_F(TControlsTest, OnDestroyRunsBeforeTheFormsOwnClassIsTornDown) {
    // The log lives outside the form, so it can be checked after the form is deleted.
    delete CreateNewForm<TCountingForm>(nullptr);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"OnDestroy sees alive"}));
}

TEST_F(TControlsTest, AFormDesignedAtAnotherResolutionIsScaledToTheScreen) {
    const int screen = Screen->PixelsPerInch();
    // A quarter denser than the screen, so scaling shrinks the form by 4/5. On a 96 dpi screen
    // this is 120: Left 20 becomes 16, ClientWidth 300 becomes 240 and font height -15 becomes
    // -12.
    const int designed = screen * 5 / 4;
    auto formText = [&](bool scaled) {
        return "object PanelsForm: TPanelsForm\n"
               "  BorderStyle = bsNone\n"
               "  ClientHeight = 200\n"
               "  ClientWidth = 300\n"
               "  Font.Height = -15\n"
               "  PixelsPerInch = " +
               std::to_string(designed) +
               "\n"
               "  Scaled = " +
               (scaled ? "True" : "False") +
               "\n"
               "  OldCreateOrder = False\n"
               "  object Outer: TPanel\n"
               "    Left = 20\n"
               "    Top = 10\n"
               "    Width = 100\n"
               "    Height = 50\n"
               "  end\n"
               "end\n";
    };
    RegisterFormText(TPanelsForm::StaticClass(), formText(true));
    auto* form = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(form);
    // The right and bottom edges are the scaled sums 20 + 100 and 10 + 50. At 96 against 120 the
    // rectangle is (16, 8, 96, 48).
    EXPECT_EQ(form->Outer->BoundsRect(), (TRect{MulDiv(20, screen, designed), MulDiv(10, screen, designed),
                                                MulDiv(120, screen, designed), MulDiv(60, screen, designed)}));
    EXPECT_EQ(form->ClientWidth(), MulDiv(300, screen, designed));
    EXPECT_EQ(form->Font()->Height(), MulDiv(-15, screen, designed));
    EXPECT_EQ(form->PixelsPerInch(), screen);

    // Registering again for the same class replaces the text for forms created from now on; the
    // form already made keeps its scaled size.
    RegisterFormText(TPanelsForm::StaticClass(), formText(false));
    auto* kept = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(kept);
    EXPECT_EQ(kept->Outer->BoundsRect(), (TRect{20, 10, 120, 60}));
    EXPECT_EQ(kept->ClientWidth(), 300);
    // An unscaled form goes on reporting the resolution it was designed at, in step with its
    // untouched coordinates.
    EXPECT_EQ(kept->PixelsPerInch(), designed);
}

TEST_F(TControlsTest, AFormWrittenToAFormFileReadsBackTheSame) {
    RegisterFormText(TPanelsForm::StaticClass(), panelsFormText);
    auto* form = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(form);
    auto* ticker = new TTimer(form);  // held by no control: written all the same
    ticker->SetName("Ticker");
    ticker->SetInterval(250);
    const String written = WriteFormText(form);
    EXPECT_EQ(written.find("Icon"), String::npos) << written;  // an empty icon is not written
    EXPECT_NE(written.find("OnClick = InnerClick"), String::npos) << written;

    // The written text takes the place of the original, so everything checked on the copy has come
    // through the writer.
    RegisterFormText(TPanelsForm::StaticClass(), written);
    auto* copy = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(copy);
    ASSERT_NE(copy->Inner, nullptr);
    EXPECT_EQ(copy->Inner->Parent(), copy->Outer);
    EXPECT_EQ(copy->Outer->BevelOuter(), bvLowered);
    EXPECT_EQ(copy->ClientWidth(), form->ClientWidth());
    // Both panels and the OnCreate link must have survived the trip, or this would be -1 or 0.
    EXPECT_EQ(copy->Created, 1);
    // TPanelsForm publishes no Ticker member, so the timer can be reached only by its component
    // name.
    auto* copiedTicker = dynamic_cast<TTimer*>(copy->FindComponent("Ticker"));
    ASSERT_NE(copiedTicker, nullptr) << written;
    EXPECT_EQ(copiedTicker->Interval(), 250u);
}

TEST_F(TControlsTest, AFormsIconTravelsThroughTheFormFileAsIconData) {
    RegisterFormText(TPanelsForm::StaticClass(), panelsFormText);
    auto* form = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(form);
    const std::vector<Byte> file = EncodeIco(
        {TIconImage{TRaster(16, 16, 0xFF0000FF), 32, false}, TIconImage{TRaster(32, 32, 0xFFFF0000), 32, false}});
    TMemoryStream bytes;
    bytes.WriteBuffer(file.data(), LongInt(file.size()));
    // Writing leaves the position at the end, where loading would find nothing to read.
    bytes.SetPosition(0);
    form->Icon()->LoadFromStream(bytes);
    const String written = WriteFormText(form);
    EXPECT_NE(written.find("Icon.Data = {"), String::npos) << written;

    RegisterFormText(TPanelsForm::StaticClass(), written);
    auto* copy = CreateNewForm<TPanelsForm>(nullptr);
    Forms.push_back(copy);
    EXPECT_EQ(copy->Icon()->ImageCount(), 2);
    // Of the two images, 16 and 32 pixels wide, the icon reports the size of the larger.
    EXPECT_EQ(copy->Icon()->Width(), 32);
    TMemoryStream original, copied;
    form->Icon()->SaveToStream(original);
    copy->Icon()->SaveToStream(copied);
    // Stops the test if the sizes differ, so the comparison below never reads past the shorter
    // stream.
    ASSERT_EQ(copied.Size(), original.Size());
    EXPECT_EQ(std::memcmp(copied.Memory(), original.Memory(), size_t(original.Size())), 0);
}

// A form placed inside a panel of another form: a child window there, shown
// with its own OnShow, painted and clicked in place, and part of its host
// form's focus and tab order.
TEST_F(TControlsTest, AnEmbeddedFormLivesInsideItsHostsPanel) {
    TForm* host = NewForm(100, 100, 300, 200);
    auto* first = new TFocusBox(host);
    first->SetName("first");
    first->SetParent(host);
    auto* panel = new TPanel(host);
    panel->SetBounds(50, 40, 200, 120);
    panel->SetBevelOuter(bvNone);
    panel->SetParent(host);
    // It has no owner, and its parent is set separately further down: sitting in the host's panel
    // does not make the host its owner.
    TForm* embedded = CreateNewForm<TForm>(nullptr);
    Forms.push_back(embedded);
    embedded->SetBorderStyle(bsNone);
    embedded->SetColor(clRed);
    embedded->SetBounds(10, 10, 150, 80);
    auto* inner = new TFocusBox(embedded);
    inner->SetName("inner");
    inner->SetBounds(100, 50, 40, 20);
    inner->SetParent(embedded);
    int shown = 0, clicks = 0;
    embedded->OnShow = [&](TObject*) { ++shown; };
    embedded->OnClick = [&](TObject*) { ++clicks; };
    embedded->SetParent(panel);
    // Shown before its host is, and the host's own Show follows; OnShow must still fire just once.
    embedded->Show();
    host->Show();
    Settle();

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GetWindowLongPtr(embedded->Handle(), GWL_STYLE) & WS_CHILD, LONG_PTR(WS_CHILD));
    // The search climbs past the embedded form to the outermost one, which is what makes the host
    // responsible for focus inside it.
    EXPECT_EQ(GetParentForm(inner), host);
    // The offsets add up host, panel and embedded form: 100 + 50 + 10 + 5 = 165 across and 100 +
    // 40 + 10 + 5 = 155 down.
    EXPECT_EQ(Display->GetScreenPixel(100 + 50 + 10 + 5, 100 + 40 + 10 + 5), ColorToRGB(clRed));
    // Point (20, 20) is clear of inner, which starts at (100, 50), so the click belongs to the
    // embedded form itself.
    ClickOn(embedded, 20, 20);
    EXPECT_EQ(clicks, 1);

    first->SetFocus();
    Settle();
    // Drops the entries made by focusing first, leaving only what the Tab key causes.
    EventLog().clear();
    Press(VK_TAB);
    EXPECT_TRUE(inner->Focused());
    EXPECT_EQ(host->ActiveControl(), inner);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"exit first", "enter inner"}));
}

namespace {

// A component that watches its form's window procedure, as a form's companion does.
class TWindowWatcher : public TComponent {
public:
    // The form owns the watcher and frees it. The previous procedure is saved before Watch
    // replaces it, so that messages can still be passed on.
    explicit TWindowWatcher(TCustomForm* form) : TComponent(form), FForm(form) {
        FOld = form->WindowProc();
        form->SetWindowProc(TWndMethod(this, &TWindowWatcher::Watch));
    }
    void Watch(TMessage& message) {
        if (message.Msg == WM_DESTROY) {
            SawDestroy = true;
            // Going through TControl makes this a real run-time check. An object under destruction
            // loses its derived types step by step, so the cast would give null once the
            // TCustomForm part had been torn down.
            StillAForm = dynamic_cast<TCustomForm*>(static_cast<TControl*>(FForm)) != nullptr;
            MarkedGoing = ComponentState().Contains(csDestroying);
            ClientWidthThen = FForm->ClientWidth();
        }
        // Every message is handed on, WM_DESTROY included; without this the form would stop
        // responding as a window.
        FOld(message);
    }
    // Static because the watcher is freed together with the form, before the test reads the
    // results.
    static inline bool SawDestroy = false;
    static inline bool StillAForm = false;
    static inline bool MarkedGoing = false;
    static inline int ClientWidthThen = 0;

private:
    TCustomForm* FForm;
    TWndMethod FOld;
};

TEST_F(TControlsTest, AFormBeingFreedSendsWMDestroyWhileItIsStillAForm) {
    auto* form = new TForm(nullptr);
    // The pointer is not kept, as the form passed in becomes the owner.
    new TWindowWatcher(form);
    form->SetClientWidth(222);
    form->Show();
    delete form;
    EXPECT_TRUE(TWindowWatcher::SawDestroy);
    EXPECT_TRUE(TWindowWatcher::StillAForm);
    EXPECT_TRUE(TWindowWatcher::MarkedGoing) << "the components it owns know they are going";
    EXPECT_EQ(TWindowWatcher::ClientWidthThen, 222);
}

}  // namespace
