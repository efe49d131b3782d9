// Forms made through the services: made only when the variable holds none,
// with the modal flag their companion reads once; and the deferred load
// hands every form read at run time to the companion maker.
#include "application_fixture.h"

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/groups/sets_group.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"

namespace {

// Checks how forms are made and shown through a caller's variable, and how companions are found,
// told of a destroyed form and given the active application's Scaled. The first tests take an
// application form from the fixture, pass a form variable to the create and show calls, then look
// at the variable and at the modal flag, which reading clears. The later ones build two companions
// by hand, put them in the shared CompanionList in a known order and compare that list or the
// recorded calls. The order of steps counts, as both the flag and the list keep state between
// calls.
class TDialogForm : public TForm {
    QZ_OBJECT(TDialogForm, TForm)
public:
    explicit TDialogForm(TComponent* owner) : TForm(owner) {}
};

// A form read from its text; the plain dialog above has none, so that no
// companion of its own reads the modal flag before the tests do.
class TReadForm : public TForm {
    QZ_OBJECT(TReadForm, TForm)
public:
    explicit TReadForm(TComponent* owner) : TForm(owner) {}
};

}  // namespace

QZ_DEFINE_CLASS(TDialogForm)
QZ_DEFINE_CLASS(TReadForm)

namespace {

using ApplicationForms = ApplicationTest;

TEST_F(ApplicationForms, AFormIsMadeOnlyWhenTheVariableHoldsNoneAndTheModalFlagIsReadOnce) {
    TQzCApplication* application = nullptr;
    TForm* main = NewApplicationForm(&application);
    TCustomForm* dialog = nullptr;
    // The variable is null, so a form is made with main as its owner and the modal flag goes up.
    // The first TakeNextFormModal below answers true and lowers the flag, so the second answers
    // false.
    CreateModalForm(main, dialog, TDialogForm::StaticClass(), ceoMainWindow);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Is<TDialogForm>(dialog));
    EXPECT_EQ(dialog->Owner(), main);
    EXPECT_TRUE(TakeNextFormModal());
    EXPECT_FALSE(TakeNextFormModal()) << "read once";

    // The pointer is kept to tell reuse from replacement: a second form of the same class would
    // pass a check of the class alone.
    TCustomForm* const made = dialog;
    CreateModalForm(main, dialog, TDialogForm::StaticClass(), ceoNone);
    EXPECT_EQ(dialog, made) << "the form in the variable is used again";
    EXPECT_FALSE(TakeNextFormModal()) << "nothing was made";

    TCustomForm* palette = nullptr;
    CreateModalForm(main, palette, TDialogForm::StaticClass(), ceoNone);
    // The modal call just before filled palette and raised the flag. This call finds the variable
    // filled, makes nothing and so leaves the flag to be read.
    CreateModelessForm(main, palette, TDialogForm::StaticClass(), ceoNone);
    EXPECT_TRUE(TakeNextFormModal()) << "a modeless call that makes nothing leaves the flag";
    TCustomForm* tool = nullptr;
    CreateModalForm(main, palette, TDialogForm::StaticClass(), ceoNone);
    CreateModelessForm(main, tool, TDialogForm::StaticClass(), ceoNone);
    EXPECT_FALSE(TakeNextFormModal()) << "a modeless form made clears it";
    TCustomForm* notAForm = nullptr;
    // A class that is no form raises EInvalidCast before the variable is touched, and the
    // application list keeps its single entry.
    EXPECT_THROW(CreateModelessForm(main, notAForm, TQzCApplication::StaticClass(), ceoNone), EInvalidCast);
    EXPECT_EQ(notAForm, nullptr);
    EXPECT_EQ(ApplicationList()->size(), 1u) << "nothing was made of the wrong class";
}

TEST_F(ApplicationForms, ShownFormsAreMadeOnceAndShownModelessOrModal) {
    TQzCApplication* application = nullptr;
    TForm* main = NewApplicationForm(&application);
    TCustomForm* tool = nullptr;
    ShowModelessForm(main, tool, TDialogForm::StaticClass(), ceoNone);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->Visible());
    EXPECT_FALSE(TakeNextFormModal());

    TCustomForm* dialog = Adopt(CreateNewForm<TDialogForm>(nullptr));
    int shown = 0;
    // Setting a modal result while the form is being shown ends the modal run without any user
    // input, and ShowModalForm returns that result. The counter proves that the form was shown
    // exactly once.
    dialog->OnShow = [&](TObject*) {
        ++shown;
        dialog->SetModalResult(mrOk);
    };
    TCustomForm* const made = dialog;
    EXPECT_EQ(ShowModalForm(main, dialog, TDialogForm::StaticClass(), ceoNone), mrOk);
    EXPECT_EQ(dialog, made) << "the form in the variable is shown";
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dialog->Visible()) << "a modal form is hidden when it ends";
}

