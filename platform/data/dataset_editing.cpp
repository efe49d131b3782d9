// Edit, insert, post, cancel, delete and refresh.
#include <algorithm>

#include "platform/data/dataset.h"
#include "platform/rtl/scope_exit.h"

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
}

// Repeats the operation until it returns or the error handler stops it. The action starts as
// daFail, so without a handler the error goes on to the caller. Any action but daFail and daAbort
// runs the whole operation again, so an operation must be able to start over after failing
// halfway.
void TDataSet::CheckOperation(void (TDataSet::*operation)(), TDataSetErrorEvent& errorEvent) {
    for (;;) {
        try {
            (this->*operation)();
            return;
        } catch (EDatabaseError& error) {
            TDataAction action = daFail;
            if (errorEvent) errorEvent(this, error, action);
            if (action == daFail) throw;
            if (action == daAbort) Abort();
        }
    }
}

void TDataSet::Edit() {
    if (FState == dsEdit || FState == dsInsert) return;
    CheckActive();
    // With no record to edit this becomes an insert, with the insert events in place of the edit
    // ones.
    if (FRecordCount == 0) {
        Insert();
        return;
    }
    CheckCanModify();
    if (BeforeEdit) BeforeEdit(this);
    CheckOperation(&TDataSet::DoInternalEdit, OnEditError);
    // The engine may have read the record again.
    if (FHasCalcFields) CalculateFields(ActiveBuffer());
    // Copied after the engine's edit and the recalculation, so the old values are those the edit
    // really starts from.
    FOldBuffer = ActiveBuffer();
    SetState(dsEdit);
    DataEvent(deRecordChange, 0);
    if (AfterEdit) AfterEdit(this);
}

void TDataSet::DoInternalEdit() {
    UpdateCursorPos();
    InternalEdit();
}

void TDataSet::BeginInsertAppend() {
    CheckBrowseMode();
    CheckCanModify();
    if (BeforeInsert) BeforeInsert(this);
    DoBeforeScroll();
}

