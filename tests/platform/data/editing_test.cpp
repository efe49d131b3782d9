/*
 * Drives an in-memory dataset through edit, insert, delete, cancel and post, and checks its state,
 * its events and the rows it has stored. A change lives in the current record until a post moves
 * it to the stored rows, so the tests compare field values with Stored and Rows to tell the two
 * apart. Failures are checked as message texts, mostly through ErrorOf, together with the state
 * they leave behind. FailNextPosts makes posts fail on demand for the tests of OnPostError.
 */
#include <gtest/gtest.h>

#include "data_fixtures.h"
#include "tests/platform/data/error_text.h"

namespace {
// Writes every dataset event into a log.
void LogEvents(TDataSet& data, std::vector<String>& log) {
    // Builds one handler per event name. The handler keeps the bare pointer, which suits string
    // literals, and refers to the caller's log without owning it.
    const auto note = [&log](const char* name) { return [&log, name](TDataSet*) { log.push_back(name); }; };
    data.BeforeInsert = note("BeforeInsert");
    data.AfterInsert = note("AfterInsert");
    data.BeforeEdit = note("BeforeEdit");
    data.AfterEdit = note("AfterEdit");
    data.BeforePost = note("BeforePost");
    data.AfterPost = note("AfterPost");
    data.BeforeCancel = note("BeforeCancel");
    data.AfterCancel = note("AfterCancel");
    data.BeforeDelete = note("BeforeDelete");
    data.AfterDelete = note("AfterDelete");
    data.BeforeScroll = note("BeforeScroll");
    data.AfterScroll = note("AfterScroll");
    data.OnNewRecord = note("OnNewRecord");
    data.BeforeRefresh = note("BeforeRefresh");
    data.AfterRefresh = note("AfterRefresh");
}

}  // namespace

