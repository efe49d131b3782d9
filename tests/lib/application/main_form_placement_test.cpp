// The program's main form is the form of the active application; forms are
// centred on it, on the window active before them or on its monitor, and an
// MDI child inside its client window.
#include "application_fixture.h"

#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/screen.h"
#include "platform/windows/windows.h"

namespace {

using MainFormPlacement = ApplicationTest;

TEST_F(MainFormPlacement, TheMainFormIsTheActiveApplicationsFormElseTheProgramsMainForm) {
    TForm* programMain = nullptr;
    Application->CreateForm(programMain);
    Adopt(programMain);
    EXPECT_EQ(GetMainForm(), programMain) << "without an application";

    TQzCApplication* application = nullptr;
    TForm* applicationForm = NewApplicationForm(&application);
    EXPECT_EQ(GetMainForm(), applicationForm);

    auto* part = new TComponent(applicationForm);
    auto* partOfPart = new TComponent(part);
    EXPECT_EQ(GetOwnerForm(partOfPart), applicationForm);
    EXPECT_EQ(GetOwnerForm(applicationForm), applicationForm);
    TComponent loose(nullptr);
    EXPECT_EQ(GetOwnerForm(&loose), nullptr);
    EXPECT_EQ(GetOwnerForm(nullptr), nullptr);
}

// The main form on a second monitor, another form active on the first.
TEST_F(MainFormPlacement, EachCentringTakesItsWindowOrMonitor) {
    FDisplay = &UseHeadlessBackend({TMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                    TMonitor{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}});
    TQzCApplication* application = nullptr;
    TForm* mainForm = NewApplicationForm(&application);
    mainForm->SetBounds(2000, 100, 400, 300);
    mainForm->Show();
    TForm* active = Adopt(CreateNewForm<TForm>(nullptr));
    active->SetBounds(100, 100, 200, 100);
    active->Show();
    ASSERT_EQ(GetActiveWindow(), active->Handle());

    struct TCase {
        TQzCenterOptions center;
        TRect expected;
        const char* what;
    };
    const TCase cases[] = {
        {ceoMainWindow, {2150, 225, 2250, 275}, "on the main form, not on the active window"},
        {ceoPriorWindow, {150, 125, 250, 175}, "on the active window"},
        {ceoScreen, {2510, 487, 2610, 537}, "on the main form's monitor"},
    };
    for (const TCase& c : cases) {
        TForm* form = Adopt(CreateNewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 100, 50);
        CenterForm(form, c.center);
        EXPECT_EQ(form->BoundsRect(), c.expected) << c.what;
    }
}

// A borderless MDI main form whose client window has a client area of 600 x 420.
// A child larger than that starts at the client's edge on that side.
TEST_F(MainFormPlacement, AnMdiChildIsCentredInTheMainFormsClientWindow) {
    TForm* frame = nullptr;
    Application->CreateForm(frame);
    Adopt(frame);
    frame->SetBorderStyle(bsNone);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(0, 0, 604, 424);
    new TQzCApplication(frame);
    frame->Show();
    TRect area;
    ASSERT_TRUE(GetClientRect(frame->ClientHandle(), &area));
    ASSERT_EQ(area, (TRect{0, 0, 600, 420}));

    const TRect cases[] = {
        {200, 135, 400, 285},
        {0, 135, 700, 285},  // wider than the client
        {200, 0, 400, 500},  // taller
        {0, 0, 700, 500},
    };
    for (const TRect& expected : cases) {
        TForm* child = Adopt(CreateNewForm<TForm>(Application));
        child->SetFormStyle(fsMDIChild);
        child->SetBounds(10, 10, expected.Width(), expected.Height());
        child->Show();
        CenterForm(child, ceoMainWindow);
        TRect bounds;
        GetWindowRect(child->Handle(), &bounds);
        MapWindowPoints(nullptr, GetParent(child->Handle()), &bounds);
        EXPECT_EQ(bounds, expected);
    }
}

}  // namespace
