// Closing through the companion: pending edits of the form's data sources
// are cancelled or keep the form open, the main form asks the other forms
// first, and the active control's typed value is committed before a close.
#include "companion_fixture.h"

#include <algorithm>
#include <memory>

#include "lib/application/form_companion_partners.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/classes/collection.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "tests/support/memory_dataset.h"

namespace {

// The companion's list of data sources as the data-aware controls will give
// it: each item links one data source and has a description.
class TTestDataSources : public TCollection, public TQzDataSourceList {
public:
    TTestDataSources() : TCollection(TCollectionItem::StaticClass()) {}
    void AddSource(TDataSource* source, const String& description) {
        // The list owns one link for each item through a unique_ptr, so a link's address stays the
        // same when FItems grows. FindByLink depends on that, as it compares addresses.
        auto link = std::make_unique<TDataLink>();
        link->SetDataSource(source);
        FItems.push_back({source, description, std::move(link)});
    }
    // Searches from the last item to the first, so of several sources being edited the one added
    // last is returned. Once that one is cancelled and back in dsBrowse, the next call returns the
    // one before it. A source without a data set is passed over, and null means that nothing is
    // being edited.
    TDataLink* GetEditingLink() const override {
        for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
            const TDataSet* dataSet = it->Source->DataSet();
            if (dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert)) return it->Link.get();
        }
        return nullptr;
    }
    // A link is recognised by its address, not by its data source, so a link made elsewhere for
    // the same source gives -1.
    Integer FindByLink(const TDataLink* link) const override {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].Link.get() == link) return static_cast<Integer>(i);
        return -1;
    }
    Integer ItemCount() const override { return static_cast<Integer>(FItems.size()); }
    // The index is not checked: callers must keep it from 0 to ItemCount() - 1.
    TDataSource* ItemDataSource(Integer index) const override { return FItems[index].Source; }
    String ItemDescription(Integer index) const override { return FItems[index].Description; }

private:
    // Source is only referred to and must outlive the item; Link belongs to the item and goes with
    // it.
    struct TItem {
        TDataSource* Source;
        String Description;
        std::unique_ptr<TDataLink> Link;
    };
    std::vector<TItem> FItems;
};

// Gives each companion a TTestDataSources and replaces the message dialogs by a script: texts
// shown are written to FShownMessages and answers are taken from FAnswers.
class CompanionClosing : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        TQzCompanionPartners partners;
        // Each call makes a separate list, so forms do not share sources. The tests get theirs
        // back by casting the companion's DataSources().
        partners.MakeDataSources = [](TQzCForm*) -> TCollection* { return new TTestDataSources; };
        SetCompanionPartners(std::move(partners));
        // Only the package "System" has texts here; for another package name the lookup reports
        // that it found nothing.
        SetMessageLookup([](const String& pkgName, Integer id, String& text) {
            return pkgName == "System" && FindStandardSystemMessage(id, text);
        });
        SetMessageDialogs(
            [this](const TQzMessageBoxRequest& request) {
                FShownMessages.push_back(request.Text);
                // With no answer left the question is confirmed, so a test that sets none gets
                // bkiOK every time.
                if (FAnswers.empty()) return bkiOK;
                const TQzButtonKind answer = FAnswers.front();
                FAnswers.erase(FAnswers.begin());
                return answer;
            },
            nullptr, nullptr);
    }
    void TearDown() override {
        // The partners and the lookup are taken back before the base class deletes the forms.
        SetCompanionPartners({});
        SetMessageLookup(nullptr);
        CompanionTest::TearDown();
    }

    // A data set of one row, open and with its record being edited.
    TMemoryDataSet* EditedDataSet(TComponent* owner, const String& name, TDataSource*& source) {
        auto* dataSet = new TMemoryDataSet(owner);
        dataSet->SetName(name);
        dataSet->AddColumn("Name", ftString, 20);
        dataSet->AddRow({Variant(String("Ann"))});
        dataSet->Open();
        source = new TDataSource(owner);
        source->SetDataSet(dataSet);
        dataSet->Edit();
        dataSet->FieldByName("Name")->SetAsString("Bob");
        return dataSet;
    }

    // Answers for the coming questions, used from the front.
    std::vector<TQzButtonKind> FAnswers;
};

