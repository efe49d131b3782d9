// The sets group: its entries show readable names, a change of an entry
// fires the event of its kind (once per entry after a global update), and
// attached controls hear when they attach and when the group goes.
#include "../application/application_fixture.h"

#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/groups/sets_group.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

namespace {

using SetsGroup = ApplicationTest;

// The display text comes from the reference itself, so it follows each change of name or Id at
// once.
TEST_F(SetsGroup, EntriesShowTheirReferenceAsText) {
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    auto* group = new TQzSetsGroup(form);
    group->SetsColor()->Add();
    EXPECT_EQ(group->SetsColor()->Items(0)->DisplayName(), "") << "an empty name shows as it is";
    group->SetsColor()->Items(0)->SetColor()->SetName("Nowhere");
    EXPECT_EQ(group->SetsColor()->Items(0)->DisplayName(), "Nowhere") << "unresolved names show too";

    auto* label = group->StrsLabel()->Add();
    EXPECT_EQ(label->DisplayName(), "");
    label->StrLabel()->SetLabel("User", 12);
    EXPECT_EQ(label->DisplayName(), "User (12)");

    // The item must exist for the entry to show its caption. With level 1 the text reads "(12, R)
    // Staff".
    TQzPkgPrivilegesItem* staff = application->Privileges()->AddItem(12);
    staff->SetCaption("Staff");
    staff->SetLevel(1);
    auto* privilege = group->Privileges()->Add();
    EXPECT_EQ(privilege->DisplayName(), "") << "Id -1";
    privilege->Privilege()->SetId(12);
    EXPECT_EQ(privilege->DisplayName(), "(12, R) Staff");
    // No item 40 is added here, so the caption part is empty, while the space before it remains.
    privilege->Privilege()->SetId(40);
    EXPECT_EQ(privilege->DisplayName(), "(40, R/W) ");
}

TEST_F(SetsGroup, AChangedEntryFiresItsKindsEventWithItsIndex) {
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    auto* group = new TQzSetsGroup(form);
    // Two entries, so that index 1 tells the changed one from the first. Both are added before the
    // handler is installed.
    group->SetsFont()->Add();
    group->SetsFont()->Add();
    std::vector<std::pair<Integer, String>> fired;
    // The sender is the group, not the entry or its reference. The name is recorded during the
    // call, which shows that the new one is already in place.
    group->OnSetFontChanged = [&](TObject* sender, Integer index, TQzSetFont* font) {
        EXPECT_EQ(sender, group);
        fired.emplace_back(index, font->Name());
    };
    group->SetsFont()->Items(1)->SetFont()->SetName("Title");
    EXPECT_EQ(fired, (std::vector<std::pair<Integer, String>>{{1, "Title"}}));
}

TEST_F(SetsGroup, FiveChangesInOneGlobalUpdateFireEveryEntryOnceWhenItCloses) {
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    auto* group = new TQzSetsGroup(form);
    for (int i = 0; i < 3; ++i) group->SetsColor()->Add();
    // This entry is never changed, but it is expected to fire all the same when the update closes.
    group->StrsText()->Add();
    std::vector<String> fired;
    group->OnSetColorChanged = [&](TObject*, Integer index, TQzSetColor*) {
        fired.push_back("colour " + std::to_string(index));
    };
    group->OnStrTextChanged = [&](TObject*, Integer index, TQzMemoryText*) {
        fired.push_back("text " + std::to_string(index));
    };
    // The update is opened on the global screen object and not on the group, so it must be closed
    // again before the test ends.
    QzScreen->BeginUpdate();
    // The changes 0 to 4 reach the entries 0, 1, 2, 0, 1: two entries change twice and one changes
    // once.
    for (int change = 0; change < 5; ++change)
        group->SetsColor()->Items(change % 3)->SetColor()->SetName("Set" + std::to_string(change));
    EXPECT_TRUE(fired.empty());
    QzScreen->EndUpdate();
    // However often an entry changed, it fires once. The colours come in index order, followed by
    // the text.
    EXPECT_EQ(fired, (std::vector<String>{"colour 0", "colour 1", "colour 2", "text 0"}));
}

// A component whose link records what it hears.
class TGroupUser : public TComponent {
    QZ_OBJECT(TGroupUser, TComponent)
public:
    explicit TGroupUser(TComponent* owner) : TComponent(owner), Link(this, lnkControl) {
        // Installed in the constructor body, when Heard exists; Link is declared before it and so
        // is built first.
        Link.OnNotify = [this](Integer code, void* param) { Heard.emplace_back(code, param); };
    }
    TQzLinkEvt Link;
    // The pointers are kept for comparison alone and are never followed, as the group may be gone
    // by then.
    std::vector<std::pair<Integer, void*>> Heard;
};

// A form whose group is read from its form file, with a handler bound by name.
class TGroupHost : public TForm {
    QZ_OBJECT(TGroupHost, TForm)
public:
    explicit TGroupHost(TComponent* owner) : TForm(owner) {}
    std::vector<std::pair<Integer, String>> Fired;
    // Published by name below, because the form text can bind an event only to a method it finds
    // by that name.
    void GroupColorChanged(TObject*, Integer index, TQzSetColor* color) { Fired.emplace_back(index, color->Name()); }
};

}  // namespace

QZ_DEFINE_CLASS(TGroupUser)

QZ_PUBLISHED(TGroupHost, TForm) { method("GroupColorChanged", &T::GroupColorChanged); }

namespace {

TEST_F(SetsGroup, AttachedControlsHearCode33WithTheGroupAndWithNilWhenItGoes) {
    TQzCApplication* application = nullptr;
    TForm* form = NewApplicationForm(&application);
    auto* group = new TQzSetsGroup(form);
    auto* first = new TGroupUser(form);
    auto* second = new TGroupUser(form);
    group->AddLink(&first->Link);
    group->AddLink(&second->Link);
    // A null link is accepted and not counted, so the count stays at 2.
    group->AddLink(nullptr);
    EXPECT_EQ(group->UserCount(), 2);
    EXPECT_EQ(first->Heard, (std::vector<std::pair<Integer, void*>>{{33, group}}));
    // Deleted while both links are still attached, so each must hear the code a second time, now
    // with null in place of the group.
    delete group;
    EXPECT_EQ(first->Heard, (std::vector<std::pair<Integer, void*>>{{33, group}, {33, nullptr}}));
    EXPECT_EQ(second->Heard, (std::vector<std::pair<Integer, void*>>{{33, group}, {33, nullptr}}));
}

TEST_F(SetsGroup, AfterTheFormIsReadEveryEntryFiresItsEventOnce) {
    // The class and the form text must both be registered before the form is created, since
    // creation reads them.
    RegisterClasses({TQzSetsGroup::StaticClass()});
    RegisterFormText(TGroupHost::StaticClass(),
                     "object GroupHost: TGroupHost\n"
                     "  object Group1: TQzSetsGroup\n"
                     "    SetsColor = <\n"
                     "      item\n"
                     "        SetColor.Name = 'Title'\n"
                     "      end\n"
                     "      item\n"
                     "        SetColor.Name = 'Grid'\n"
                     "      end>\n"
                     "    OnSetColorChanged = GroupColorChanged\n"
                     "  end\n"
                     "end\n");
    // In the text the event line comes after the entries, so no handler is bound yet while they
    // are read. The two calls expected below can come only once it is, one for each entry in index
    // order.
    auto* form = Adopt(CreateNewForm<TGroupHost>(nullptr));
    EXPECT_EQ(form->Fired, (std::vector<std::pair<Integer, String>>{{0, "Title"}, {1, "Grid"}}));
}

}  // namespace
