// The record-buffer window and moving through it.
#include <algorithm>

#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/dataset_state.h"

// A run of fetches in one direction, for as long as it lives: between one
// fetch of it and the next nothing else runs but calculated fields and a
// filter in memory, so that without them each fetch after its first follows
// the last (FetchFollows). Neither can come or go within a run: only the
// code of their handlers could change them.
class TDataSet::TFetchRun {
public:
    explicit TFetchRun(TDataSet& dataSet) : FDataSet(dataSet), FOuterRun(dataSet.FFetchRun) {
        dataSet.FFetchRun = !dataSet.FHasCalcFields && !dataSet.FilterInMemory();
        dataSet.FRunFetched = false;
    }
    ~TFetchRun() {
        FDataSet.FFetchRun = FOuterRun;
        FDataSet.FRunFetched = false;
        FDataSet.FFetchFollows = false;
    }
    TFetchRun(const TFetchRun&) = delete;
    TFetchRun& operator=(const TFetchRun&) = delete;

private:
    TDataSet& FDataSet;
    bool FOuterRun;
};

// ---- buffers ----

void TDataSet::ClearBuffers() {
    FRecordCount = 0;
    FActiveRecord = 0;
    FCurrentRecord = -1;
    ForgetBrowseRecord();
}

void TDataSet::StraightenBuffers() {
    std::rotate(FBuffers.begin(), FBuffers.begin() + static_cast<std::ptrdiff_t>(FFirstSlot), FBuffers.end());
    FFirstSlot = 0;
    ForgetBrowseRecord();
}

void TDataSet::ResizeBuffers(Integer count) {
    StraightenBuffers();
    const size_t wanted = static_cast<size_t>(count);
    while (FBuffers.size() > wanted) {
        const TRecordBuffer* leaving = FBuffers.back();
        FBuffers.pop_back();
        std::erase_if(FBufferStore, [&](const std::unique_ptr<TRecordBuffer>& b) { return b.get() == leaving; });
    }
    while (FBuffers.size() < wanted) {
        FBufferStore.push_back(std::make_unique<TRecordBuffer>());
        FBuffers.push_back(FBufferStore.back().get());
    }
    ForgetBrowseRecord();
}

void TDataSet::UpdateBufferCount() {
    Integer wanted = 1;
    for (const TDataSource* source : FDataSources)
        for (const TDataLink* link : source->DataLinks()) wanted = std::max(wanted, link->BufferCount());
    if (Active()) SetBufferCount(wanted);
    else FBufferCount = wanted;
}

void TDataSet::SetBufferCount(Integer value) {
    if (value == FBufferCount) return;
    Integer addedAtFront = 0;
    if (value > FBufferCount) {
        ResizeBuffers(value);
        FBufferCount = value;
        // Only a browsing window fills up: an edited or inserted record stays put.
        if (FState == dsBrowse && FRecordCount > 0) {
            GetNextRecords();
            const Integer before = FActiveRecord;
            GetPriorRecords();
            addedAtFront = FActiveRecord - before;
        }
    } else {
        // The active record stays in the window: records before it go first.
        const Integer dropped = std::max(0, FActiveRecord - value + 1);
        if (dropped > 0) {
            StraightenBuffers();
            std::rotate(FBuffers.begin(), FBuffers.begin() + dropped, FBuffers.begin() + FRecordCount);
            FRecordCount -= dropped;
            FActiveRecord -= dropped;
            FCurrentRecord = FCurrentRecord >= dropped ? FCurrentRecord - dropped : -1;
            ForgetBrowseRecord();
            addedAtFront = -dropped;
        }
        FRecordCount = std::min(FRecordCount, value);
        if (FCurrentRecord >= value) FCurrentRecord = -1;
        ResizeBuffers(value);
        FBufferCount = value;
    }
    if (addedAtFront != 0)
        for (TDataSource* source : FDataSources)
            for (TDataLink* link : source->DataLinks()) link->FFirstRecord += addedAtFront;
}

void TDataSet::SetCurrentRecord(Integer index) {
    if (FCurrentRecord == index) return;
    InternalSetToRecord(Buffer(index));
    FCurrentRecord = index;
}

void TDataSet::UpdateCursorPos() {
    if (FRecordCount > 0 && Buffer(FActiveRecord).BookmarkFlag == bfCurrent) SetCurrentRecord(FActiveRecord);
}

