#pragma once
// What the picker tests share: the list tests' headless window system with
// an active application, whose display package, images and "System"
// strings the pickers list, and controls placed on a form in one call.
#include <algorithm>

#include "lib/application/application.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "platform/controls/core/application.h"
#include "platform/controls/core/screen.h"
#include "tests/lib/controls/form_text_fixture.h"
#include "tests/lib/lists/lists_fixture.h"
#include "tests/support/modal_answers.h"

class PickersTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        if (::Application->MainForm()) FAppForm = CreateNewForm<TForm>(nullptr);
        else ::Application->CreateForm(FAppForm);
        FAppForm->SetBorderStyle(bsNone);
        FAppForm->SetBounds(0, 0, 10, 10);
        FApplication = new TQzCApplication(FAppForm);
        LoadStandardSystemStrings(FApplication->PkgLanguage()->SystemStrings());
    }
    void TearDown() override {
        Screen->OnActiveFormChange = nullptr;
        ListsTest::TearDown();
        delete FAppForm;
    }

    TQzPkgDisplay& AppDisplay() const { return *FApplication->PkgDisplay(); }

    template <class T>
    T* NewPicker(TWinControl* parent, int left, int top, int width, int height) {
        auto* control = new T(parent);
        control->SetName(control->ClassName().substr(1) + std::to_string(++FPickers));
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        if constexpr (requires { control->UpdateState(); }) control->UpdateState();
        Settle();
        return control;
    }

    // Where the preview, known by its `sample` colour, ends and where the
    // text begins (its leftmost dark pixel) on the middle rows of a combo
    // picker's edit field, in client pixels; -1 and the client width when
    // either shows nowhere.
    struct TPreviewAndText {
        int SampleRight = -1;
        int TextLeft = 0;
    };
    TPreviewAndText PreviewAndText(const TQzCustomEdit& combo, COLORREF sample) const {
        TPreviewAndText found{-1, combo.ClientWidth()};
        const int middle = combo.ClientHeight() / 2;
        for (int y = middle - 4; y <= middle + 4; ++y)
            for (int x = 0; x < combo.DropButtonRect().Left; ++x) {
                const TPoint at = combo.ClientToScreen(TPoint{x, y});
                const COLORREF pixel = Display->GetScreenPixel(at.X, at.Y);
                if (pixel == sample) found.SampleRight = std::max(found.SampleRight, x);
                else if (std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)}) < 100)
                    found.TextLeft = std::min(found.TextLeft, x);
            }
        return found;
    }

    static std::vector<String> Values(const TQzStateItems& items) {
        std::vector<String> values;
        for (Integer i = 0; i < items.Count(); ++i) values.push_back(items.Items(i)->Value());
        return values;
    }

    TForm* FAppForm = nullptr;
    TQzCApplication* FApplication = nullptr;

private:
    int FPickers = 0;
};