void TDataSet::Insert() {
    BeginInsertAppend();
    if (FRecordCount == 0) {
        // An empty FInsertBefore means the end: posting and cancelling then position the engine
        // with InternalLast.
        FInsertBefore.clear();
        FActiveRecord = 0;
        FRecordCount = 1;
        ForgetBrowseRecord();
        InitRecord(Buffer(0));
        Buffer(0).BookmarkFlag = bfEOF;
    } else {
        FInsertBefore = ActiveBuffer().Bookmark;
        const Integer position = FActiveRecord;
        // The rotations below index FBuffers directly, so the window's first record must be in
        // element 0.
        StraightenBuffers();
        // With records A B C, a spare buffer X and position 1, the rotation gives A X B C. X takes
        // the new record, and FActiveRecord already points at it.
        if (FRecordCount < FBufferCount) {
            std::rotate(FBuffers.begin() + position, FBuffers.begin() + FRecordCount,
                        FBuffers.begin() + FRecordCount + 1);
            ++FRecordCount;
            if (FCurrentRecord >= position) ++FCurrentRecord;
        } else if (position < FBufferCount - 1) {
            // The last record leaves the window; the one the new record goes before stays.
            std::rotate(FBuffers.begin() + position, FBuffers.end() - 1, FBuffers.end());
            // The cursor's index moves along with its record; if that was the last one, which has
            // just left, it becomes -1.
            if (FCurrentRecord >= position)
                FCurrentRecord = FCurrentRecord + 1 < FBufferCount ? FCurrentRecord + 1 : -1;
        } else if (position > 0) {
            // The new record goes before the last one: the first record leaves.
            std::rotate(FBuffers.begin(), FBuffers.begin() + 1, FBuffers.begin() + position);
            // With A B C D and position 3 the buffers become B C A D: A's buffer, now at index 2,
            // takes the new record and D stays behind it.
            --FActiveRecord;
            FCurrentRecord = FCurrentRecord == position ? position : FCurrentRecord > 0 ? FCurrentRecord - 1 : -1;
        } else {
            // A one-record window holds only the new record.
            FCurrentRecord = -1;
        }
        ForgetBrowseRecord();
        InitRecord(ActiveBuffer());
    }
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::Append() {
    BeginInsertAppend();
    FInsertBefore.clear();
    ClearBuffers();
    InternalLast();
    // Stopping one short keeps a buffer free for the new record: a window of 5 loads at most 4
    // records, and the new one follows them.
    while (FRecordCount < FBufferCount - 1 && GetPriorRecord()) {}
    InitRecord(Buffer(FRecordCount));
    Buffer(FRecordCount).BookmarkFlag = bfEOF;
    FActiveRecord = FRecordCount;
    ++FRecordCount;
    ForgetBrowseRecord();
    FBOF = FEOF = false;
    InternalInsert();
    EndInsertAppend();
}

void TDataSet::EndInsertAppend() {
    SetState(dsInsert);
    {
        // If OnNewRecord throws, the insert is taken back and the window rebuilt in browse state.
        TScopeFail undo([&] {
            RemoveInsertedRecord();
            SetState(dsBrowse);
            Resync({});
        });
        if (OnNewRecord) OnNewRecord(this);
    }
    // Values set in OnNewRecord don't count as changes, so CheckBrowseMode cancels an insert that
    // was not touched afterwards instead of posting it.
    FModified = false;
    DataEvent(deDataSetChange, 0);
    if (AfterInsert) AfterInsert(this);
    DoAfterScroll();
}

void TDataSet::RemoveInsertedRecord() {
    // The window keeps the new record until the Resync that follows rebuilds it
    // around the record it was going before.
    if (FInsertBefore.empty() || !InternalBookmarkValid(FInsertBefore)) InternalLast();
    else InternalGotoBookmark(FInsertBefore);
    FInsertBefore.clear();
    CursorPosChanged();
}

void TDataSet::CheckRequiredFields() {
    for (TField* field : FFields) {
        // Calculated and lookup fields are not checked, and an auto-increment field may still be
        // null here.
        if (field->FFieldKind != fkData || !field->Required() || field->DataType() == ftAutoInc) continue;
        if (field->IsNull()) {
            field->FocusControl();
            DatabaseErrorFmt(SFieldRequired, {field->DisplayName()});
        }
    }
}

void TDataSet::DoInternalPost() {
    // Checked inside the operation, so a retry chosen in OnPostError checks the fields again.
    CheckRequiredFields();
    if (FState == dsInsert) {
        // The record the new one was going before may be gone by now; the new record then goes to
        // the end.
        if (FInsertBefore.empty() || !InternalBookmarkValid(FInsertBefore)) InternalLast();
        else InternalGotoBookmark(FInsertBefore);
    } else {
        UpdateCursorPos();
    }
    CursorPosChanged();
    InternalPost();
}

void TDataSet::Post() {
    UpdateRecord();
    if (FState != dsEdit && FState != dsInsert) return;
    DataEvent(deCheckBrowseMode, 0);
    if (BeforePost) BeforePost(this);
    CheckOperation(&TDataSet::DoInternalPost, OnPostError);
    // Reached only when the post succeeded. A failed one leaves by exception with the state and
    // FInsertBefore unchanged, so it can be posted again or cancelled.
    FInsertBefore.clear();
    SetState(dsBrowse);
    Resync({});
    if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel() {
    if (FState != dsEdit && FState != dsInsert) return;
    DataEvent(deCheckBrowseMode, 0);
    if (BeforeCancel) BeforeCancel(this);
    const bool inserting = FState == dsInsert;
    InternalCancel();
    // Either way the engine's cursor must be placed before Resync, which reads from where it
    // stands.
    if (inserting) RemoveInsertedRecord();
    else UpdateCursorPos();
    SetState(dsBrowse);
    Resync({});
    if (AfterCancel) AfterCancel(this);
}

void TDataSet::DoInternalDelete() {
    UpdateCursorPos();
    InternalDelete();
    CursorPosChanged();
}

void TDataSet::Delete() {
    CheckActive();
    // A record still being inserted is not stored yet, so deleting it is a cancel, without the
    // delete events.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FRecordCount == 0) DatabaseError(SDataSetEmpty, this);
    CheckCanModify();
    DataEvent(deCheckBrowseMode, 0);
    if (BeforeDelete) BeforeDelete(this);
    DoBeforeScroll();
    CheckOperation(&TDataSet::DoInternalDelete, OnDeleteError);
    SetState(dsBrowse);
    // Tries the record at the cursor, then the next, then the prior one; when all three fail the
    // window is emptied.
    Resync({});
    if (AfterDelete) AfterDelete(this);
    DoAfterScroll();
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    if (BeforeRefresh) BeforeRefresh(this);
    // Must come before UpdateCursorPos, since it may choose another active record.
    StandOnStoredRecord();
    UpdateCursorPos();
    InternalRefresh();
    CursorPosChanged();
    Resync({});
    if (AfterRefresh) AfterRefresh(this);
}

void TDataSet::StandOnStoredRecord() {
    if (FRecordCount == 0 || Buffer(FActiveRecord).BookmarkFlag != bfCurrent) return;
    const auto stored = [this](Integer index) {
        return index >= 0 && index < FRecordCount && Buffer(index).BookmarkFlag == bfCurrent &&
               InternalBookmarkValid(Buffer(index).Bookmark);
    };
    if (stored(FActiveRecord)) return;
    // Looks outward for the nearest record still stored, the later one first: from index 3 it
    // tries 4, 2, 5, 1 and so on. Indexes outside the window are refused by the lambda.
    for (Integer distance = 1; distance < FRecordCount; ++distance)
        for (const Integer index : {FActiveRecord + distance, FActiveRecord - distance})
            if (stored(index)) {
                FActiveRecord = index;
                ForgetBrowseRecord();
                return;
            }
    // Nothing shown is left to stand on: the engine reads from its first record.
    ClearBuffers();
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode, 0);
    switch (FState) {
        case dsEdit:
        case dsInsert:
            // Comes before the FModified test because handling deUpdateRecord may still change the
            // record.
            UpdateRecord();
            if (FModified) Post();
            else Cancel();
            break;
        case dsSetKey: Post(); break;
        default: break;
    }
}

void TDataSet::UpdateRecord() {
    if (FState != dsEdit && FState != dsInsert && FState != dsSetKey) DatabaseError(SNotEditing, this);
    DataEvent(deUpdateRecord, 0);
}
