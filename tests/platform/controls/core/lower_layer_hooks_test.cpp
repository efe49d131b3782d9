/*
 * Covers places where lower layers reach up into forms and controls: the system menu, a failed
 * database post that moves the focus, and the lookup of components by global name. Each test acts
 * on the lower side and checks the effect on the form.
 */
#include "platform/controls/core/data_module.h"
#include "platform/controls/core/lower_layer_hooks.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/data/data_fixtures.h"

namespace {

class TLowerLayerHooksTest : public TControlsTest {
protected:
    // The system menu runs its own message loop: its keys wait in the queue
    // behind the Alt+Space that opens it.
    void QueueSystemMenuKeys(std::initializer_list<Word> keys) {
        Display->KeyDown(VK_MENU);
        Display->KeyDown(VK_SPACE);
        Display->KeyUp(VK_SPACE);
        Display->KeyUp(VK_MENU);
        // Each key is queued as a full press before Settle runs, since the menu's own loop must
        // find them waiting.
        for (Word key : keys) {
            Display->KeyDown(key);
            Display->KeyUp(key);
        }
        Settle();
    }
    TForm* NewFramedForm() {
        TForm* form = NewForm();
        form->SetBorderStyle(bsSizeable);
        auto* box = new TFocusBox(form);
        box->SetParent(form);
        form->Show();
        Settle();
        return form;
    }
};

}  // namespace

TEST_F(TLowerLayerHooksTest, AltSpaceShowsTheSystemMenuAndRunsTheChosenCommand) {
    TForm* form = NewFramedForm();
    // Escape closes the menu without a command.
    QueueSystemMenuKeys({VK_ESCAPE});
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_TRUE(form->Visible());

    // Restore is greyed in a normal window: Move, Size, Minimize.
    QueueSystemMenuKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(form->WindowState(), wsMinimized);
}

TEST_F(TLowerLayerHooksTest, AFailedPostFocusesTheControlOfTheMissingField) {
    TForm* form = NewForm();
    auto* first = new TFocusBox(form);
    first->SetParent(form);
    auto* nameBox = new TFocusBox(form);
    nameBox->SetParent(form);
    nameBox->SetTop(30);
    form->Show();
    Settle();
    first->SetFocus();
    ASSERT_TRUE(first->Focused());

    auto data = MakeNumbers(1);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    TFieldDataLink link;
    // The link ties the field name to this box, which is how a post that fails on NAME finds the
    // control to focus.
    link.SetControl(nameBox);
    link.SetFieldName("NAME");
    link.SetDataSource(&source);
    data->Open();
    data->FieldByName("NAME")->SetRequired(true);
    // The new record has no NAME although the field is now required, so Post throws.
    data->Append();
    EXPECT_THROW(data->Post(), EDatabaseError);
    EXPECT_TRUE(nameBox->Focused());

    // A control that cannot take the focus now leaves it where it is.
    first->SetFocus();
    nameBox->SetEnabled(false);
    // The failed record is still being edited, so posting again fails for the same reason.
    EXPECT_THROW(data->Post(), EDatabaseError);
    EXPECT_TRUE(first->Focused());
}

TEST_F(TLowerLayerHooksTest, FormFileReferencesFindTheFormsAndDataModulesByName) {
    TForm* form = NewForm();
    form->SetName("Orders");
    auto data = std::make_unique<TDataModule>(nullptr);
    data->SetName("Store");
    // Names match regardless of case.
    EXPECT_EQ(FindGlobalComponent("orders"), form);
    EXPECT_EQ(FindGlobalComponent("STORE"), data.get());
    EXPECT_EQ(FindGlobalComponent("Customers"), nullptr);
    // Destroying the module also takes it out of the lookup, so no stale pointer is returned.
    data.reset();
    EXPECT_EQ(FindGlobalComponent("Store"), nullptr);
}