TEST_F(ApplicationForms, EveryFormReadAtRunTimeIsHandedToTheCompanionMaker) {
    // The reader makes Group1 from its class name in the text, so the class has to be registered
    // before the form is created.
    RegisterClasses({TQzSetsGroup::StaticClass()});
    // A form joins the deferred load through a library component it holds.
    RegisterFormText(TReadForm::StaticClass(),
                     "object ReadForm: TReadForm\n  object Group1: TQzSetsGroup\n  end\nend\n");
    TQzCApplication* application = nullptr;
    NewApplicationForm(&application);
    std::vector<TCustomForm*> handed;
    // The maker only records the forms it is given. It captures a local list by reference, so it
    // is taken out again below, before that list goes out of scope.
    SetFormCompanionMaker([&](TCustomForm* form) { handed.push_back(form); });
    TCustomForm* dialog = Adopt(CreateNewForm<TReadForm>(nullptr));
    SetFormCompanionMaker(nullptr);
    EXPECT_EQ(handed, (std::vector<TCustomForm*>{dialog}));
}

}  // namespace

namespace {

// Two forms with a companion each, the second made last.
class CompanionServices : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        FFirstForm = Adopt(CreateNewForm<TForm>(nullptr));
        FSecondForm = Adopt(CreateNewForm<TForm>(nullptr));
        FFirst = new TQzCForm(FFirstForm);
        FSecond = new TQzCForm(FSecondForm);
        // Sets content and order outright, so the tests start from first, second whatever the
        // constructors did to the list.
        CompanionList()->assign({FFirst, FSecond});
        for (TQzCForm* companion : {FFirst, FSecond})
            companion->OnFormDestroy = [this, companion](TObject* form) {
                // Notes which companion heard the event and which form it was told of, so a test
                // can tell the hearer from the form destroyed.
                FDestroyed.emplace_back(companion, static_cast<TCustomForm*>(form));
            };
    }
    TQzCForm* FFirst = nullptr;
    TQzCForm* FSecond = nullptr;
    TCustomForm* FFirstForm = nullptr;
    TCustomForm* FSecondForm = nullptr;
    std::vector<std::pair<TQzCForm*, TCustomForm*>> FDestroyed;
};

TEST_F(CompanionServices, EachLookUpMovesItsCompanionToTheFront) {
    // The list goes from first, second to second, first here, and GetCForm below turns it back.
    // Code that walks the list must not count on its order across a look-up.
    EXPECT_EQ(FindCForm(FSecondForm), FSecond);
    EXPECT_EQ(*CompanionList(), (std::vector<TQzCForm*>{FSecond, FFirst}));
    EXPECT_EQ(GetCForm(FFirstForm), FFirst);
    EXPECT_EQ(*CompanionList(), (std::vector<TQzCForm*>{FFirst, FSecond}));
    TForm* lonely = Adopt(CreateNewForm<TForm>(nullptr));
    EXPECT_EQ(FindCForm(lonely), nullptr);
    EXPECT_EQ(FindCForm(nullptr), nullptr);
}

TEST_F(CompanionServices, ChecksAreLockedOnlyForAFormWithALockedCompanion) {
    // Three cases answer differently: a form without companion and one whose companion is unlocked
    // give false, and only the locked companion's form gives true.
    TForm* lonely = Adopt(CreateNewForm<TForm>(nullptr));
    EXPECT_FALSE(ChecksLocked(lonely));
    EXPECT_FALSE(ChecksLocked(FFirstForm));
    FFirst->LockChecks();
    EXPECT_TRUE(ChecksLocked(FFirstForm));
    EXPECT_FALSE(ChecksLocked(FSecondForm));
}

TEST_F(CompanionServices, EveryCompanionHearsThatAFormIsDestroyed) {
    // The service is called directly and no form is deleted. The first companion is told too,
    // although the form is not its own, and the calls follow the order of the list.
    FormDestroyed(FSecondForm);
    EXPECT_EQ(FDestroyed,
              (std::vector<std::pair<TQzCForm*, TCustomForm*>>{{FFirst, FSecondForm}, {FSecond, FSecondForm}}));
}

TEST_F(CompanionServices, TheActiveApplicationsScaledReachesTheFormOfEveryCompanion) {
    TQzCApplication* active = nullptr;
    TForm* activeForm = NewApplicationForm(&active);
    TQzCApplication* other = nullptr;
    NewApplicationForm(&other);
    // Both forms start from false, so a true seen later can only have come from an application.
    FFirstForm->SetScaled(false);
    FSecondForm->SetScaled(false);
    // The application made second is not the active one, so its change stops at itself.
    other->SetScaled(true);
    EXPECT_FALSE(FFirstForm->Scaled()) << "only the active application's";
    active->SetScaled(true);
    EXPECT_TRUE(FFirstForm->Scaled());
    EXPECT_TRUE(FSecondForm->Scaled());
    EXPECT_FALSE(activeForm->Scaled()) << "a form without companion keeps its own";
    active->SetScaled(false);
    EXPECT_FALSE(FFirstForm->Scaled());
    EXPECT_FALSE(FSecondForm->Scaled());
}

}  // namespace
