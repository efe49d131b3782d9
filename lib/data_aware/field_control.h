#pragma once
// TQzFieldControl: what every control bound to one field of a data set holds
// the same way: its own field data link (the control named in its errors),
// the DataSource and DataField properties, the answer to CM_GETDATALINK, the
// data-set actions aimed at it, and letting go of a data source that goes.
#include <memory>

#include "lib/data_aware/field_binding.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/rtl/exceptions.h"
#include "platform/windows/messages.h"

template <class TBase, class TLink = TFieldDataLink>
class TQzFieldControl : public TBase {
public:
    explicit TQzFieldControl(TComponent* owner) : TBase(owner), FDataLink(std::make_unique<TLink>()) {
        FDataLink->SetControl(this);
    }
    ~TQzFieldControl() override { FDataLink->SetControl(nullptr); }

    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value) {
        FDataLink->SetDataSource(value);
        if (value) value->FreeNotification(this);
    }
    const String& DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const String& value) {
        FDataLink->SetFieldName(value);
        if (!this->ComponentState().Contains(csLoading)) FieldAssigned();
    }
    TLink* DataLink() const { return FDataLink.get(); }
    TField* Field() const { return FDataLink->Field(); }

    bool ExecuteAction(TBasicAction* action) override {
        return TBase::ExecuteAction(action) || FDataLink->ExecuteAction(action);
    }
    bool UpdateAction(TBasicAction* action) override {
        return TBase::UpdateAction(action) || FDataLink->UpdateAction(action);
    }

protected:
    // DataField was assigned outside loading: the control configures itself.
    virtual void FieldAssigned() {}

    void Notification(TComponent* component, TOperation operation) override {
        TBase::Notification(component, operation);
        if (operation == opRemove && FDataLink && component == DataSource()) SetDataSource(nullptr);
    }
    void WndProc(TMessage& message) override {
        if (message.Msg == CM_GETDATALINK) {
            message.Result = reinterpret_cast<LRESULT>(FDataLink.get());
            return;
        }
        TBase::WndProc(message);
    }

private:
    std::unique_ptr<TLink> FDataLink;
};

// A bound control that edits its field: it may change it only while the field
// may be edited, an edit starts the data set's edit first (and is refused
// silently otherwise, so that no path of the control writes the field), and
// a required value is checked only while a record is edited or inserted.
template <class TBase, class TLink = TFieldDataLink>
class TQzFieldEditor : public TQzFieldControl<TBase, TLink> {
public:
    using TQzFieldControl<TBase, TLink>::TQzFieldControl;

    bool CanModify() override { return TBase::CanModify() && CanEditField(*this->DataLink(), *this); }
    void StartEdit() override {
        if (!CanModify()) Abort();
        this->DataLink()->Edit();
        TBase::StartEdit();
        this->DataLink()->Modified();
    }
    void CheckRequired() override {
        if (DataSetEditing(*this->DataLink())) TBase::CheckRequired();
    }
};

// The published properties every bound control adds to its base's.
template <class TBuilder>
void PublishFieldControlProperties(TBuilder& builder) {
    using T = typename TBuilder::T;
    builder.prop("DataSource", &T::DataSource, &T::SetDataSource);
    builder.prop("DataField", &T::DataField, &T::SetDataField).def("");
}
