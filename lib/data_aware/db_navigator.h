#pragma once
// TQzDbNavigator: the record navigator bound to a data source. Its buttons
// move through, edit, post, cancel and refresh the data set; each one is
// enabled from the data set's state, and the state label names that state.
#include <memory>

#include "lib/data_aware/db_navigator_base.h"
#include "platform/data/data_link.h"

class TDataSource;
class TQzDbNavigator;

// Lays the navigator out again whenever its data set changes state or moves.
class TQzDbNavigatorDataLink : public TDataLink {
    QZ_OBJECT(TQzDbNavigatorDataLink, TDataLink)
public:
    explicit TQzDbNavigatorDataLink(TQzDbNavigator* navigator);

protected:
    void ActiveChanged() override { Refresh(); }
    void DataSetChanged() override { Refresh(); }
    void EditingChanged() override { Refresh(); }

private:
    void Refresh();

    TQzDbNavigator* FNavigator;
};

class TQzDbNavigator : public TQzNavigatorBase {
    QZ_OBJECT(TQzDbNavigator, TQzNavigatorBase)
public:
    explicit TQzDbNavigator(TComponent* owner);
    ~TQzDbNavigator() override;

    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value);

    bool ExecuteAction(TBasicAction* action) override;
    bool UpdateAction(TBasicAction* action) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void UpdateElement(int index, TControl* element) override;
    void ButtonClick(TQzDbNavigatorButton button) override;

private:
    String StateText() const;
    bool ElementEnabled(TQzDbNavigatorButton button);
    // Asks message `messageId` of the "System" package; true on OK.
    static bool Confirmed(Integer messageId);

    // Made before the bar builds its elements, which already read it.
    std::unique_ptr<TQzDbNavigatorDataLink> FDataLink;
};