void TDataSet::InitRecord(TRecordBuffer& buffer) {
    buffer.Values.resize(static_cast<size_t>(FSlotCount));
    buffer.Bookmark.clear();
    buffer.BookmarkFlag = bfInserted;
    InternalInitRecord(buffer);
}

void TDataSet::InternalInitRecord(TRecordBuffer& buffer) {
    for (Variant& value : buffer.Values) value.SetOrdinal(varNull, 0);
}

TGetResult TDataSet::FetchRecord(TRecordBuffer& buffer, TGetMode mode) {
    for (;;) {
        buffer.Values.resize(FSlotCount);
        // The run left out calculated fields and filters when it began.
        FFetchFollows = FRunFetched;
        FRunFetched = FFetchRun;
        const TGetResult result = GetRecord(buffer, mode, true);
        FFetchFollows = false;
        if (result != grOK) return result;
        buffer.BookmarkFlag = bfCurrent;
        if (FHasCalcFields) CalculateFields(buffer);
        if (!FilterInMemory() || FilterAccepts(buffer)) return grOK;
        if (mode == gmCurrent) return grError;
    }
}

bool TDataSet::GetNextRecord() {
    if (FRecordCount > 0) {
        if (Buffer(FRecordCount - 1).BookmarkFlag != bfCurrent) return false;
        SetCurrentRecord(FRecordCount - 1);
    }
    if (FetchRecord(*FFetchBuffer, gmNext) != grOK) {
        FCurrentRecord = -1;
        return false;
    }
    if (FRecordCount == FBufferCount) {
        // The first buffer leaves the window and takes the next fetch.
        std::swap(Slot(0), FFetchBuffer);
        FFirstSlot = FFirstSlot + 1 < FBuffers.size() ? FFirstSlot + 1 : 0;
        FActiveRecord = std::max(0, FActiveRecord - 1);
    } else {
        std::swap(Slot(FRecordCount), FFetchBuffer);
        ++FRecordCount;
    }
    ForgetBrowseRecord();
    FCurrentRecord = FRecordCount - 1;
    return true;
}

bool TDataSet::GetPriorRecord() {
    if (FRecordCount > 0) {
        if (Buffer(0).BookmarkFlag != bfCurrent) return false;
        SetCurrentRecord(0);
    }
    if (FetchRecord(*FFetchBuffer, gmPrior) != grOK) {
        FCurrentRecord = -1;
        return false;
    }
    if (FRecordCount < FBufferCount) ++FRecordCount;
    // The last buffer of the ring (a spare one while the window is not full)
    // comes to the front and takes the next fetch.
    FFirstSlot = FFirstSlot > 0 ? FFirstSlot - 1 : FBuffers.size() - 1;
    std::swap(Slot(0), FFetchBuffer);
    if (FRecordCount > 1) FActiveRecord = std::min(FActiveRecord + 1, FRecordCount - 1);
    ForgetBrowseRecord();
    FCurrentRecord = 0;
    return true;
}

Integer TDataSet::GetNextRecords() {
    const TFetchRun run(*this);
    Integer count = 0;
    while (FRecordCount < FBufferCount && GetNextRecord()) ++count;
    return count;
}

Integer TDataSet::GetPriorRecords() {
    const TFetchRun run(*this);
    Integer count = 0;
    while (FRecordCount < FBufferCount && GetPriorRecord()) ++count;
    return count;
}

void TDataSet::Resync(TResyncMode mode) {
    TRecordBuffer& current = *FFetchBuffer;
    if (mode.Contains(rmExact)) {
        CursorPosChanged();
        if (FetchRecord(current, gmCurrent) != grOK) DatabaseError(SRecordNotFound, this);
    } else if (FetchRecord(current, gmCurrent) != grOK && FetchRecord(current, gmNext) != grOK &&
               FetchRecord(current, gmPrior) != grOK) {
        ClearBuffers();
        FBOF = FEOF = true;
        DataEvent(deDataSetChange, 0);
        return;
    }
    const Integer target = mode.Contains(rmCenter) ? (FBufferCount - 1) / 2 : std::min(FActiveRecord, FBufferCount - 1);
    ClearBuffers();
    std::swap(Slot(0), FFetchBuffer);
    FRecordCount = 1;
    FCurrentRecord = 0;
    ForgetBrowseRecord();
    while (FActiveRecord < target && GetPriorRecord()) {}
    GetNextRecords();
    // Near the end the window fills up with the records before it.
    GetPriorRecords();
    FBOF = FEOF = false;
    DataEvent(deDataSetChange, 0);
}

