#pragma once
// TFrMsgHlp: the help window of the plain message box, read from its form
// file and drawn in the form's own font: a text of a strings package beside
// the "System" help picture.
#include <memory>

#include "lib/dialogs/help_layout.h"
#include "platform/controls/core/form.h"

class TPaintBox;
class TQzMemoryImage;
class TScrollBox;

class TFrMsgHlp : public TForm {
    QZ_OBJECT(TFrMsgHlp, TForm)
public:
    explicit TFrMsgHlp(TComponent* owner);
    ~TFrMsgHlp() override;

    // Shows text textId of the strings package pkgName modally; a text that
    // cannot be found shows "Message Unknown (pkgName) (textId)".
    void Execute(const String& pkgName, Integer textId);

    const String& Text() const { return FText; }
    const TQzHelpLayout& Layout() const { return FLayout; }
    TQzMemoryImage* Picture() const { return FPicture.get(); }

    TScrollBox* ScrollBox = nullptr;
    TPaintBox* PaintBox = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormPaint(TObject* sender);
    void PaintBoxPaint(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);

private:
    TSize MeasureText(Integer wrapWidth);

    std::unique_ptr<TQzMemoryImage> FPicture;
    String FText;
    TQzHelpLayout FLayout;
};

// A TFrMsgHlp read from its form file.
TFrMsgHlp* CreatePlainHelpWindow(TComponent* owner);
