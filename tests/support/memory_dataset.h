#pragma once
// A dataset over rows held in memory, for the tests of the engine-independent
// half of data access. Rows keep an id for life; bookmarks are the ids.
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/field_defs.h"

class TMemoryDataSet : public TDataSet {
    QZ_OBJECT(TMemoryDataSet, TDataSet)
public:
    explicit TMemoryDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}
    ~TMemoryDataSet() override { Close(); }

    struct TColumn {
        String Name;
        TFieldType Type;
        Integer Size = 0;
        bool Required = false;
    };
    struct TRow {
        Int64 Id;
        std::vector<Variant> Values;
    };

    void AddColumn(const String& name, TFieldType type, Integer size = 0, bool required = false) {
        FColumns.push_back({name, type, size, required});
    }
    void AddRow(std::vector<Variant> values) { FRows.push_back({++FLastId, std::move(values)}); }
    const std::vector<TRow>& Rows() const { return FRows; }
    // A value as stored, by row position and column name.
    Variant Stored(size_t row, const String& column) const;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    // Without sequencing the engine cannot tell record counts and numbers.
    void SetSequenced(bool value) { FSequenced = value; }
    // The next `count` posts fail with EDatabaseError "Key violation".
    void FailNextPosts(int count) { FFailPosts = count; }
    int InitFieldDefsCalls() const { return FInitFieldDefsCalls; }

protected:
    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalClose() override { FOpen = false; }
    bool IsCursorOpen() const override { return FOpen; }
    void InternalFirst() override { FCursor = -1; }
    void InternalLast() override { FCursor = static_cast<Integer>(FRows.size()); }
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalGotoBookmark(const TBookmarkStr& bookmark) override;
    Integer InternalCompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const override;
    bool InternalBookmarkValid(const TBookmarkStr& bookmark) const override { return PositionOf(bookmark) >= 0; }
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override {}
    Integer GetRecordCount() const override { return FSequenced ? static_cast<Integer>(FRows.size()) : -1; }
    Integer GetRecNo() const override;
    bool InternalGotoRecNo(Integer value) override;
    bool GetIsSequenced() const override { return FSequenced; }
    bool GetCanModify() const override { return !FReadOnly; }

private:
    Integer PositionOf(const TBookmarkStr& bookmark) const;

    std::vector<TColumn> FColumns;
    std::vector<TRow> FRows;
    Int64 FLastId = 0;
    Integer FCursor = -1;
    bool FOpen = false;
    bool FReadOnly = false;
    bool FSequenced = true;
    int FFailPosts = 0;
    int FInitFieldDefsCalls = 0;
};
