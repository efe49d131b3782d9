// What hears of a package's changes: the packages on forms that follow the
// application's package, the privilege editors that show a package, and
// the global update that holds changes back.
#include <memory>

#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/graphic_control.h"
#include "platform/windows/headless_backend.h"
#include "privileges_fixture.h"

namespace {

// Checks who is told when the application's package changes. Own belongs to FApp and is installed
// as the application's package, with item 2 below item 1 and item 3 at level 1; each test then
// puts packages or viewers on Form, changes Own and looks at what arrived. Packages on the form
// copy from it, viewers get window messages, and a global update turns the changes made during it
// into one notice.
class PrivilegesFollowTest : public PrivilegesTest {
protected:
    PrivilegesFollowTest() {
        // Must come before the form is made, so that it needs no real windowing system.
        UseHeadlessBackend();
        for (Integer id : {1, 2, 3}) Own.AddItem(id)->SetCaption("app " + std::to_string(id));
        Own.FindById(2)->SetParent(Own.FindById(1));
        Own.FindById(3)->SetLevel(1);
        UseApplication(&Own);
        Form.reset(CreateNewForm<TForm>(nullptr));
        Form->SetName("Users");
    }
    // The form and what it owns go while the host is still installed and Own still exists; the
    // base class takes both away later.
    ~PrivilegesFollowTest() override { Form.reset(); }

    TQzPkgPrivileges& Own = *new TQzPkgPrivileges(&FApp);
    std::unique_ptr<TForm> Form;
};

TEST_F(PrivilegesFollowTest, AFormsPackageStartsFromTheApplicationsDefinitionsWithNothingGranted) {
    auto* onForm = new TQzPkgPrivileges(Form.get());
    onForm->LoadInitial();
    ASSERT_EQ(onForm->Count(), 3);
    EXPECT_EQ(onForm->FindById(2)->Parent(), onForm->FindById(1));
    EXPECT_EQ(onForm->FindById(3)->Caption(), "app 3");
    // In Own the levels are 2, 2 and 1, so the zeros show that LoadInitial copies the tree and
    // captions but grants nothing.
    for (Integer id : {1, 2, 3}) EXPECT_EQ(onForm->FindById(id)->Level(), 0) << id;

    auto* visibles = new TQzPkgPrivileges(Form.get());
    // Set before LoadInitial, which then clears the visible flags in place of the levels.
    visibles->SetInfoType(pitVisibles);
    visibles->LoadInitial();
    for (Integer id : {1, 2, 3}) EXPECT_FALSE(visibles->FindById(id)->Visible()) << id;
}

TEST_F(PrivilegesFollowTest, FormPackagesCopyTheDefinitionsOrOnlyTheValues) {
    auto* onForm = new TQzPkgPrivileges(Form.get());
    onForm->LoadInitial();
    // A new caption is a change of definitions and brings everything along: item 3 also goes from
    // 0 to Own's level 1.
    Own.FindById(1)->SetCaption("renamed");
    EXPECT_EQ(onForm->FindById(1)->Caption(), "renamed");
    EXPECT_EQ(onForm->FindById(3)->Level(), 1);

    // A change of values only leaves the form package's own captions alone.
    onForm->FindById(1)->SetCaption("mine");
    Own.ResetAccess();
    EXPECT_EQ(onForm->FindById(1)->Caption(), "mine");
    EXPECT_EQ(onForm->FindById(3)->Level(), 0);
    // Adding an item copies the definitions again, which also overwrites the form package's own
    // caption "mine".
    Own.AddItem(4);
    EXPECT_NE(onForm->FindById(4), nullptr);
    EXPECT_EQ(onForm->FindById(1)->Caption(), "renamed");
}

TEST_F(PrivilegesFollowTest, ViewersHearTheirAttachmentAndEveryChange) {
    struct TSeen {
        WPARAM Code;
        LPARAM Param;
        TQzPkgPrivilegesItem* Item;
        Byte Operation;
    };
    std::vector<TSeen> seen;
    auto* viewer = new TGraphicControl(Form.get());
    const TWndMethod previous = viewer->WindowProc();
    viewer->SetWindowProc([&, previous](TMessage& message) {
        if (message.Msg == MasterMessage()) {
            TSeen s{message.WParam, message.LParam, nullptr, 0};
            if (message.WParam == WPARAM(mmcPrivilegeItemChanged)) {
                // LParam points to the change record. Its fields are copied while the message is
                // being handled, and the pointer is not kept.
                const auto* change = reinterpret_cast<const TQzPrivilegesViewerChange*>(message.LParam);
                s = {message.WParam, 0, change->Item, change->Operation};
            }
            seen.push_back(s);
        }
        previous(message);
    });
    Own.AddViewer(viewer);
    Own.FindById(2)->SetLevel(0);
    Own.RemoveViewer(viewer);
    // Made after the viewer has left, so it must add no fourth message. Leaving was itself
    // announced, by an attach message with 0 in place of the package.
    Own.FindById(2)->SetLevel(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].Code, WPARAM(mmcAttachPrivilegesEditor));
    EXPECT_EQ(seen[0].Param, reinterpret_cast<LPARAM>(&Own));
    EXPECT_EQ(seen[1].Code, WPARAM(mmcPrivilegeItemChanged));
    EXPECT_EQ(seen[1].Item, Own.FindById(2));
    EXPECT_EQ(seen[1].Operation, opeModify);
    EXPECT_EQ(seen[2].Code, WPARAM(mmcAttachPrivilegesEditor));
    EXPECT_EQ(seen[2].Param, 0);

    // One that is freed without leaving is not told again.
    auto* gone = new TGraphicControl(Form.get());
    Own.AddViewer(gone);
    delete gone;
    // The level goes from 1 to 0, a real change, so a pointer to the deleted viewer would be used
    // here if the package had kept it.
    Own.FindById(2)->SetLevel(0);
}

TEST_F(PrivilegesFollowTest, AGlobalUpdateHoldsChangesBackUntilItCloses) {
    Record(Own);
    QzScreen->BeginUpdate();
    Own.FindById(1)->SetLevel(0);
    EXPECT_TRUE(FNotices.empty());
    QzScreen->EndUpdate();
    // The single notice names no item and says rebuild, so a listener has to refresh everything
    // and not just item 1.
    EXPECT_EQ(FNotices, (std::vector<TNotice>{{nullptr, opeRebuild}}));
}

}  // namespace
