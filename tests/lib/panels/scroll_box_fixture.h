#pragma once
// What the scroll-box tests share: a shown form with a scroll box of a
// known client size, child panels, and forms to embed that note the keys
// they receive and decide how they close.
#include <vector>

#include "lib/application/application.h"
#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "lib/panels/scroll_box.h"
#include "panels_fixture.h"
#include "platform/classes/class_registry.h"
#include "platform/windows/messages.h"

// A form to embed: its close query and close action are the test's; the
// key messages it receives are written down.
class THostedForm : public TForm {
    QZ_OBJECT(THostedForm, TForm)
public:
    explicit THostedForm(TComponent* owner) : TForm(owner) {
        OnCloseQuery = [this](TObject*, bool& canClose) { canClose = !Refuse; };
        OnClose = [this](TObject*, TCloseAction& action) {
            if (HasAction) action = Action;
        };
    }
    struct TKey {
        UINT Msg;
        WPARAM Key;
        bool OuterPreview;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    bool Refuse = false;
    bool HasAction = false;
    TCloseAction Action = caFree;
    TCustomForm* Outer = nullptr;
    std::vector<TKey> Keys;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_KEYDOWN || message.Msg == WM_KEYUP || message.Msg == WM_CHAR)
            Keys.push_back({message.Msg, message.WParam, Outer && Outer->KeyPreview()});
        TForm::WndProc(message);
    }
};

// Forms read from their form text, so that their companions are set up as
// in a program; one class for each form of a test, as each names its form
// (and a class reads the texts of the classes it derives from).
class TLoadedHostedForm : public THostedForm {
    QZ_OBJECT(TLoadedHostedForm, THostedForm)
public:
    explicit TLoadedHostedForm(TComponent* owner) : THostedForm(owner) {}
};
class TLoadedHostedFormB : public THostedForm {
    QZ_OBJECT(TLoadedHostedFormB, THostedForm)
public:
    explicit TLoadedHostedFormB(TComponent* owner) : THostedForm(owner) {}
};
class TLoadedHostedFormC : public THostedForm {
    QZ_OBJECT(TLoadedHostedFormC, THostedForm)
public:
    explicit TLoadedHostedFormC(TComponent* owner) : THostedForm(owner) {}
};

class ScrollBoxTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        // The wheel hook joins this test's window system.
        RemoveThreadHooks();
        InstallThreadHooks();
    }

    // A scroll box without a frame on a shown form, so that its client area
    // is its size less any bars.
    TQzScrollBox* NewBox(int width = 300, int height = 200) {
        Outer = NewForm(100, 100, 700, 500);
        auto* box = new TQzScrollBox(Outer);
        box->SetBevelOuter(besNone);
        box->SetParent(Outer);
        box->SetBounds(0, 0, width, height);
        Outer->Show();
        Settle();
        return box;
    }

    static TQzPanel* NewChild(TWinControl* parent, TRect bounds, TAlign align = alNone) {
        auto* child = new TQzPanel(parent);
        child->SetParent(parent);
        child->SetBoundsRect(bounds);
        child->SetAlign(align);
        return child;
    }

    // A form of width x height client to embed, with a companion when asked.
    THostedForm* NewHostedForm(TComponent* owner, int width, int height, bool companion = false) {
        auto* form = CreateNewForm<THostedForm>(owner);
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, width, height);
        form->Outer = Outer;
        if (companion) new TQzCForm(form);
        return form;
    }

    // A form of `formClass` read from a text of its own, with a companion
    // that closes it by releasing it.
    THostedForm* NewLoadedForm(TClass formClass, TComponent* owner, const String& caption = "Form") {
        RegisterClasses({TQzCApplication::StaticClass(), TQzCForm::StaticClass()});
        const String name = String(formClass->Name).substr(1);
        RegisterFormText(formClass, "object " + name + ": " + formClass->Name +
                                        "\n  Width = 200\n  Height = 100\n  Caption = '" + caption +
                                        "'\n  object CForm: TQzCForm\n    FormDestroy = True\n  end\nend\n");
        auto* form = static_cast<THostedForm*>(CreateComponent(formClass, owner));
        form->AfterConstruction();
        form->Outer = Outer;
        return form;
    }

    TForm* Outer = nullptr;
};
