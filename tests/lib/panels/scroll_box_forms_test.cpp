// Forms embedded in a scroll box: where they sit, how large they are, how
// they count for the ranges, the keys they are handed, and how they leave.
#include <memory>

#include "platform/rtl/exceptions.h"
#include "scroll_box_fixture.h"

QZ_DEFINE_CLASS(THostedForm)

namespace {

// A form that cannot be made.
class TFailingForm : public TForm {
    QZ_OBJECT(TFailingForm, TForm)
public:
    explicit TFailingForm(TComponent* owner) : TForm(owner) { throw EInvalidOperation("No form today"); }
};

}  // namespace

QZ_DEFINE_CLASS(TFailingForm)

QZ_DEFINE_CLASS(TLoadedHostedForm)
QZ_DEFINE_CLASS(TLoadedHostedFormB)
QZ_DEFINE_CLASS(TLoadedHostedFormC)

namespace {

TEST_F(ScrollBoxTest, AFormThatKeepsItsSizeIsCentred) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* form = NewHostedForm(nullptr, 200, 100);
    Forms.push_back(form);
    box->ShowForm(form, nullptr, true);
    Settle();
    EXPECT_EQ(box->HostedForm(), form);
    EXPECT_EQ(form->Parent(), box);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->BoundsRect(), (TRect{200, 150, 400, 250}));
    // Larger than the client area it sits at the top-left corner.
    box->SetBounds(0, 0, 150, 80);
    Settle();
    EXPECT_EQ(form->Left() + box->HorzScrollBar()->Position(), 0);
    EXPECT_EQ(form->Top() + box->VertScrollBar()->Position(), 0);
    EXPECT_EQ(form->Width(), 200);
}

TEST_F(ScrollBoxTest, AFormWithAMinimumSizeFillsTheWidthAndScrollsDown) {
    TQzScrollBox* box = NewBox(600, 200);
    THostedForm* form = NewHostedForm(nullptr, 250, 150, true);
    Forms.push_back(form);
    TQzCForm* companion = GetCForm(form);
    companion->SetMinWidth(400);
    companion->SetMinHeight(300);
    box->ShowForm(form, nullptr, false);
    Settle();
    EXPECT_EQ(box->SavedWidth(), 400);
    EXPECT_EQ(box->SavedHeight(), 300);
    EXPECT_EQ(companion->Style(), fmsNoBorder);
    EXPECT_EQ(companion->RegisterOptions(), reoAllNoPos);
    EXPECT_EQ(box->VertScrollBar()->Range(), 300);
    EXPECT_EQ(box->HorzScrollBar()->Range(), 400);
    EXPECT_EQ(form->Width(), box->ClientWidth());
    EXPECT_EQ(form->Height(), 300);
    // Scrolled down, the form moves up with the content.
    box->VertScrollBar()->SetPosition(60);
    Settle();
    EXPECT_EQ(form->Top(), -60);
}

TEST_F(ScrollBoxTest, AFormMadeOfItsClassBelongsToTheScrollBox) {
    TQzScrollBox* box = NewBox(600, 400);
    box->ShowForm(nullptr, THostedForm::StaticClass(), true);
    Settle();
    TCustomForm* made = box->HostedForm();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Is<THostedForm>(made));
    EXPECT_EQ(made->Owner(), box);
    EXPECT_EQ(made->Parent(), box);
    EXPECT_THROW(box->ShowForm(nullptr, TQzPanel::StaticClass(), true), EInvalidCast);
    EXPECT_EQ(box->HostedForm(), made);
}

TEST_F(ScrollBoxTest, AReplacedFormIsClosedOrHiddenWithItsSizeBack) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* first = NewHostedForm(box, 200, 100);
    box->ShowForm(first, nullptr, false);
    Settle();
    EXPECT_EQ(first->Width(), box->ClientWidth());
    // Only hidden while the windows lists keep it.
    box->SetUniqueForm(false);
    THostedForm* second = NewHostedForm(box, 220, 120);
    box->ShowForm(second, nullptr, true);
    Settle();
    EXPECT_EQ(box->HostedForm(), second);
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(first->Width(), 200);
    EXPECT_EQ(first->Height(), 100);
    // Closed and released otherwise.
    box->SetUniqueForm(true);
    THostedForm* third = NewHostedForm(box, 240, 140);
    bool secondFreed = false;
    second->OnDestroy = [&](TObject*) { secondFreed = true; };
    box->ShowForm(third, nullptr, true);
    Settle();
    EXPECT_EQ(box->HostedForm(), third);
    EXPECT_TRUE(secondFreed);
}

