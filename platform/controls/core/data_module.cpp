/*
 * Provides a streamable container for components, built on TComponent rather than on a control.
 * Screen lists each module from constructor to destructor. AfterConstruction fills in the
 * registered texts and then fires OnCreate, BeforeDestruction fires OnDestroy, and GetChildren
 * picks the components to pass on as children.
 */
#include "platform/controls/core/data_module.h"

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form_texts.h"
#include "platform/controls/core/screen.h"

namespace {

const bool dataModuleClassRegistered = (RegisterClass(TDataModule::StaticClass()), true);

}  // namespace

QZ_PUBLISHED(TDataModule, TComponent) {
    prop("Left", &T::Left, &T::SetLeft).def(0);
    prop("Top", &T::Top, &T::SetTop).def(0);
    prop("Width", &T::Width, &T::SetWidth).def(0);
    prop("Height", &T::Height, &T::SetHeight).def(0);
    prop("OldCreateOrder", &T::OldCreateOrder, &T::SetOldCreateOrder).def(false);
    prop("OnCreate", &T::OnCreate);
    prop("OnDestroy", &T::OnDestroy);
}

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) { Screen->AddDataModule(this); }

TDataModule::~TDataModule() { Screen->RemoveDataModule(this); }

void TDataModule::BeforeDestruction() {
    if (OnDestroy) OnDestroy(this);
}

void TDataModule::AfterConstruction() {
    // The texts come first, so OnCreate sees them and may change them.
    ReadRegisteredFormTexts(this, TDataModule::StaticClass());
    if (OnCreate) OnCreate(this);
}

// Its components have no parent control: the module itself holds them in its file.
void TDataModule::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        // The components listed here are owned by this module, so with any other root nothing is
        // passed on.
        if (!component->HasParent() && component->Owner() == root) proc(component);
    }
}
