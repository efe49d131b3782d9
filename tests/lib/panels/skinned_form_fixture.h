#pragma once
// A program's skinned main form, read from its form text the way a program
// reads it: the application component, the form companion and the skinned
// frame, with a skin image of rounded corners in the application's User
// images.
#include <vector>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/groups/panel_skins.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/thread_hooks.h"
#include "lib/panels/image_form.h"
#include "lib/panels/move_form.h"
#include "panels_fixture.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/regions.h"
#include "platform/rtl/streams.h"
#include "skin_image.h"

class TSkinnedForm : public TForm {
    QZ_OBJECT(TSkinnedForm, TForm)
public:
    explicit TSkinnedForm(TComponent* owner) : TForm(owner) {}
    TQzCApplication* App = nullptr;
    TQzCForm* CForm = nullptr;
    TQzImageForm* Frame = nullptr;
};

class SkinnedFormTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        RegisterClasses({TQzCApplication::StaticClass(), TQzCForm::StaticClass(), TQzImageForm::StaticClass(),
                         TQzMoveForm::StaticClass()});
        RemoveThreadHooks();
        InstallThreadHooks();
    }
    void TearDown() override {
        delete Main;
        Main = nullptr;
        SetImageFormPartners({});
        PanelsTest::TearDown();
    }

    // The main form at (100, 80), 400 x 300, sizeable with the given
    // companion style; `more` adds components of the form.
    TSkinnedForm* MakeSkinnedForm(const String& style = "fmsSizeable", const String& more = "",
                                  const String& frame = "    Header.Visible = True\n") {
        RegisterFormText(TSkinnedForm::StaticClass(),
                         "object MainForm: TSkinnedForm\n  Left = 100\n  Top = 80\n  Width = 400\n  Height = 300\n"
                         "  Caption = 'Skinned'\n  object App: TQzCApplication\n  end\n  object CForm: TQzCForm\n"
                         "    Style = " +
                             style + "\n  end\n  object Frame: TQzImageForm\n" + frame + "  end\n" + more + "end\n");
        Application->CreateForm(Main);
        Main->App = As<TQzCApplication>(Main->FindComponent("App"));
        Main->CForm = As<TQzCForm>(Main->FindComponent("CForm"));
        Main->Frame = As<TQzImageForm>(Main->FindComponent("Frame"));
        return Main;
    }

    // A 64 x 64 skin in the User images: dark blue, a light edge, corners
    // cut round (radius 12).
    void UseSkin(TSkinnedForm* form) {
        TQzPkgImagesImage* image = form->App->PkgDisplay()->UserImages().Images().Add(1);
        TBitmap bitmap;
        bitmap.SetSize(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool edge = x < 4 || y < 4 || x >= 60 || y >= 60;
                bitmap.ScanLine(y)[x] = edge ? 0x8090C0u : 0x203060u + static_cast<uint32_t>(y);
            }
        HRGN outline = CreateRoundRectRgn(0, 0, 65, 65, 24, 24);
        StoreSkin(*image, bitmap, 16, outline);
        DeleteObject(outline);
        form->Frame->Skin()->ImageActivate()->SetImage("User", 1);
        form->Frame->UpdateState();
    }

    // An icon of 16 x 16 in the User images, made the application's icon.
    void UseIcon(TSkinnedForm* form) {
        TQzPkgImagesImage* image = form->App->PkgDisplay()->UserImages().Images().Add(2);
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        // A gold disc on white: the corner colour is the transparent one.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                bitmap.ScanLine(y)[x] = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 40 ? 0xE0A020u : 0xFFFFFFu;
        TMemoryStream picture;
        bitmap.SaveToStream(picture);
        picture.SetPosition(0);
        image->LoadFromGraphicStream(&picture, TBitmap::StaticClass());
        form->App->Icon()->SetImage("User", 2);
    }

    // Presses at (x, y) of the form's window, moves by (dx, dy) and releases;
    // all of it queued first, as the move and size loop reads it.
    void DragWindow(TCustomForm* form, int x, int y, int dx, int dy) {
        TRect window;
        GetWindowRect(form->Handle(), &window);
        Display->MouseMove(window.Left + x, window.Top + y);
        Display->MouseDown();
        Display->MouseMove(window.Left + x + dx / 2, window.Top + y + dy / 2);
        Display->MouseMove(window.Left + x + dx, window.Top + y + dy);
        Display->MouseUp();
        Settle();
    }

    TSkinnedForm* Main = nullptr;
};
