#pragma once
// TFrMessage: the library's message box. A skinned, built-in dialog showing a
// text beside the icon of its message type, with a row of up to eight bit
// buttons; it answers the kind of the button that closed it. Its look comes
// from the application's CfgMessages, its title, icon and button captions
// from the "System" packages.
#include <memory>
#include <vector>

#include "lib/foundation/runtime/button_kind.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/controls/core/form.h"

// The strip under a message's text that holds its buttons, and the buttons'
// height, in the skinned message box and in the plain one alike; and the
// longest help file name a message's help string gives.
constexpr Integer MessageButtonHeight = 25;
constexpr Integer MessageButtonRow = 29;
constexpr size_t MaxHelpFileLength = 4000;

class TQzBitBtn;
class TQzCForm;
class TQzImageForm;
class TQzMemoryImage;
class TQzPanel;
class TQzSetColor;
class TQzSetFont;
class TTimer;

class TFrMessage : public TForm {
    QZ_OBJECT(TFrMessage, TForm)
public:
    static constexpr Integer MaxButtons = 8;

    explicit TFrMessage(TComponent* owner);
    ~TFrMessage() override;

    // Shows the box modally and answers the kind pressed (bkiCancel for a
    // result that is no button's). Custom gives the box `caption` as its title
    // and image imageId of imagePkg as its picture, and places it by
    // centerOptions; otherwise msgType chooses title and picture. A help
    // string "&file" opens help context helpId of that file; another non-empty
    // one, text helpId of that strings package in a help window.
    TQzButtonKind Execute(bool custom, TQzCenterOptions centerOptions, Byte msgType, const String& caption,
                          const String& imagePkg, Integer imageId, const String& text, const String& helpStr,
                          Integer helpId, const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultKind);

    TTimer* ActivationTimer() const { return FActivationTimer; }
    TQzCForm* CForm() const { return FCForm; }
    TQzImageForm* Frame() const { return FFrame; }
    TQzPanel* Panel() const { return FPanel; }
    TQzMemoryImage* Picture() const { return FPicture.get(); }
    // The buttons of the last Execute, left to right.
    const std::vector<TQzBitBtn*>& ButtonControls() const { return FButtonControls; }
    const String& Text() const { return FText; }
    Integer PictureSize() const { return FPictureSize; }

    void PanelPaint(TObject* sender);
    void HelpClick(TObject* sender);
    void ActivateTimer(TObject* sender);

protected:
    void DoShow() override;

private:
    void FormWndProc(TMessage& message);
    void ApplyLook();
    TSize MeasureText(Integer limit);
    void SetContentSize(Integer contentWidth, Integer contentHeight);
    void CreateButtons(Integer buttonWidth, Integer rowWidth);

    TTimer* FActivationTimer = nullptr;
    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzPanel* FPanel = nullptr;
    std::unique_ptr<TQzMemoryImage> FPicture;
    String FText;
    std::vector<TQzButtonKind> FButtons;
    std::vector<TQzBitBtn*> FButtonControls;
    TQzButtonKind FDefaultKind = bkiNone;
    TQzBitBtn* FDefaultButton = nullptr;
    Integer FCloseResult = 0;
    String FHelpStr;
    Integer FHelpId = 0;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    Integer FPictureSize = 48;
    // The kind's own picture stands in for a "System" image that does not resolve.
    Byte FMsgType = 0;
    bool FCustom = false;
    TWndMethod FOldWindowProc;
};
