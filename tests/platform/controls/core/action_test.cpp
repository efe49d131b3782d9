/*
 * Checks how an action passes its properties to the buttons and menu items linked to it, and how
 * an executed action finds something to act on. Handlers write to the shared event log, and
 * comparing the whole log shows which of them ran, in what order, and that nothing else did.
 * Showing a form can leave entries of its own there, so the tests that show one clear the log
 * before the part they check. The form file tests cover both directions: one loads controls that
 * name an action, the other writes linked controls and looks at what is left out.
 */
#include "platform/classes/properties.h"
#include "platform/controls/core/action_links.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/stock/button.h"
#include "platform/rtl/shortcuts.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// An action that acts on any TFocusBox it is offered.
class TBoxAction : public TAction {
    QZ_OBJECT(TBoxAction, TAction)
public:
    explicit TBoxAction(TComponent* owner) : TAction(owner) {}
    // This test guards the two methods below: they cast the target without checking it, so they
    // rely on being called only for targets accepted here.
    bool HandlesTarget(TObject* target) override { return Is<TFocusBox>(target); }
    void ExecuteTarget(TObject* target) override {
        EventLog().push_back("executed on " + static_cast<TComponent*>(target)->Name());
    }
    void UpdateTarget(TObject* target) override {
        EventLog().push_back("updated on " + static_cast<TComponent*>(target)->Name());
    }
};

class TActionTest : public TControlsTest {
protected:
    // The handler keeps its own copy of the caption, so an action made as "Left" logs "execute
    // Left" even after SetCaption gives it another one. The action belongs to `owner`, so the
    // tests need not delete it.
    TAction* NewAction(TComponent* owner, const String& caption) {
        auto* action = new TAction(owner);
        action->SetCaption(caption);
        action->SetOnExecute([caption](TObject*) { EventLog().push_back("execute " + caption); });
        return action;
    }
};

}  // namespace

QZ_DEFINE_CLASS(TBoxAction)

TEST_F(TActionTest, AControlTakesTheActionsPropertiesAndFollowsThemWhileLinked) {
    TForm* form = NewForm();
    TAction* action = NewAction(form, "&Save");
    action->SetHint("Saves the file");
    action->SetEnabled(false);
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetAction(action);
    EXPECT_EQ(button->Caption(), "&Save");
    EXPECT_EQ(button->Hint(), "Saves the file");
    EXPECT_FALSE(button->Enabled());
    // The button takes over the action's handler itself as its OnClick.
    EXPECT_TRUE(button->OnClick == action->OnExecute());
    TControlActionLink* link = button->ActionLink();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsCaptionLinked());
    EXPECT_TRUE(link->IsEnabledLinked());
    EXPECT_TRUE(link->IsHintLinked());
    EXPECT_TRUE(link->IsVisibleLinked());
    EXPECT_TRUE(link->IsOnExecuteLinked());

    action->SetCaption("Save &As");
    action->SetEnabled(true);
    action->SetVisible(false);
    EXPECT_EQ(button->Caption(), "Save &As");
    EXPECT_TRUE(button->Enabled());
    EXPECT_FALSE(button->Visible());

    // A caption of the control's own breaks that link only; accelerator
    // marks and letter case do not count as a difference.
    button->SetCaption("save as");
    // Without its mark `Save &As` reads `Save As`, which differs from `save as` in case alone, so
    // the link holds. `Keep` is a real difference and breaks it.
    EXPECT_TRUE(link->IsCaptionLinked());
    button->SetCaption("Keep");
    EXPECT_FALSE(link->IsCaptionLinked());
    action->SetCaption("Other");
    action->SetHint("New hint");
    EXPECT_EQ(button->Caption(), "Keep");
    EXPECT_EQ(button->Hint(), "New hint");

    // Freeing the action unlinks the control and keeps what it shows.
    delete action;
    // The button lets go of the action by itself, so there is no need to call SetAction(nullptr)
    // before deleting an action.
    EXPECT_EQ(button->Action(), nullptr);
    EXPECT_EQ(button->Hint(), "New hint");
}

