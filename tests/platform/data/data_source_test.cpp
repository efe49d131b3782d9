/*
 * Checks how a data source passes the state and events of its dataset on to data links, and how a
 * field link narrows them to one field. Changes travel from dataset to source to link to handler;
 * on a post or UpdateRecord the request runs the same way and the link's handler writes the
 * control's value into the field. The tests record what arrives in logs or counters, which some of
 * them reset after the setup so that only the step under test is compared. Others cover the ends
 * of these connections: switched, freed, disabled and circular ones.
 */
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "platform/data/data_source.h"
#include "recording_link.h"

TEST(DataSource, MirrorsTheDataSetState) {
    auto data = MakeNumbers(2);
    TDataSource source(nullptr);
    std::vector<TDataSetState> states;
    source.OnStateChange = [&](TObject*) { states.push_back(source.State()); };
    // The dataset is still closed, so attaching it changes no state and records nothing; the first
    // dsBrowse comes from Open.
    source.SetDataSet(data.get());
    data->Open();
    data->Edit();
    data->Cancel();
    // A disabled source reports dsInactive although the dataset stays in browse state, and
    // enabling it brings dsBrowse back.
    source.SetEnabled(false);
    source.SetEnabled(true);
    data->Close();
    EXPECT_EQ(states, (std::vector<TDataSetState>{dsBrowse, dsEdit, dsBrowse, dsInactive, dsBrowse, dsInactive}));
}

TEST(DataSource, TellsOfDataChangesAfterItsLinks) {
    auto data = MakeNumbers(3);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    TRecordingLink link;
    link.SetDataSource(&source);
    std::vector<String> log;
    // Each entry quotes the last line of the link's log at that moment, which shows that the link
    // was told before the source's own event ran. A null field, logged as "-", means the change is
    // not tied to one field.
    source.OnDataChange = [&](TObject*, TField* field) {
        log.push_back(String("source ") + (field ? field->FieldName() : String("-")) + " after " +
                      (link.Log.empty() ? String("nothing") : link.Log.back()));
    };
    source.OnUpdateData = [&](TObject*) { log.push_back("update data"); };
    data->Open();
    data->Next();
    data->Edit();
    data->FieldByName("NAME")->SetAsString("z");
    data->Post();
    // Open adds no entry. Next gives the scroll, Edit the record change, the assignment the NAME
    // change, and Post first asks for pending data and then reports the change.
    EXPECT_EQ(log, (std::vector<String>{"source - after scrolled 1", "source - after record",
                                        "source NAME after record NAME", "update data", "source - after changed"}));
}

TEST(DataSource, DisabledSourceSilencesItsLinks) {
    auto data = MakeNumbers(3);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    TRecordingLink link;
    link.SetDataSource(&source);
    data->Open();
    source.SetEnabled(false);
    EXPECT_FALSE(link.Active());
    // Drops what the link logged up to and including the disabling, so that an empty log proves
    // Next was not passed on.
    link.Clear();
    data->Next();
    EXPECT_TRUE(link.Log.empty());
}

TEST(DataSource, SwitchingDataSetsDeactivatesThenActivates) {
    auto first = MakeNumbers(3);
    auto second = MakeNumbers(5);
    first->Open();
    second->Open();
    TDataSource source(nullptr);
    source.SetDataSet(first.get());
    TRecordingLink link;
    link.SetDataSource(&source);
    link.Clear();
    source.SetDataSet(second.get());
    // Both datasets are open, yet the link still hears a full stop and start, so it cannot carry
    // over anything it holds from the first one.
    EXPECT_EQ(link.Log, (std::vector<String>{"inactive", "active"}));
    EXPECT_EQ(link.DataSet(), second.get());
}

TEST(DataSource, ForgetsAFreedDataSetAndLinksForgetAFreedSource) {
    auto data = MakeNumbers(2);
    // Made on the heap so that the test can free it while the link still points to it.
    auto* source = new TDataSource(nullptr);
    source->SetDataSet(data.get());
    TRecordingLink link;
    link.SetDataSource(source);
    data->Open();
    // The dataset is freed while open; the source must drop its pointer and the link must turn
    // inactive.
    data.reset();
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(source->State(), dsInactive);
    EXPECT_FALSE(link.Active());
    delete source;
    EXPECT_EQ(link.DataSource(), nullptr);
}

namespace {
// A detail dataset whose master is a data source.
class TDetailDataSet : public TMemoryDataSet {
public:
    TDataSource* Master = nullptr;

protected:
    // Reports Master as the dataset's own source, which gives the circularity check a chain to
    // follow.
    TDataSource* GetDataSource() const override { return Master; }
};
}  // namespace

