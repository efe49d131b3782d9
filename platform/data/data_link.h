#pragma once
// TDataLink: a control's (or any object's) connection to a data source. It
// turns the dataset's events into the notification virtuals below and keeps
// its own window onto the dataset's record buffers: BufferCount records,
// ActiveRecord the current one within them. The window slides with the active
// record as little as it must, and DataSetScrolled says by how many records.
//
// TFieldDataLink: a link bound to one field, for single-field controls.
#include <cstdint>

#include "platform/classes/component.h"
#include "platform/classes/persistent.h"
#include "platform/data/dataset.h"
#include "platform/rtl/events.h"

class TBasicAction;
class TDataSource;

class TDataLink : public TPersistent {
    QZ_OBJECT(TDataLink, TPersistent)
public:
    TDataLink();
    // Leaves its data source.
    ~TDataLink() override;

    // A data source with an open dataset.
    bool Active() const { return FActive; }
    // The position of the dataset's active record in this link's window
    // (0 to RecordCount - 1). Setting it makes another buffered record the
    // dataset's active one, for reading its fields; it is not a move.
    Integer ActiveRecord() const;
    void SetActiveRecord(Integer value);
    // Records this link wants to see at once (at least 1). The dataset keeps
    // as many buffers as its links want at most.
    Integer BufferCount() const { return FBufferCount; }
    void SetBufferCount(Integer value);
    // Records in the window: at most BufferCount, fewer near a small dataset.
    Integer RecordCount() const;
    TDataSet* DataSet() const;
    TDataSource* DataSource() const { return FDataSource; }
    // Raises EDatabaseError "Operation not allowed in a DBCtrlGrid" while
    // the data source is fixed.
    void SetDataSource(TDataSource* value);
    // Set by a container that binds the link itself; the control may not
    // change the data source then.
    bool DataSourceFixed() const { return FDataSourceFixed; }
    void SetDataSourceFixed(bool value) { FDataSourceFixed = value; }
    // The dataset is in edit or insert state and this link is not read-only.
    bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // Links of visible controls hear of changes before the other links.
    bool VisualControl() const { return FVisualControl; }
    void SetVisualControl(bool value) { FVisualControl = value; }

    // Asks the data source to start an edit (AutoEdit); answers Editing.
    bool Edit();
    // Lets the link write what its control holds into the fields
    // (UpdateData), without hearing its own changes back.
    void UpdateRecord();

    // An action aimed at the link's control acts on the link's data source
    // (a data-set action: next record, post...); false when it does not
    // handle that source or there is none.
    bool ExecuteAction(TBasicAction* action);
    bool UpdateAction(TBasicAction* action);

    // One event of the dataset, as the data source passes it on:
    //   deFieldChange, deRecordChange   info = TField* (nullptr: the whole record)
    //   deDataSetScroll                 info = buffers the dataset dropped from
    //                                   the front of its window (records moved up)
    //   deFocusControl                  info = TField**
    //   the others                      info = 0
    void DataEvent(TDataEvent event, intptr_t info);

protected:
    // The notifications, in this order of slots. The defaults chain as
    // DataSetScrolled and LayoutChanged -> DataSetChanged -> RecordChanged(nullptr).
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    // `distance`: how many records the window moved (positive: towards the end).
    virtual void DataSetScrolled(Integer distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* field) {}
    virtual void EditingChanged() {}
    // A field asks to be focused; a link that focuses it clears *field.
    virtual void FocusControl(TField** field) {}
    virtual void CheckBrowseMode() {}
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    friend class TDataSet;

    // Joins `value` (or leaves its source), whether or not the source is fixed.
    void Attach(TDataSource* value);
    void UpdateState();
    void UpdateEditing();
    // Slides the window so that it holds the active record, after the
    // dataset dropped `dropped` buffers from its front; answers the distance.
    Integer SlideWindow(Integer dropped);

    TDataSource* FDataSource = nullptr;
    Integer FFirstRecord = 0;
    Integer FBufferCount = 1;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
    bool FDataSourceFixed = false;
    bool FVisualControl = false;
};

// Focusing a control is the window layer's business: it registers how.
// The function answers whether the control took the focus.
using TFocusControlProc = bool (*)(TComponent* control);
void SetFocusControlProc(TFocusControlProc proc);

class TFieldDataLink : public TDataLink {
    QZ_OBJECT(TFieldDataLink, TDataLink)
public:
    TFieldDataLink() = default;

    // The field of FieldName in the active dataset; nullptr otherwise.
    TField* Field() const { return FField; }
    const String& FieldName() const { return FFieldName; }
    // Raises EDatabaseError "<control>: Field '%s' not found" when the
    // active dataset has no such field.
    void SetFieldName(const String& value);
    // The control the link serves (names it in errors, focused by FocusControl).
    TComponent* Control() const { return FControl; }
    void SetControl(TComponent* value) { FControl = value; }

    // The link's dataset is editing and its field can be modified (hides
    // TDataLink::Editing, which does not look at the field).
    bool Editing() const { return FEditing; }
    // The link is not read-only and its field can be modified.
    bool CanModify() const;
    // Edit of the data link when the field can be modified; answers Editing.
    bool Edit();
    // Marks the control's value as changed, so the next UpdateRecord asks
    // OnUpdateData for it.
    void Modified() { FModified = true; }
    // Reloads the control from the field (OnDataChange) and drops the mark.
    void Reset() { RecordChanged(nullptr); }

    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;
    TNotifyEvent OnActiveChange;

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void FocusControl(TField** field) override;
    void UpdateData() override;

private:
    void UpdateField();
    void SetField(TField* value);
    void SetEditing(bool value);

    TField* FField = nullptr;
    String FFieldName;
    TComponent* FControl = nullptr;
    bool FEditing = false;
    bool FModified = false;
};