TEST_F(TActionTest, ALinkedControlsClickRunsTheActionUnlessItHasItsOwnOnClick) {
    TForm* form = NewForm();
    TAction* action = NewAction(form, "Go");
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetAction(action);
    button->Click();
    action->SetEnabled(false);
    button->Click();  // a disabled action does not run
    action->SetEnabled(true);
    // Assigning OnClick replaces the action's handler instead of adding to it. Of the three clicks
    // the first logs "execute Go", the second nothing, and the third just "own click".
    button->OnClick = [](TObject*) { EventLog().push_back("own click"); };
    EXPECT_FALSE(button->ActionLink()->IsOnExecuteLinked());
    button->Click();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"execute Go", "own click"}));
}

TEST_F(TActionTest, AnActionIsOfferedToItsListTheApplicationItselfAndTheFocusedControlInTurn) {
    TForm* form = NewForm();
    auto* box = new TFocusBox(form);
    box->SetName("Box");
    box->SetParent(form);
    auto* list = new TActionList(form);
    auto* action = new TBoxAction(form);
    action->SetActionList(list);
    form->Show();
    Settle();
    // The rest of the test depends on this: the box can be offered the action only while it has
    // the focus.
    ASSERT_TRUE(box->Focused());
    EventLog().clear();

    // Nobody else takes it: the focused control of the active form does
    // (updating it first, as every execution does).
    EXPECT_TRUE(action->Execute());
    // Update is offered along the same way but does not execute, so it adds one more "updated on
    // Box" after the two entries of Execute.
    EXPECT_TRUE(action->Update());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"updated on Box", "executed on Box", "updated on Box"}));

    // OnExecute comes before the controls.
    EventLog().clear();
    // Only executing has a handler now. Updating still ends at the box, which is why each of the
    // three runs below begins with "updated on Box".
    action->SetOnExecute([](TObject*) { EventLog().push_back("own execute"); });
    EXPECT_TRUE(action->Execute());
    // The application's handler comes before OnExecute, the list's before the application's.
    Application->OnActionExecute = [](TBasicAction*, bool& handled) {
        EventLog().push_back("application");
        // Setting `handled` ends the search, so "own execute" does not follow "application" in the
        // log.
        handled = true;
    };
    EXPECT_TRUE(action->Execute());
    list->OnExecute = [](TBasicAction*, bool& handled) {
        EventLog().push_back("list");
        handled = true;
    };
    EXPECT_TRUE(action->Execute());
    // Application outlives this test, so the handler must not stay behind for later ones. It would
    // also claim `lonely` below, whose Execute is expected to find no taker.
    Application->OnActionExecute = nullptr;
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"updated on Box", "own execute", "updated on Box", "application",
                                                    "updated on Box", "list"}));

    // An action nobody takes is not executed.
    auto* lonely = new TAction(form);
    EXPECT_FALSE(lonely->Execute());
}

TEST_F(TActionTest, ExecuteUpdatesTheActionFirstAndADisabledActionDoesNotRun) {
    TForm* form = NewForm();
    TAction* action = NewAction(form, "Print");
    bool printable = false;
    // The update decides whether the action may run. The first call logs "update", disables the
    // action and stops. The second starts with the action disabled, yet still updates it, which
    // enables it again in time to log "execute Print".
    action->OnUpdate = [&](TObject*) {
        EventLog().push_back("update");
        action->SetEnabled(printable);
    };
    EXPECT_FALSE(action->Execute());
    printable = true;
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"update", "update", "execute Print"}));
}

TEST_F(TActionTest, WhenIdleTheVisibleFormsUpdateTheActionsOfTheirVisibleControls) {
    TForm* form = NewForm();
    TAction* shown = NewAction(form, "Shown");
    shown->OnUpdate = [](TObject*) { EventLog().push_back("update Shown"); };
    TAction* hidden = NewAction(form, "Hidden");
    hidden->OnUpdate = [](TObject*) { EventLog().push_back("update Hidden"); };
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* button = new TButton(panel);
    // The button sits inside a panel, so the idle update has to look below the form's direct
    // children to find it.
    button->SetParent(panel);
    button->SetAction(shown);
    auto* hiddenButton = new TButton(form);
    hiddenButton->SetParent(form);
    hiddenButton->SetAction(hidden);
    hiddenButton->SetVisible(false);

    Application->DoActionIdle();
    EXPECT_TRUE(EventLog().empty());  // the form is not showing
    form->Show();
    Settle();
    // Showing the form and settling may already have updated the action, so the log is emptied to
    // count just the next idle call.
    EventLog().clear();
    Application->DoActionIdle();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"update Shown"}));
}