// A hosted form that refuses to close stays as it is, and the new form is
// not put above it.
TEST_F(ScrollBoxTest, AFormThatRefusesToCloseKeepsItsPlace) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* old = NewHostedForm(box, 200, 100);
    box->ShowForm(old, nullptr, true);
    Settle();
    old->Refuse = true;
    THostedForm* next = NewHostedForm(box, 300, 200);
    box->ShowForm(next, nullptr, true);
    Settle();
    EXPECT_EQ(box->HostedForm(), old);
    EXPECT_EQ(old->Parent(), box);
    EXPECT_TRUE(old->Visible());
    EXPECT_EQ(next->Parent(), nullptr);
    EXPECT_FALSE(next->Visible());
    EXPECT_FALSE(box->Placing());
    // The lock on the ranges was given back: they follow the children again.
    NewChild(box, {0, 0, 50, 900});
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Range(), 900);
}

// A form that fails to come leaves the scroll box placing nothing and its
// ranges following the children again.
TEST_F(ScrollBoxTest, AFailedEmbeddingGivesBackTheRangeLock) {
    TQzScrollBox* box = NewBox(600, 400);
    EXPECT_THROW(box->ShowForm(nullptr, TFailingForm::StaticClass(), true), EInvalidOperation);
    EXPECT_FALSE(box->Placing());
    EXPECT_EQ(box->HostedForm(), nullptr);
    NewChild(box, {0, 0, 50, 900});
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Range(), 900);
}

TEST_F(ScrollBoxTest, CloseFormDoesWhatOnCloseAsks) {
    struct TCase {
        const char* what;
        bool refuse;
        bool hasAction;
        TCloseAction action;
        bool closed, hosted, visible, freed;
    };
    const TCase cases[] = {
        {"refused", true, false, caFree, false, true, true, false},
        {"free (the default)", false, false, caFree, true, false, false, true},
        {"none", false, true, caNone, false, true, true, false},
        {"hide", false, true, caHide, true, false, false, false},
    };
    for (const TCase& c : cases) {
        TQzScrollBox* box = NewBox(600, 400);
        THostedForm* form = NewHostedForm(box, 200, 100);
        // The forms that stay are freed with their scroll box after the test
        // body has returned: the handler keeps its flag alive itself.
        auto freedFlag = std::make_shared<bool>(false);
        form->OnDestroy = [freedFlag](TObject*) { *freedFlag = true; };
        box->ShowForm(form, nullptr, false);
        Settle();
        form->Refuse = c.refuse;
        form->HasAction = c.hasAction;
        form->Action = c.action;
        EXPECT_EQ(box->CloseForm(), c.closed) << c.what;
        Settle();
        const bool freed = *freedFlag;
        EXPECT_EQ(freed, c.freed) << c.what;
        EXPECT_EQ(box->HostedForm() != nullptr, c.hosted) << c.what;
        if (!freed) {
            EXPECT_EQ(form->Visible(), c.visible) << c.what;
            if (!c.hosted) {
                EXPECT_EQ(form->Width(), 200) << c.what;
            }
        }
    }
}

TEST_F(ScrollBoxTest, AFreedHostedFormIsForgotten) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* form = NewHostedForm(box, 200, 100);
    box->ShowForm(form, nullptr, true);
    Settle();
    delete form;
    EXPECT_EQ(box->HostedForm(), nullptr);
    box->SetBounds(0, 0, 500, 300);  // placing has no form to move
    Settle();
    EXPECT_TRUE(box->CloseForm());
}

// Showing the hosted form again, as it stands, keeps the size it had
// outside rather than taking the size the scroll box stretched it to.
TEST_F(ScrollBoxTest, AFormShownAgainKeepsItsOwnSize) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* form = NewHostedForm(box, 200, 100);
    box->ShowForm(form, nullptr, false);
    Settle();
    box->ShowForm(form, nullptr, false);
    Settle();
    EXPECT_EQ(form->Width(), box->ClientWidth());
    EXPECT_EQ(box->SavedWidth(), 200);
    EXPECT_EQ(box->SavedHeight(), 100);
    box->HideForm();
    EXPECT_EQ(form->Width(), 200);
    EXPECT_EQ(form->Height(), 100);
}