// Both edits are pending when the form is closed. Confirming works through the sources from last
// to first, one question each; refusing the first question ends the close with nothing cancelled.
TEST_F(CompanionClosing, ConfirmingEachCancelClosesTheFormAndRefusingOneKeepsItOpen) {
    MakeMainForm();
    FMain->Show();
    for (const bool refuseFirst : {false, true}) {
        auto* form = MakeForm<TCompanionFormA>("FrInvoice", "    ConfirmCancel = True\n");
        TDataSource *linesSource = nullptr, *headSource = nullptr;
        TMemoryDataSet* head = EditedDataSet(form, "Head", headSource);
        TMemoryDataSet* lines = EditedDataSet(form, "Lines", linesSource);
        auto* list = dynamic_cast<TTestDataSources*>(form->CForm->DataSources());
        ASSERT_NE(list, nullptr);
        // The blanks around the description are deliberate: the question is expected to show it
        // trimmed, as "[Invoice]". The empty description below gives a question with no prefix.
        list->AddSource(headSource, "  Invoice ");
        list->AddSource(linesSource, "");
        int rollBacks = 0;
        form->CForm->OnRollBack = [&](TObject*) { ++rollBacks; };
        form->Show();
        FShownMessages.clear();
        // Two edits need two confirmations, while one refusal is enough, since no second question
        // may follow it.
        FAnswers = refuseFirst ? std::vector<TQzButtonKind>{bkiCancel} : std::vector<TQzButtonKind>{bkiOK, bkiOK};
        form->Close();
        if (refuseFirst) {
            EXPECT_TRUE(form->Visible());
            EXPECT_EQ(FShownMessages, (std::vector<String>{"Do you want to cancel the changes?"}));
            EXPECT_EQ(lines->State(), dsEdit) << "the last listed editing source is asked first";
            EXPECT_TRUE(lines->Modified());
            EXPECT_EQ(head->State(), dsEdit);
            // A refused close must also reset the companion's closing state, or the form would
            // still count as closing while it stays open.
            EXPECT_FALSE(form->CForm->Closing());
            EXPECT_EQ(rollBacks, 0);
        } else {
            EXPECT_FALSE(form->Visible());
            EXPECT_EQ(FShownMessages, (std::vector<String>{"Do you want to cancel the changes?",
                                                           "[Invoice] Do you want to cancel the changes?"}));
            EXPECT_EQ(lines->State(), dsBrowse);
            EXPECT_EQ(head->State(), dsBrowse);
            // OnRollBack is raised once for each cancelled source, hence 2 here and 0 after the
            // refusal.
            EXPECT_EQ(rollBacks, 2);
        }
        // The form is taken off FForms before it is deleted, otherwise TearDown would delete it
        // again. The next round then makes a new form under the same name.
        FForms.pop_back();
        delete form;
    }
}

// With CancelAllDSources one question stands for all the edits. It carries no description,
// although both items have one, and FAnswers is empty, so it is confirmed.
TEST_F(CompanionClosing, CancelAllDataSourcesAsksOnceAndCancelsEveryEditLastFirst) {
    MakeMainForm();
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrOrder", "    ConfirmCancel = True\n    CancelAllDSources = True\n");
    TDataSource *firstSource = nullptr, *secondSource = nullptr;
    TMemoryDataSet* first = EditedDataSet(form, "First", firstSource);
    TMemoryDataSet* second = EditedDataSet(form, "Second", secondSource);
    auto* list = dynamic_cast<TTestDataSources*>(form->CForm->DataSources());
    list->AddSource(firstSource, "Orders");
    list->AddSource(secondSource, "Lines");
    // Filled by the AfterCancel handlers, so it shows the order in which the data sets were really
    // cancelled, not the order of the list.
    std::vector<String> cancelled;
    for (TMemoryDataSet* dataSet : {first, second})
        dataSet->AfterCancel = [&](TDataSet* d) { cancelled.push_back(d->Name()); };
    form->Show();
    FShownMessages.clear();
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(FShownMessages, (std::vector<String>{"Do you want to cancel the changes?"})) << "no item named";
    EXPECT_EQ(cancelled, (std::vector<String>{"Second", "First"}));
}

