/*
 * Adds a picture preview to the file dialogs and registers both picture dialog classes. The dialog
 * owns the preview picture, and the control placed on the form only refers to it. PrepareForm
 * clears that picture and places the control, then SelectionChanged loads the selected file into
 * it and has the control repainted.
 */
#include "platform/controls/dialogs/picture_dialogs.h"

#include <algorithm>

#include "platform/classes/class_registry.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/custom_control.h"
#include "platform/controls/dialogs/file_dialog_form.h"
#include "platform/controls/stock/panel.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/exceptions.h"

namespace {

// Draws the picture scaled down to fit, never up.
class TPicturePreview : public TCustomControl {
public:
    TPicturePreview(TComponent* owner, TPicture& picture) : TCustomControl(owner), FPicture(picture) {}

protected:
    void Paint() override {
        // The field is cleared before the early return, so deselecting a picture also wipes it off
        // the screen. The size checks that follow keep the divisions below from dividing by zero.
        Canvas()->Brush()->SetColor(clWindow);
        Canvas()->FillRect(ClientRect());
        TGraphic* graphic = FPicture.Graphic();
        if (!graphic || graphic->Empty() || FPicture.Width() <= 0 || FPicture.Height() <= 0) return;
        const TRect area = ClientRect();
        // The tighter side decides: a 340 by 100 picture in an area 170 wide and 200 high gives
        // min(1, 0.5, 2) = 0.5 and is drawn 170 by 50, with 75 above it.
        const double scale =
            std::min({1.0, double(area.Width()) / FPicture.Width(), double(area.Height()) / FPicture.Height()});
        // A very long, thin picture could round down to nothing on one side, so each side keeps at
        // least one pixel.
        const int w = std::max(1, int(FPicture.Width() * scale));
        const int h = std::max(1, int(FPicture.Height() * scale));
        const int left = (area.Width() - w) / 2;
        const int top = (area.Height() - h) / 2;
        Canvas()->StretchDraw(TRect{left, top, left + w, top + h}, graphic);
    }

private:
    TPicture& FPicture;
};

const bool pictureDialogsRegistered = [] {
    RegisterClasses({TOpenPictureDialog::StaticClass(), TSavePictureDialog::StaticClass()});
    return true;
}();

}  // namespace

// The filter of every registered picture format is the default, kept out of form files.
QZ_PUBLISHED(TOpenPictureDialog, TOpenDialog) { prop("Filter", &T::Filter, &T::SetFilter).stored(&T::IsFilterStored); }
QZ_DEFINE_CLASS(TSavePictureDialog)

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner), FPreview(std::make_unique<TPicture>()) {
    SetFilter(GraphicFilter(TGraphic::StaticClass()));
}

// Defined here because the header only forward-declares TPicture, and unique_ptr needs the whole
// type to delete it.
TOpenPictureDialog::~TOpenPictureDialog() = default;

bool TOpenPictureDialog::IsFilterStored() const { return Filter() != GraphicFilter(TGraphic::StaticClass()); }

void TOpenPictureDialog::PrepareForm(TFileDialogForm& form) {
    // The picture outlives the form, so one left from an earlier showing is dropped first.
    FPreview->SetGraphic(nullptr);
    auto* preview = new TPicturePreview(&form, *FPreview);
    preview->SetName("Preview");
    preview->SetAlign(alClient);
    preview->SetParent(form.PreviewArea());
}

void TOpenPictureDialog::SelectionChanged(TFileDialogForm& form) {
    const std::vector<String> names = form.SelectedFileNames();
    try {
        // Only a single selected file is previewed; none or several clear the picture.
        if (names.size() == 1) FPreview->LoadFromFile((form.Folder() / names.front()).string());
        else FPreview->SetGraphic(nullptr);
    } catch (const Exception&) {
        // A file that is not a readable picture just has no preview.
        FPreview->SetGraphic(nullptr);
    }
    // The control is found by the name PrepareForm gave it, so the two strings must stay the same.
    if (auto* preview = dynamic_cast<TControl*>(form.FindComponent("Preview"))) preview->Invalidate();
    TOpenDialog::SelectionChanged(form);
}