TEST_F(ScrollBoxTest, HideFormGivesTheFormBackItsSize) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* form = NewHostedForm(box, 200, 100);
    box->ShowForm(form, nullptr, false);
    Settle();
    EXPECT_EQ(form->Height(), box->ClientHeight());
    box->HideForm();
    EXPECT_EQ(box->HostedForm(), nullptr);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->Width(), 200);
    EXPECT_EQ(form->Height(), 100);
}

TEST_F(ScrollBoxTest, KeysReachTheHostedFormFirstWithoutTheOuterPreview) {
    TQzScrollBox* box = NewBox(600, 400);
    Outer->SetKeyPreview(true);
    THostedForm* form = NewHostedForm(box, 200, 100);
    box->ShowForm(form, nullptr, true);
    Settle();
    ASSERT_TRUE(box->Focused());
    Display->KeyDown('A');
    Settle();
    const std::vector<THostedForm::TKey> expected = {
        {WM_KEYDOWN, 'A', false},
        {WM_KEYUP, 'A', false},
        {WM_CHAR, 'A', false},
    };
    EXPECT_EQ(form->Keys, expected);
    EXPECT_TRUE(Outer->KeyPreview());
}

TEST_F(ScrollBoxTest, AnEmbeddedFormSignalsItsFirstActivationOnce) {
    TQzScrollBox* box = NewBox(600, 400);
    THostedForm* form = NewLoadedForm(TLoadedHostedForm::StaticClass(), box);
    TQzCForm* companion = GetCForm(form);
    ASSERT_NE(companion, nullptr);
    int inits = 0;
    companion->OnInitExec = [&](TObject*) { ++inits; };
    box->ShowForm(form, nullptr, true);
    Settle();
    EXPECT_EQ(inits, 1);
    box->HideForm();
    box->ShowForm(form, nullptr, true);
    Settle();
    EXPECT_EQ(inits, 1);
}

TEST_F(ScrollBoxTest, TheWheelOverAnEmbeddedFormScrollsItsScrollBox) {
    TQzScrollBox* box = NewBox(300, 200);
    THostedForm* form = NewHostedForm(box, 280, 900);
    box->ShowForm(form, nullptr, true);
    Settle();
    ASSERT_GT(box->VertScrollBar()->Range(), box->VertScrollBar()->Page());
    Display->MouseMove(100 + 60, 100 + 60);
    Display->Wheel(-120);
    Settle();
    EXPECT_GT(box->VertScrollBar()->Position(), 0);
    EXPECT_EQ(form->Top(), -box->VertScrollBar()->Position());
}

}  // namespace

namespace {

// The scroll boxes a form owns and holds are found one after the other; one
// it owns but that sits on another form is passed over.
TEST_F(ScrollBoxTest, TheScrollBoxesOfAFormAreFoundInTurn) {
    TQzScrollBox* first = NewBox();
    TForm* other = NewForm(500, 100, 200, 200);
    auto* elsewhere = new TQzScrollBox(Outer);
    elsewhere->SetParent(other);
    auto* second = new TQzScrollBox(Outer);
    second->SetParent(Outer);
    Integer index = 0;
    EXPECT_EQ(FindNextScrollBox(Outer, index), first);
    ++index;
    EXPECT_EQ(FindNextScrollBox(Outer, index), second);
    const Integer last = index;
    ++index;
    EXPECT_EQ(FindNextScrollBox(Outer, index), nullptr);
    EXPECT_EQ(index, last + 1);
}

}  // namespace

namespace {

// The form companion scrolls the control that takes the focus into view in
// the scroll box around it.
TEST_F(ScrollBoxTest, TheFocusedControlIsScrolledIntoView) {
    THostedForm* form = NewLoadedForm(TLoadedHostedForm::StaticClass(), nullptr);
    Forms.push_back(form);
    form->SetBounds(100, 100, 400, 300);
    auto* box = new TQzScrollBox(form);
    box->SetParent(form);
    box->SetBevelOuter(besNone);
    box->SetBounds(0, 0, 300, 200);
    TQzPanel* top = NewChild(box, {10, 10, 110, 40});
    top->SetTabStop(true);  // takes the focus first
    TQzPanel* low = NewChild(box, {10, 600, 110, 640});
    low->SetTabStop(true);
    form->Show();
    Settle();
    ASSERT_EQ(box->VertScrollBar()->Position(), 0);
    low->SetFocus();
    Settle();
    EXPECT_EQ(box->VertScrollBar()->Position(), 640 - box->ClientHeight());
}

}  // namespace