TEST(DataSetEditing, EventsComeInOrder) {
    auto data = MakeNumbers(3);
    data->Open();
    std::vector<String> log;
    // Attached after Open, so opening leaves no entries in the log.
    LogEvents(*data, log);
    using TLog = std::vector<String>;

    data->Edit();
    EXPECT_EQ(log, (TLog{"BeforeEdit", "AfterEdit"}));
    log.clear();
    data->FieldByName("NAME")->SetAsString("x");
    data->Post();
    EXPECT_EQ(log, (TLog{"BeforePost", "AfterPost"}));
    log.clear();
    data->Insert();
    // OnNewRecord runs between the Before and After events, so defaults are in place by the time
    // AfterInsert is called.
    EXPECT_EQ(log, (TLog{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}));
    log.clear();
    data->Cancel();
    // Cancelling an insert raises no scroll events, although the cursor goes back to the earlier
    // record.
    EXPECT_EQ(log, (TLog{"BeforeCancel", "AfterCancel"}));
    log.clear();
    data->Delete();
    EXPECT_EQ(log, (TLog{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    log.clear();
    data->Refresh();
    EXPECT_EQ(log, (TLog{"BeforeRefresh", "AfterRefresh"}));
}

TEST(DataSetEditing, ModifiedFollowsFieldChanges) {
    auto data = MakeNumbers(2);
    data->Open();
    data->Edit();
    EXPECT_FALSE(data->Modified());
    data->FieldByName("AMOUNT")->SetAsFloat(7);
    EXPECT_TRUE(data->Modified());
    // OldValue keeps the 1.5 the record had when the edit began, while NewValue follows the
    // assignment.
    EXPECT_DOUBLE_EQ(data->FieldByName("AMOUNT")->OldValue().AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(data->FieldByName("AMOUNT")->NewValue().AsDouble(), 7);
    data->Post();
    EXPECT_FALSE(data->Modified());
    EXPECT_DOUBLE_EQ(data->Stored(0, "AMOUNT").AsDouble(), 7);
}

// Default values set in OnNewRecord do not count as a change of the user's.
TEST(DataSetEditing, NewRecordDefaultsAndCheckBrowseMode) {
    auto data = MakeNumbers(2);
    data->OnNewRecord = [](TDataSet* d) { d->FieldByName("NAME")->SetAsString("default"); };
    data->Open();
    data->Append();
    EXPECT_EQ(data->FieldByName("NAME")->AsString(), "default");
    EXPECT_FALSE(data->Modified());
    data->CheckBrowseMode();  // nothing changed: the insert is cancelled
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_EQ(data->Rows().size(), 2u);

    data->Append();
    data->FieldByName("ID")->SetAsInteger(3);
    data->CheckBrowseMode();  // changed: posted
    EXPECT_EQ(data->Rows().size(), 3u);
    // The default was no reason to post, but once ID has changed it is stored with the rest of the
    // record.
    EXPECT_EQ(data->Stored(2, "NAME").AsString(), "default");
}

TEST(DataSetEditing, EditOnAnEmptyDataSetInserts) {
    auto data = MakeNumbers(0);
    data->Open();
    // There is no record to edit, so Edit starts an insert, and the post below creates the first
    // row.
    data->Edit();
    EXPECT_EQ(data->State(), dsInsert);
    data->FieldByName("ID")->SetAsInteger(1);
    data->Post();
    EXPECT_EQ(data->RecordCount(), 1);
    EXPECT_FALSE(data->IsEmpty());
}

TEST(DataSetEditing, ErrorsNameWhatWentWrong) {
    auto data = MakeNumbers(2);
    data->Open();
    TField* name = data->FieldByName("NAME");
    EXPECT_EQ(ErrorOf([&] { name->SetAsString("x"); }), "Numbers: Dataset not in edit or insert mode");
    EXPECT_EQ(ErrorOf([&] { data->UpdateRecord(); }), "Numbers: Dataset not in edit or insert mode");

    name->SetReadOnly(true);
    data->Edit();
    // A read-only field refuses the value even in edit state, and with a different message from
    // the one for a wrong state.
    EXPECT_EQ(ErrorOf([&] { name->SetAsString("x"); }), "Field 'NAME' cannot be modified");
    data->Cancel();
    name->SetReadOnly(false);

    data->SetReadOnly(true);
    EXPECT_FALSE(data->CanModify());
    // The field itself is writable again here; it answers false because its dataset is read-only.
    EXPECT_FALSE(name->CanModify());
    // Each way into a change must refuse by itself, before the state moves away from dsBrowse.
    for (const auto& action : std::vector<std::function<void()>>{[&] { data->Edit(); }, [&] { data->Insert(); },
                                                                 [&] { data->Append(); }, [&] { data->Delete(); }})
        EXPECT_EQ(ErrorOf(action), "Numbers: Cannot modify a read-only dataset");
    EXPECT_EQ(data->State(), dsBrowse);
    data->SetReadOnly(false);

    data->First();
    while (!data->IsEmpty()) data->Delete();
    // The loop above has removed the last record, so Delete has nothing to act on and raises an
    // error instead of doing nothing.
    EXPECT_EQ(ErrorOf([&] { data->Delete(); }), "Numbers: Cannot perform this operation on an empty dataset");
}

TEST(DataSetEditing, RequiredFieldMustHaveAValue) {
    auto data = MakeNumbers(1);
    data->Open();
    data->FieldByName("NAME")->SetRequired(true);
    data->Append();
    data->FieldByName("ID")->SetAsInteger(2);
    EXPECT_EQ(ErrorOf([&] { data->Post(); }), "Field 'NAME' must have a value");
    // A refused post keeps the insert open, so the missing value can be filled in and the post
    // repeated, as happens below.
    EXPECT_EQ(data->State(), dsInsert);
    // An empty text is no value either.
    data->FieldByName("NAME")->SetAsString("");
    EXPECT_EQ(ErrorOf([&] { data->Post(); }), "Field 'NAME' must have a value");
    data->FieldByName("NAME")->SetAsString("ok");
    data->Post();
    EXPECT_EQ(data->Rows().size(), 2u);
}

TEST(DataSetEditing, PostErrorHandlerDecidesRetryAbortOrFail) {
    struct TCase {
        TDataAction action;
        // Used twice: as the number of posts that are made to fail and as the number of handler
        // calls expected.
        int failures;
        const char* error;  // what Post raises
        TDataSetState stateAfter;
        size_t rows;
    };
    // With daRetry two posts fail, the handler is called twice and the third attempt stores the
    // row, giving 2 + 1 = 3. daFail passes the original error on and daAbort replaces it; both
    // stop after one call, with the insert still open and 2 rows stored.
    const TCase cases[] = {
        {daRetry, 2, "no error", dsBrowse, 3},
        {daFail, 1, "Key violation", dsInsert, 2},
        {daAbort, 1, "Operation aborted", dsInsert, 2},
    };
    for (const TCase& c : cases) {
        auto data = MakeNumbers(2);
        data->Open();
        int calls = 0;
        data->OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
            ++calls;
            EXPECT_EQ(d, data.get());
            EXPECT_EQ(e.Message(), "Key violation");
            action = c.action;
        };
        data->FailNextPosts(c.failures);
        data->Append();
        data->FieldByName("ID")->SetAsInteger(3);
        EXPECT_EQ(ErrorOf([&] { data->Post(); }), c.error) << c.action;
        EXPECT_EQ(calls, c.failures) << c.action;
        EXPECT_EQ(data->State(), c.stateAfter) << c.action;
        EXPECT_EQ(data->Rows().size(), c.rows) << c.action;
    }
}

TEST(DataSetEditing, AbortIsSilent) {
    auto data = MakeNumbers(1);
    data->Open();
    data->OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daAbort; };
    data->FailNextPosts(1);
    data->Edit();
    data->FieldByName("ID")->SetAsInteger(5);
    // The type matters here: daAbort turns the database error into EAbort, which ErrorOf's text
    // comparison alone would not show.
    EXPECT_THROW(data->Post(), EAbort);
}

TEST(DataSetEditing, ValidateCanRefuseAValue) {
    auto data = MakeNumbers(1);
    data->Open();
    TField* amount = data->FieldByName("AMOUNT");
    // Validation runs before the value is taken, so throwing here keeps the old 1.5 and OnChange
    // is not called.
    amount->OnValidate = [](TField* f) {
        if (f->AsFloat() < 0) throw EDatabaseError("Amount cannot be negative");
    };
    int changes = 0;
    amount->OnChange = [&](TField*) { ++changes; };
    data->Edit();
    EXPECT_EQ(ErrorOf([&] { amount->SetAsFloat(-1); }), "Amount cannot be negative");
    EXPECT_DOUBLE_EQ(amount->AsFloat(), 1.5);
    EXPECT_EQ(changes, 0);
    amount->SetAsFloat(2);
    EXPECT_EQ(changes, 1);
}

TEST(DataSetEditing, CancelRestoresTheRecord) {
    auto data = MakeNumbers(3);
    data->Open();
    data->Next();
    data->Edit();
    data->FieldByName("NAME")->SetAsString("temporary");
    data->Cancel();
    EXPECT_EQ(data->FieldByName("NAME")->AsString(), "Name 2");
    EXPECT_EQ(data->Stored(1, "NAME").AsString(), "Name 2");

    data->Insert();
    data->Cancel();
    // The cancelled insert returns to the record that was current before it, ID 2, and no longer
    // counts towards RecordCount.
    EXPECT_EQ(CurrentId(*data), 2);
    EXPECT_EQ(data->RecordCount(), 3);
}

TEST(DataSetEditing, NavigationPostsAModifiedEdit) {
    auto data = MakeNumbers(3);
    data->Open();
    data->Edit();
    data->FieldByName("NAME")->SetAsString("moved on");
    // Moving away from a changed record posts it first: row 0 gets the new name, and then the
    // cursor goes to ID 2.
    data->Next();
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_EQ(data->Stored(0, "NAME").AsString(), "moved on");
    EXPECT_EQ(CurrentId(*data), 2);
}

TEST(DataSetEditing, DeleteWhileInsertingCancels) {
    auto data = MakeNumbers(2);
    data->Open();
    data->Insert();
    // The new record has not been stored, so Delete only drops it, and the two existing rows stay.
    data->Delete();
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_EQ(data->Rows().size(), 2u);
}
