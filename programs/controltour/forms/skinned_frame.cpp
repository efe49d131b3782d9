/*
 * Dresses a form in a skinned frame with its own caption buttons and system menu, in place of the
 * window border. The form's client size and companion style must be set before the call, because
 * the buttons are placed from the client width and the border is removed last. Later width changes
 * reach the right-hand buttons through the frame's OnResize.
 */
#include "programs/controltour/forms/skinned_frame.h"

#include <utility>
#include <vector>

#include "lib/controls/menu_components.h"
#include "lib/controls/speed_button.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/groups/panel_skins.h"
#include "lib/panels/image_form.h"
#include "lib/panels/move_form.h"
#include "programs/common/system_menu.h"

namespace {

constexpr Integer CaptionButtonSize = 18;

}  // namespace

TQzImageForm* AddSkinnedFrame(TForm& form, const TCtFrameLook& look) {
    auto* frame = new TQzImageForm(&form);
    frame->SetName("QzImageForm1");
    frame->SetParent(&form);
    // Background and skin are changed inside one update, so they take effect together.
    frame->BeginUpdate();
    frame->SetBackGround()->SetName(look.BackGround);
    if (look.SkinPackage) frame->Skin()->Image()->SetImage(look.SkinPackage, look.SkinImage);
    frame->EndUpdate();

    // Move handles along the caption strip and the three other edges, placed
    // disabled: an enabled handle that moves would take the moving over from
    // the whole frame, so the frame's own areas move the window by its caption
    // and size it by its edges and corners.
    struct TCtHandle {
        const char* Name;
        TAlign Align;
    };
    static constexpr TCtHandle Handles[] = {
        {"QzMoveForm1", alTop}, {"QzMoveForm2", alLeft}, {"QzMoveForm3", alRight}, {"QzMoveForm4", alBottom}};
    for (const TCtHandle& entry : Handles) {
        auto* handle = new TQzMoveForm(&form);
        handle->SetName(entry.Name);
        handle->SetParent(frame);
        handle->SetAlign(entry.Align);
        handle->SetEnabled(false);
        // Alignment stretches a handle along its edge, so only its thickness of 4 is set here.
        if (entry.Align == alTop || entry.Align == alBottom) handle->SetHeight(4);
        else handle->SetWidth(4);
    }

    struct TCtCaptionButton {
        const char* Name;
        TQzDefaultAction Action;
        Integer Image;
        bool OnlySizeable;
    };
    // Listed from left to right; the loop below walks it backwards, because places are given out
    // from the right edge.
    static constexpr TCtCaptionButton CaptionButtons[] = {
        {"SBMinimize", btaMinimize, 93, true},
        {"SBMaximize", btaMaximize, 95, true},
        {"SBRestore", btaRestore, 94, true},
        {"SBCloseForm", btaClose, 96, false},
    };
    // With a client width of 300 this starts at 292, and close lands at 292 - 19 = 273. On a
    // sizeable form restore follows at 254, maximize at 235 and minimize at 216.
    Integer right = form.ClientWidth() - 8;
    std::vector<std::pair<TQzSpeedButton*, Integer>> fromRight;
    for (auto it = std::rbegin(CaptionButtons); it != std::rend(CaptionButtons); ++it) {
        // Skipped before the position moves, so a left-out button leaves no gap.
        if (it->OnlySizeable && !look.Sizeable) continue;
        auto* button = new TQzSpeedButton(&form);
        button->SetName(it->Name);
        button->SetParent(frame);
        right -= CaptionButtonSize + 1;
        button->SetBounds(right, 8, CaptionButtonSize, CaptionButtonSize);
        button->SetDefaultAction(it->Action);
        button->Image()->Image()->SetImage("System", it->Image);
        // A negative CloseUp keeps the "System" picture set above.
        if (it->Action == btaClose && look.CloseUp >= 0) {
            button->ImagesButton()->ImageUp()->SetImage("FixImages", look.CloseUp);
            button->ImagesButton()->ImageDown()->SetImage("FixImages", look.CloseDown);
            button->SetStyle(btsImage);
        }
        // The distance from the right edge is what stays constant: close at 273 of 300 keeps 27,
        // so a frame 400 wide puts it at 373.
        fromRight.emplace_back(button, form.ClientWidth() - right);
    }
    // The list is captured by value, since the local vector is gone by the time the frame is
    // resized.
    frame->OnResize = [frame, fromRight](TObject*) {
        for (const auto& [button, distance] : fromRight) button->SetLeft(frame->Width() - distance);
    };
    // Placed from the left edge, so it needs no entry in the resize list.
    auto* menuButton = new TQzSpeedButton(&form);
    menuButton->SetName("SBSystemMenu");
    menuButton->SetParent(frame);
    menuButton->SetBounds(8, 8, CaptionButtonSize, CaptionButtonSize);
    menuButton->SetDefaultAction(btaMenu);
    menuButton->Image()->Image()->SetImage("FixImages", 174);
    menuButton->SetPopupMenu(NewSystemMenu(&form, "QzPopupMenu1"));
    // After the companion's style, which gives the form a border of its own;
    // the client keeps its designed size.
    const Integer clientWidth = form.ClientWidth(), clientHeight = form.ClientHeight();
    form.SetBorderStyle(bsNone);
    form.SetClientWidth(clientWidth);
    form.SetClientHeight(clientHeight);
    return frame;
}