TEST_F(TActionTest, AMenuItemFollowsItsActionIncludingCheckedShortCutAndImage) {
    TForm* form = NewForm();
    auto* list = new TActionList(form);
    TAction* left = NewAction(form, "Left");
    left->SetActionList(list);
    // Both actions get group 1, which makes them exclude each other when checked.
    left->SetGroupIndex(1);
    left->SetShortCut(TextToShortCut("Ctrl+L"));
    left->SetImageIndex(3);
    left->SetHelpContext(7);
    TAction* right = NewAction(form, "Right");
    right->SetActionList(list);
    right->SetGroupIndex(1);
    auto* item = new TMenuItem(form);
    item->SetRadioItem(true);
    item->SetAction(left);
    EXPECT_EQ(item->Caption(), "Left");
    EXPECT_EQ(item->ShortCut(), TextToShortCut("Ctrl+L"));
    EXPECT_EQ(item->ImageIndex(), 3);
    EXPECT_EQ(item->HelpContext(), 7);
    EXPECT_EQ(item->GroupIndex(), 1);
    TMenuActionLink* link = item->ActionLink();
    // Links hold for values the test never set as well, such as AutoCheck, which is left alone on
    // both the action and the item.
    for (bool linked :
         {link->IsCaptionLinked(), link->IsCheckedLinked(), link->IsEnabledLinked(), link->IsHelpContextLinked(),
          link->IsHintLinked(), link->IsImageIndexLinked(), link->IsShortCutLinked(), link->IsVisibleLinked(),
          link->IsOnExecuteLinked(), link->IsAutoCheckLinked(), link->IsGroupIndexLinked()})
        EXPECT_TRUE(linked);

    // Checking the other action of the group unchecks this one and its item.
    left->SetChecked(true);
    EXPECT_TRUE(item->Checked());
    // The item is linked to `left` only, so it loses its check mark because `left` does.
    right->SetChecked(true);
    EXPECT_FALSE(left->Checked());
    EXPECT_FALSE(item->Checked());

    // A shortcut of the item's own is not the action's.
    item->SetShortCut(TextToShortCut("Ctrl+K"));
    EXPECT_FALSE(link->IsShortCutLinked());
    left->SetShortCut(TextToShortCut("Ctrl+J"));
    EXPECT_EQ(item->ShortCut(), TextToShortCut("Ctrl+K"));

    // Clicking the item runs the action.
    item->Click();
    // The single entry also shows that the SetChecked calls above did not run the action.
    EXPECT_EQ(EventLog(), std::vector<std::string>{"execute Left"});
}

TEST_F(TActionTest, TheShortCutOfAnActionInTheFormsListRunsIt) {
    TForm* form = NewForm();
    auto* box = new TFocusBox(form);
    box->SetParent(form);
    auto* list = new TActionList(form);
    TAction* save = NewAction(form, "Save");
    save->SetActionList(list);
    save->SetShortCut(TextToShortCut("Ctrl+S"));
    form->Show();
    Settle();
    EventLog().clear();
    // Press releases the key it is given and handles the waiting messages, so Ctrl is held down
    // around it. Released any earlier, it would no longer be down when the S is handled.
    Display->KeyDown(VK_CONTROL);
    Press('S');
    Display->KeyUp(VK_CONTROL);
    Settle();
    EXPECT_EQ(EventLog(), std::vector<std::string>{"execute Save"});
}

namespace {

// The form that actionsFormText describes. Loading fills the pointers with the objects of the same
// names, and Saves counts the calls of the handler the text names.
class TActionsForm : public TForm {
    QZ_OBJECT(TActionsForm, TForm)
public:
    explicit TActionsForm(TComponent* owner) : TForm(owner) {}
    TActionList* ActionList1 = nullptr;
    TAction* SaveAction = nullptr;
    TButton* SaveButton = nullptr;
    TButton* OwnButton = nullptr;
    int Saves = 0;
    void SaveActionExecute(TObject*) { ++Saves; }
};

// Both buttons refer to SaveAction before the text reaches it, so the reference can be resolved
// only once the action has been read. ActionList1 comes last to force this case.
const char* const actionsFormText = R"(object ActionsForm: TActionsForm
  Left = 100
  Top = 100
  BorderStyle = bsNone
  ClientHeight = 100
  ClientWidth = 200
  object SaveButton: TButton
    Left = 10
    Top = 10
    Action = SaveAction
    TabOrder = 0
  end
  object OwnButton: TButton
    Left = 10
    Top = 50
    Action = SaveAction
    Caption = 'Mine'
    TabOrder = 1
  end
  object ActionList1: TActionList
    object SaveAction: TAction
      Caption = '&Save'
      Hint = 'Save it'
      ShortCut = 16467
      OnExecute = SaveActionExecute
    end
  end
end
)";

}  // namespace

