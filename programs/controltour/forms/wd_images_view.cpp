/*
 * Builds a resizable window that shows one picture of "DisplayApp" above one "User" text, and
 * opens it as a modal form. ShowImagesView creates the window, fills in caption, picture and text,
 * and only then shows it. The caption goes to the companion form first and reaches the title label
 * when that form is activated. PlaceContent lays out the picture and the text again on each
 * resize.
 */
#include "programs/controltour/forms/wd_images_view.h"

#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/controls/label.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/groups/control_text_groups.h"
#include "lib/panels/image_form.h"
#include "programs/controltour/forms/demo_util.h"
#include "programs/controltour/forms/skinned_frame.h"

QZ_DEFINE_CLASS(TFrImagesView)

TFrImagesView::TFrImagesView(TComponent* owner) : TCtForm(owner) {
    SetName("FrImagesView");
    SetBorderStyle(bsNone);
    SetClientWidth(349);
    SetClientHeight(327);
    CForm->SetStyle(fmsSizeable);
    CForm->OnActivate = [this](TObject* sender) { CFormActivate(sender); };
    TQzImageForm* frame = AddSkinnedFrame(*this, {"sb0015", true, "User", 4});
    Title = NewCtLabel(frame, "Title", "", -1, {30, 8, 260, 28});
    LabImage = NewCtLabel(frame, "LabImage", "", -1, {10, 36, 339, 206});
    // The screenshot is stretched over the whole label, whatever its size.
    LabImage->SetAutoSize(false);
    LabImage->SetBoundsRect({10, 36, 339, 206});
    LabImage->Image()->SetVisible(true);
    LabImage->Image()->SetStretch(true);
    LabImage->Image()->SetWidth(LabImage->Width());
    LabImage->Image()->SetHeight(LabImage->Height());
    LabText = NewCtLabel(frame, "LabText", "", -1, {10, 212, 339, 297});
    LabText->SetAutoSize(false);
    LabText->SetBoundsRect({10, 212, 339, 297});
    LabText->Text()->SetWordWrap(true);
    // The screenshot and its text take what the window gives them, maximised too.
    OnResize = [this](TObject*) { PlaceContent(); };
    CloseOnEscape();
}

// The text keeps its height of 85 and stays at the bottom, while the picture takes the rest. At
// the starting size of 349 by 327, the width is 349 - 20 = 329, the text starts at 327 - 30 - 85 =
// 212 and the picture is 212 - 6 - 36 = 170 high, which matches the bounds set in the constructor.
void TFrImagesView::PlaceContent() {
    constexpr Integer Margin = 10, ImageTop = 36, Gap = 6, TextHeight = 85, Bottom = 30;
    const Integer width = std::max<Integer>(ClientWidth() - 2 * Margin, 1);
    // The lower limit of 36 + 6 + 1 = 43 leaves the picture a height of 1 in a very low window,
    // never zero or less.
    const Integer textTop = std::max<Integer>(ClientHeight() - Bottom - TextHeight, ImageTop + Gap + 1);
    LabImage->SetBounds(Margin, ImageTop, width, textTop - Gap - ImageTop);
    // The image inside the label has its own size, so it must follow each change of the label's
    // bounds.
    LabImage->Image()->SetWidth(LabImage->Width());
    LabImage->Image()->SetHeight(LabImage->Height());
    LabText->SetBounds(Margin, textTop, width, TextHeight);
}

void TFrImagesView::CFormActivate(TObject*) { Title->SetValue(Variant(CForm->Caption())); }

void ShowImagesView(TForm* owner, const String& caption, Integer imageId, Integer textId) {
    TCustomForm* form = nullptr;
    CreateModalForm(owner, form, TFrImagesView::StaticClass(), ceoPriorWindow);
    auto* view = static_cast<TFrImagesView*>(form);
    // Must come before ShowModal, because CFormActivate copies this caption into the title.
    view->CForm->SetCaption(caption);
    view->LabImage->Image()->Image()->SetImage("DisplayApp", imageId);
    view->LabText->ValueId()->SetLabel("User", textId);
    view->ShowModal();
}