// The two grounds for pending changes are joined by "or". The first check has neither, the second
// only the program's word, the last only an edited source.
TEST_F(CompanionClosing, PendingChangesAreThoseOfTheEditingSourceOrWhatTheProgramSays) {
    MakeMainForm();
    auto* form = MakeForm<TCompanionFormA>("FrPending");
    EXPECT_FALSE(form->CForm->HasPendingChanges());
    bool programSays = true;
    form->CForm->OnActiveQueryClose = [&](TObject*, bool& query) { query = programSays; };
    EXPECT_TRUE(form->CForm->HasPendingChanges());
    // The handler reads this variable by reference and answers false from here on, so the last
    // result can come only from the data source.
    programSays = false;
    TDataSource* source = nullptr;
    EditedDataSet(form, "Data", source);
    dynamic_cast<TTestDataSources*>(form->CForm->DataSources())->AddSource(source, "");
    EXPECT_TRUE(form->CForm->HasPendingChanges());
}

// The forms are asked in screen order until one refuses. The refusing form comes second here, so
// the log proves that both were asked.
TEST_F(CompanionClosing, TheMainFormAsksEveryOtherFormAndARefusalKeepsTheProgramOpen) {
    MakeMainForm();
    FMain->Show();
    auto* willing = MakeForm<TCompanionFormA>("FrWilling");
    auto* stubborn = MakeForm<TCompanionFormB>("FrStubborn");
    // The screen lists the forms most recently active first.
    stubborn->Show();
    // Shown last and therefore asked first.
    willing->Show();
    std::vector<String> asked;
    willing->OnCloseQuery = [&](TObject*, bool&) { asked.push_back("willing"); };
    stubborn->OnCloseQuery = [&](TObject*, bool& canClose) {
        asked.push_back("stubborn");
        canClose = false;
    };
    // SendMessage returns only after WM_CLOSE has been handled, so the results can be checked at
    // once.
    SendMessage(FMain->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, (std::vector<String>{"willing", "stubborn"}));
    EXPECT_TRUE(FMain->Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(FormClosing()) << "the flag lasts only while WM_CLOSE is handled";
}

// An edit whose typed value is committed by master code 4, refusing a bad one.
class TCommitEdit : public TCustomEdit {
public:
    explicit TCommitEdit(TComponent* owner) : TCustomEdit(owner) {}
    int Commits = 0;
    bool Refuse = false;

protected:
    // The commit message is answered here and not passed on to the edit. Commits is raised before
    // the throw, so a refused attempt counts too.
    void WndProc(TMessage& message) override {
        if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcCommitValue)) {
            ++Commits;
            if (Refuse) throw Exception("Bad value");
            return;
        }
        TCustomEdit::WndProc(message);
    }
};

// CloseForm must commit the typed value before it hides the form. An exception from the commit
// passes through to the caller, and the form stays as it was.
TEST_F(CompanionClosing, CloseFormCommitsTheActiveControlAndARefusedValueKeepsTheFormOpen) {
    MakeMainForm();
    FMain->Show();
    auto* form = MakeForm<TCompanionFormA>("FrEdit");
    auto* edit = new TCommitEdit(form);
    edit->SetParent(form);
    auto* other = new TCommitEdit(form);
    other->SetParent(form);
    other->SetTop(40);
    form->Show();
    edit->SetFocus();
    ProcessPendingMessages();
    edit->Refuse = true;
    other->SetFocus();
    // Makes `edit` the form's active control again after the focus went to `other`, so the commit
    // is sent to the edit that refuses.
    form->SetActiveControl(edit);
    EXPECT_THROW(form->CForm->CloseForm(mrOk), Exception);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(Screen->ActiveControl(), edit) << "the control with the bad value has the focus back";
    edit->Refuse = false;
    form->CForm->CloseForm(mrOk);
    // One refused commit and one accepted, one for each CloseForm; the focus changes before them
    // added none.
    EXPECT_EQ(edit->Commits, 2);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->ModalResult(), mrOk);
}

}  // namespace
