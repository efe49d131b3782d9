#pragma once
// TQzDbButtonActions: what the data-aware bit button and speed button share.
// The button runs one data-set action on its target (its own data source,
// or while it posts or cancels, the last listed data source under edit),
// enables itself from that data set's state, and a posting or cancelling
// button swaps to an inactive look while nothing is edited, behaving then
// as the plain button underneath.
#include <memory>

#include "lib/data_aware/db_button_types.h"
#include "lib/data_aware/list_data_sources.h"

class TComponent;
class TControl;
class TDataSource;
class TQzMemoryImage;
class TQzMemoryLabel;
enum TQzButtonsType : int;

class TQzDbButtonActions : public TQzDbButtonListOwner {
public:
    ~TQzDbButtonActions() override;

    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* value);
    TQzButtonListDataSources* DataSources() const { return FDataSources.get(); }
    void SetDataSources(TQzButtonListDataSources* value);
    TQzDbAction DbAction() const { return FDbAction; }
    bool CancelAllDSources() const { return FCancelAllDSources; }
    void SetCancelAllDSources(bool value) { FCancelAllDSources = value; }
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool value);
    bool ConfirmCancel() const { return FConfirmCancel; }
    void SetConfirmCancel(bool value);
    TQzMemoryLabel* InaCaptionId() const { return FInaCaptionId.get(); }
    void SetInaCaptionId(TQzMemoryLabel* value);
    const TQzMultiLine& InaCaption() const { return FInaCaption; }
    void SetInaCaption(const TQzMultiLine& value);
    TQzMemoryImage* InaImage() const { return FInaImage.get(); }
    void SetInaImage(TQzMemoryImage* value);
    TQzInactiveState InaState() const { return FInaState; }
    void SetInaState(TQzInactiveState value);
    TQzDisableReasons DisableReasons() const { return FDisableReasons; }
    void SetDisableReasons(TQzDisableReasons value);

    // The link every state test and action uses.
    TDataLink* GetTargetLink() const { return FDataSources->GetEditingLink(); }
    // Enabled and the look, from the target's state.
    void UpdateDataState() override;

    bool ActsOnList() const override { return FDbAction == dbaPost || FDbAction == dbaCancel; }
    TDataLink* OwnDataLink() const override { return FDataLink.get(); }

    TQzNotifyDisableReasons OnDisableReasons;

protected:
    enum TLookState { lksNone, lksActive, lksInactive };

    explicit TQzDbButtonActions(TComponent* button);

    // The face of the button these actions drive.
    virtual TControl& ButtonControl() = 0;
    virtual TQzMemoryLabel* FaceCaptionId() const = 0;
    virtual TQzMemoryImage* FaceImage() const = 0;
    virtual void SetFaceCaption(const String& value) = 0;
    virtual void SetFaceVisible(bool value) = 0;
    virtual void SetFaceEnabled(bool value) = 0;
    virtual bool FaceUpdating() const = 0;
    virtual void BeginFaceUpdate() = 0;
    virtual void EndFaceUpdate() = 0;
    virtual Byte FaceFormRole() const = 0;
    // The companion's StateButtons, which picks the look of a form role.
    TQzButtonsType FaceButtonsState();
    // The plain button's click: its form checks, modal result and OnClick.
    virtual void InheritedClick() = 0;
    // What the button checks on its form before it posts.
    virtual void RunPostChecks() {}

    // The post caption and picture by default; run once the face stands.
    void InitFace();
    // The form is being read, or the button goes.
    bool Settling() const;
    void StoreDbAction(TQzDbAction value) { FDbAction = value; }
    virtual void ApplyActionLook(TQzDbAction action);
    // The looks of the OK or Cancel button of a form, from the application's settings.
    void ApplyRoleLook();
    // The data-set part of a click.
    void RunClick();
    void DataSourceRemoved(TComponent* component);

private:
    bool PassesDisableReasons(TDataLink* link);
    void SetLookState(TLookState value);
    void ApplyInactiveState();
    void RestoreSavedLook();
    String CancelQuestion(TDataLink* link) const;
    void CancelAllDataSources();

    std::unique_ptr<TQzDbButtonDataLink> FDataLink;
    std::unique_ptr<TQzButtonListDataSources> FDataSources;
    TQzDbAction FDbAction = dbaPost;
    bool FCancelAllDSources = true;
    bool FConfirmDelete = true;
    bool FConfirmCancel = true;
    std::unique_ptr<TQzMemoryLabel> FInaCaptionId;
    TQzMultiLine FInaCaption;
    std::unique_ptr<TQzMemoryImage> FInaImage;
    TQzInactiveState FInaState = InactiveState::istDisabled;
    TQzDisableReasons FDisableReasons;
    // Set while the button goes: its face no longer answers.
    bool FGone = false;
    TLookState FLookState = lksNone;
    String FSavedCaption;
    std::unique_ptr<TQzMemoryLabel> FSavedCaptionId;
    std::unique_ptr<TQzMemoryImage> FSavedImage;
};

// The data-aware actions of a control; nil for any other control.
TQzDbButtonActions* AsDbButton(TControl* control);
// Gives form companions their list of data sources, and tells them what a
// data-aware Cancel button acts on.
void InstallDataSourceListPartners();