// ---- moving ----

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    InternalFirst();
    GetNextRecords();
    FBOF = true;
    FEOF = FRecordCount == 0;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    InternalLast();
    GetPriorRecords();
    FActiveRecord = std::max(0, FRecordCount - 1);
    ForgetBrowseRecord();
    FEOF = true;
    FBOF = FRecordCount == 0;
    DataEvent(deDataSetChange, 0);
    DoAfterScroll();
}

Integer TDataSet::MoveBy(Integer distance) {
    CheckBrowseMode();
    if (distance == 0) return 0;
    FBOF = FEOF = false;
    if (FRecordCount == 0) {
        FBOF = FEOF = true;
        return 0;
    }
    DoBeforeScroll();
    Integer moved = 0;
    // Buffers that left the front of the window (negative: came in at the front).
    Integer dropped = 0;
    {
        // The events come after the run.
        const TFetchRun run(*this);
        while (distance > 0) {
            if (FActiveRecord < FRecordCount - 1) {
                ++FActiveRecord;
            } else {
                const bool full = FRecordCount == FBufferCount;
                if (!GetNextRecord()) {
                    FEOF = true;
                    break;
                }
                if (full) ++dropped;
                FActiveRecord = FRecordCount - 1;
            }
            ForgetBrowseRecord();
            --distance;
            ++moved;
        }
        while (distance < 0) {
            if (FActiveRecord > 0) {
                --FActiveRecord;
            } else {
                if (!GetPriorRecord()) {
                    FBOF = true;
                    break;
                }
                --dropped;
                FActiveRecord = 0;
            }
            ForgetBrowseRecord();
            ++distance;
            --moved;
        }
    }
    DataEvent(deDataSetScroll, dropped);
    DoAfterScroll();
    return moved;
}

bool TDataSet::IsEmpty() const { return Active() && FRecordCount == 0; }

// ---- counting ----

Integer TDataSet::CountAcceptedRecords(const TBookmarkStr* upTo) {
    // Walks the cursor with a scratch buffer; it is put back before the next fetch.
    TRecordBuffer scratch;
    CursorPosChanged();
    InternalFirst();
    Integer count = 0;
    while (FetchRecord(scratch, gmNext) == grOK) {
        ++count;
        if (upTo && InternalCompareBookmarks(scratch.Bookmark, *upTo) == 0) return count;
    }
    return upTo ? -1 : count;
}

Integer TDataSet::RecordCount() const {
    CheckActive();
    if (!FilterInMemory()) {
        const Integer count = GetRecordCount();
        if (count >= 0) return count;
    }
    // Counting moves the cursor, which the window does not see.
    return const_cast<TDataSet*>(this)->CountAcceptedRecords(nullptr);
}

Integer TDataSet::RecordCountEstimate() const {
    CheckActive();
    if (!FilterInMemory()) {
        const Integer count = GetRecordCountEstimate();
        if (count >= 0) return count;
    }
    return RecordCount();
}

Integer TDataSet::RecNo() const {
    if (!Active() || FRecordCount == 0 || FState == dsInsert) return -1;
    if (!FilterInMemory()) {
        const Integer number = GetRecNo();
        if (number >= 0) return number;
    }
    const TBookmarkStr bookmark = ActiveBuffer().Bookmark;
    return const_cast<TDataSet*>(this)->CountAcceptedRecords(&bookmark);
}

bool TDataSet::IsSequenced() const { return !FilterInMemory() && GetIsSequenced(); }

void TDataSet::SetRecNo(Integer value) {
    CheckBrowseMode();
    if (value < 1) value = 1;
    if (ActiveIsRecNo(value)) return;
    DoBeforeScroll();
    if (FilterInMemory() || !InternalGotoRecNo(value)) WalkToRecNo(value);
    CursorPosChanged();
    Resync({rmCenter});
    DoAfterScroll();
}

void TDataSet::WalkToRecNo(Integer value) {
    // Past the last record the cursor ends after it, and the window shows the last.
    TRecordBuffer scratch;
    CursorPosChanged();
    InternalFirst();
    for (Integer i = 0; i < value && FetchRecord(scratch, gmNext) == grOK; ++i) {}
}
