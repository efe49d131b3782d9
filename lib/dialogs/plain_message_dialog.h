#pragma once
// TFrMsg: the message box of standard buttons that a design host gets. It
// shows the same text, icon and buttons as the library's own message box,
// drawn in the form's font, and answers the same way.
#include <memory>
#include <vector>

#include "lib/foundation/runtime/button_kind.h"
#include "platform/controls/core/form.h"

class TButton;
class TQzMemoryImage;
class TTimer;

class TFrMsg : public TForm {
    QZ_OBJECT(TFrMsg, TForm)
public:
    explicit TFrMsg(TComponent* owner);
    ~TFrMsg() override;

    // As TFrMessage::Execute without its custom title and picture; Help opens
    // the plain help window.
    TQzButtonKind Execute(Byte msgType, const String& text, const String& helpStr, Integer helpId,
                          const std::vector<TQzButtonKind>& buttons, TQzButtonKind defaultKind);

    TTimer* ActivationTimer() const { return FActivationTimer; }
    TQzMemoryImage* Picture() const { return FPicture.get(); }
    const std::vector<TButton*>& ButtonControls() const { return FButtonControls; }
    const String& Text() const { return FText; }

    void HelpClick(TObject* sender);
    void ActivateTimer(TObject* sender);

protected:
    void Paint() override;
    void DoShow() override;

private:
    void FormWndProc(TMessage& message);
    TSize MeasureText(Integer limit);
    void CreateButtons(Integer rowWidth);

    TTimer* FActivationTimer = nullptr;
    std::unique_ptr<TQzMemoryImage> FPicture;
    String FText;
    std::vector<TQzButtonKind> FButtons;
    std::vector<TButton*> FButtonControls;
    TQzButtonKind FDefaultKind = bkiNone;
    TButton* FDefaultButton = nullptr;
    Integer FCloseResult = 0;
    String FHelpStr;
    Integer FHelpId = 0;
    TWndMethod FOldWindowProc;
};
