#pragma once
// What the form companion tests share: a program whose main form (made the
// way a program makes it, so that it is the application's main form) holds
// the application component and a companion, and further forms read from
// their form text with a companion of their own.
#include "application_fixture.h"

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/screen.h"
#include "platform/windows/windows.h"

class TCompanionMainForm : public TForm {
    QZ_OBJECT(TCompanionMainForm, TForm)
public:
    explicit TCompanionMainForm(TComponent* owner) : TForm(owner) {}
    TQzCApplication* App = nullptr;
    TQzCForm* CForm = nullptr;
};

// Forms of three classes, so that tests can read different form texts. Their
// own close handlers refuse or choose the close action as a test says.
class TCompanionTestForm : public TForm {
    QZ_OBJECT(TCompanionTestForm, TForm)
public:
    explicit TCompanionTestForm(TComponent* owner) : TForm(owner) {}
    TQzCForm* CForm = nullptr;
    bool Refuse = false;
    TCloseAction CloseAction = caHide;
    int Asked = 0;
    void FormCloseQuery(TObject*, bool& canClose) {
        ++Asked;
        canClose = !Refuse;
    }
    void FormClose(TObject*, TCloseAction& action) {
        if (CloseAction != caHide) action = CloseAction;
    }
};
class TCompanionFormA : public TCompanionTestForm {
    QZ_OBJECT(TCompanionFormA, TCompanionTestForm)
public:
    explicit TCompanionFormA(TComponent* owner) : TCompanionTestForm(owner) {}
};
class TCompanionFormB : public TCompanionTestForm {
    QZ_OBJECT(TCompanionFormB, TCompanionTestForm)
public:
    explicit TCompanionFormB(TComponent* owner) : TCompanionTestForm(owner) {}
};
class TCompanionFormC : public TCompanionTestForm {
    QZ_OBJECT(TCompanionFormC, TCompanionTestForm)
public:
    explicit TCompanionFormC(TComponent* owner) : TCompanionTestForm(owner) {}
};

class CompanionTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        RegisterClasses({TQzCApplication::StaticClass(), TQzCForm::StaticClass()});
        // Each test has a window system of its own: the library's hooks join it.
        RemoveThreadHooks();
        InstallThreadHooks();
    }
    void TearDown() override {
        // Forms made from other forms go with them; the main form goes last.
        for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
            if (*it != FMain) delete *it;
        FForms.clear();
        delete FMain;
        FMain = nullptr;
        ApplicationTest::TearDown();
    }

    // The main form: made by the application object, holding the active
    // application and a companion with the given properties.
    TCompanionMainForm* MakeMainForm(const String& companionProperties = "", const String& formProperties = "") {
        RegisterFormText(TCompanionMainForm::StaticClass(),
                         "object MainForm: TCompanionMainForm\n  Left = 100\n  Top = 80\n  Width = 400\n"
                         "  Height = 300\n  Caption = 'Main'\n" +
                             formProperties + "  object App: TQzCApplication\n  end\n  object CForm: TQzCForm\n" +
                             companionProperties + "  end\nend\n");
        Application->CreateForm(FMain);
        FMain->App = As<TQzCApplication>(FMain->FindComponent("App"));
        FMain->CForm = As<TQzCForm>(FMain->FindComponent("CForm"));
        return FMain;
    }

    // A form of class F named `name` whose companion has the given properties.
    template <class F>
    F* MakeForm(const String& name, const String& companionProperties = "", const String& formProperties = "",
                TComponent* owner = nullptr) {
        RegisterFormText(F::StaticClass(), "object " + name + ": " + F::StaticClass()->Name +
                                               "\n  Left = 200\n  Top = 150\n  Width = 300\n  Height = 200\n" +
                                               "  OnCloseQuery = FormCloseQuery\n  OnClose = FormClose\n" +
                                               formProperties + "  object CForm: TQzCForm\n" + companionProperties +
                                               "  end\nend\n");
        F* form = CreateNewForm<F>(owner);
        if (!owner) FForms.push_back(form);
        form->CForm = As<TQzCForm>(form->FindComponent("CForm"));
        return form;
    }

    TQzPkgVars* UserVars() const { return FMain ? FMain->App->PkgVars() : nullptr; }

    // A background set of the application's display package.
    TQzPkgDisplaySetBackGround* AddBackGround(const String& name, Byte style, TColor color) {
        TQzPkgDisplaySetBackGround* set = FMain->App->PkgDisplay()->SetsBackGround().Add(name);
        set->SetStyle(style);
        set->SetColor(color);
        set->SetColor1(color);
        set->SetColor2(clBlack);
        return set;
    }

    TCompanionMainForm* FMain = nullptr;
};