TEST(DataSource, CircularLinksAreRefused) {
    TDetailDataSet detail;
    TDataSource source(nullptr);
    detail.Master = &source;
    try {
        // The detail already takes its master from this source, so showing the detail through it
        // would close a loop.
        source.SetDataSet(&detail);
        FAIL() << "accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Circular datalinks are not allowed");
    }
    // The refused assignment leaves the source with no dataset.
    EXPECT_EQ(source.DataSet(), nullptr);
    auto other = MakeNumbers(1);
    TDataSource masterSource(nullptr);
    masterSource.SetDataSet(other.get());
    detail.Master = &masterSource;
    EXPECT_TRUE(other->IsLinkedTo(&masterSource));
    // IsLinkedTo follows the chain from the given source upwards and asks whether it meets this
    // dataset. It meets `other`, but not the detail, although the detail has that source as its
    // Master.
    EXPECT_FALSE(detail.IsLinkedTo(&masterSource));
}

TEST(FieldDataLink, FollowsItsFieldAndWritesBackOnPost) {
    auto data = MakeNumbers(3);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    TFieldDataLink link;
    String shown;
    std::vector<String> editing;
    String typed;
    link.OnDataChange = [&](TObject*) { shown = link.Field() ? link.Field()->DisplayText() : "<none>"; };
    link.OnEditingChange = [&](TObject*) { editing.push_back(link.Editing() ? "edit" : "browse"); };
    link.OnUpdateData = [&](TObject*) { link.Field()->SetAsString(typed); };
    link.SetFieldName("NAME");
    link.SetDataSource(&source);
    // The name alone finds no field while the dataset is closed; the link looks it up when the
    // dataset opens.
    EXPECT_EQ(link.Field(), nullptr);
    data->Open();
    EXPECT_EQ(link.Field(), data->FieldByName("NAME"));
    EXPECT_EQ(shown, "Name 1");
    data->Next();
    EXPECT_EQ(shown, "Name 2");

    // The control starts an edit, marks its value changed; the post collects it.
    EXPECT_TRUE(link.CanModify());
    EXPECT_TRUE(link.Edit());
    typed = "Typed";
    // Without this mark Post would not call OnUpdateData, and the typed text would be lost.
    link.Modified();
    data->Post();
    // Stored counts rows from 0, so 1 is the second record, reached by the Next above.
    EXPECT_EQ(data->Stored(1, "NAME").AsString(), "Typed");
    EXPECT_EQ(editing, (std::vector<String>{"edit", "browse"}));
    // Without the mark nothing is collected.
    data->Edit();
    typed = "Ignored";
    data->Post();
    EXPECT_EQ(data->Stored(1, "NAME").AsString(), "Typed");

    data->FieldByName("NAME")->SetReadOnly(true);
    EXPECT_FALSE(link.CanModify());
    // For a read-only field Edit returns false and leaves the dataset in browse state instead of
    // raising an error.
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(data->State(), dsBrowse);
    data->Close();
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_EQ(shown, "<none>");
}

TEST(FieldDataLink, OtherFieldsChangesAreNotItsOwn) {
    auto data = MakeNumbers(3);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    TFieldDataLink link;
    int changes = 0;
    link.OnDataChange = [&](TObject*) { ++changes; };
    link.SetFieldName("NAME");
    link.SetDataSource(&source);
    data->Open();
    // Opening has already notified the link, so the count starts afresh here.
    changes = 0;
    data->Edit();
    data->FieldByName("ID")->SetAsInteger(9);
    EXPECT_EQ(changes, 1);  // the edit's record change only
    data->FieldByName("NAME")->SetAsString("n");
    EXPECT_EQ(changes, 2);
    // A control writing its own value does not hear it back.
    link.Modified();
    link.OnUpdateData = [&](TObject*) { link.Field()->SetAsString("own"); };
    // UpdateRecord runs OnUpdateData because the link is marked modified. The handler changes
    // NAME, yet the count stays at 2.
    data->UpdateRecord();
    EXPECT_EQ(changes, 2);
}

TEST(FieldDataLink, UnknownFieldNamesTheControl) {
    auto data = MakeNumbers(1);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    data->Open();
    TComponent control(nullptr);
    control.SetName("EdName");
    TFieldDataLink link;
    link.SetControl(&control);
    // With the dataset already open, SetFieldName looks the field up at once, so the error is
    // raised there.
    link.SetDataSource(&source);
    try {
        link.SetFieldName("NOPE");
        FAIL() << "accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "EdName: Field 'NOPE' not found");
    }
}

TEST(FieldDataLink, FocusControlGoesThroughTheWindowLayer) {
    auto data = MakeNumbers(1);
    TDataSource source(nullptr);
    source.SetDataSet(data.get());
    TComponent control(nullptr);
    TFieldDataLink link;
    link.SetControl(&control);
    link.SetFieldName("NAME");
    link.SetDataSource(&source);
    data->Open();
    // Static, so that the lambda below can reach it without a capture.
    static TComponent* focused = nullptr;
    SetFocusControlProc([](TComponent* c) {
        focused = c;
        return true;
    });
    // A required field without a value asks for its control when the post fails.
    data->FieldByName("NAME")->SetRequired(true);
    data->Append();
    EXPECT_THROW(data->Post(), EDatabaseError);
    EXPECT_EQ(focused, &control);
    // The procedure is global, so it is cleared before other tests run.
    SetFocusControlProc(nullptr);
}