// The names given here must match the text: `object SaveButton` finds its field by name, and
// `OnExecute = SaveActionExecute` finds its method the same way.
QZ_PUBLISHED(TActionsForm, TForm) {
    field("ActionList1", &T::ActionList1);
    field("SaveAction", &T::SaveAction);
    field("SaveButton", &T::SaveButton);
    field("OwnButton", &T::OwnButton);
    method("SaveActionExecute", &T::SaveActionExecute);
}

TEST_F(TActionTest, ActionsAndTheirClientsComeFromAFormFile) {
    // The text has to be registered before the form is created, as creating it is what loads it.
    RegisterFormText(TActionsForm::StaticClass(), actionsFormText);
    auto* form = CreateNewForm<TActionsForm>(nullptr);
    // NewForm makes plain TForm objects only, so this form is added by hand for TearDown to
    // delete.
    Forms.push_back(form);
    ASSERT_NE(form->SaveAction, nullptr);
    EXPECT_EQ(form->SaveAction->ActionList(), form->ActionList1);
    EXPECT_EQ(form->ActionList1->ActionCount(), 1);
    // The text stores the shortcut as a number: 16467 is 16384 for Ctrl plus 83, the code of S.
    EXPECT_EQ(form->SaveAction->ShortCut(), TextToShortCut("Ctrl+S"));
    // The action's values reach only what the form file left at its default.
    EXPECT_EQ(form->SaveButton->Action(), form->SaveAction);
    EXPECT_EQ(form->SaveButton->Caption(), "&Save");
    EXPECT_EQ(form->SaveButton->Hint(), "Save it");
    EXPECT_EQ(form->OwnButton->Caption(), "Mine");
    form->SaveButton->Click();
    form->OwnButton->Click();
    // OwnButton counts too: having its own caption does not cut it off from the action's handler.
    EXPECT_EQ(form->Saves, 2);
}

TEST_F(TActionTest, LinkedPropertiesAreNotWrittenToAFormFile) {
    TForm* form = NewForm();
    form->SetName("Form1");
    auto* list = new TActionList(form);
    list->SetName("ActionList1");
    TAction* action = NewAction(form, "Linked");
    action->SetName("Action1");
    action->SetActionList(list);
    action->SetHint("hint");
    auto* linked = new TButton(form);
    linked->SetName("Linked1");
    linked->SetParent(form);
    linked->SetAction(action);
    auto* own = new TButton(form);
    own->SetName("Own1");
    own->SetParent(form);
    own->SetAction(action);
    own->SetCaption("Own caption");
    const String written = WriteFormText(form);
    const size_t linkedAt = written.find("object Linked1: TButton");
    const size_t ownAt = written.find("object Own1: TButton");
    ASSERT_NE(linkedAt, String::npos) << written;
    ASSERT_NE(ownAt, String::npos) << written;
    // Cuts out one button's block, up to the first "end" after its start. This works because the
    // buttons hold no nested objects, and it needs names and captions without the letters "end",
    // which would cut the block short.
    const String linkedText = written.substr(linkedAt, written.find("end", linkedAt) - linkedAt);
    const String ownText = written.substr(ownAt, written.find("end", ownAt) - ownAt);
    EXPECT_NE(linkedText.find("Action = Action1"), String::npos) << linkedText;
    EXPECT_EQ(linkedText.find("Caption"), String::npos) << linkedText;
    EXPECT_EQ(linkedText.find("Hint"), String::npos) << linkedText;
    EXPECT_NE(ownText.find("Caption = 'Own caption'"), String::npos) << ownText;
}
