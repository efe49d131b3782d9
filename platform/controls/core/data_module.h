#pragma once
// TDataModule: a container of non-visual components (tables, queries, data
// sources, timers) designed like a form and read from its text form file
// (RegisterFormText), owned by whoever makes it and freed with it.
#include "platform/classes/component.h"
#include "platform/rtl/events.h"

class TDataModule : public TComponent {
    QZ_OBJECT(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* owner);
    ~TDataModule() override;

    // Reads the module's text form files and runs OnCreate; CreateNewForm
    // and TApplication::CreateForm call it once the whole object is made.
    virtual void AfterConstruction();
    // Fires OnDestroy while the module's own class still exists.
    void BeforeDestruction() override;

    // Where and how large the module was at design time, as form files carry it.
    int Left() const { return FLeft; }
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

protected:
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FOldCreateOrder = false;
};
