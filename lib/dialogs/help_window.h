#pragma once
// TFrMessageHlp: the library's help window. A skinned, stay-on-top dialog
// showing an explanatory text beside a picture; the text wraps to a
// comfortable width and scrolls when it is taller than two thirds of the
// screen. Esc or the close box closes it. Its look comes from the
// application's CfgHelps.
#include <memory>

#include "lib/dialogs/help_layout.h"
#include "platform/controls/core/form.h"

class TPaintBox;
class TQzCForm;
class TQzImageForm;
class TQzMemoryImage;
class TQzPanel;
class TQzScrollBox;
class TQzSetColor;
class TQzSetFont;

class TFrMessageHlp : public TForm {
    QZ_OBJECT(TFrMessageHlp, TForm)
public:
    explicit TFrMessageHlp(TComponent* owner);
    ~TFrMessageHlp() override;

    // Lays the window out for `text` beside image imageId of imagePkg ("System"
    // image 1 when imageId is negative) and shows it modally.
    void Execute(const String& imagePkg, Integer imageId, const String& text);

    TQzCForm* CForm() const { return FCForm; }
    TQzImageForm* Frame() const { return FFrame; }
    TQzPanel* Panel() const { return FPanel; }
    TQzScrollBox* TextView() const { return FTextView; }
    TPaintBox* PaintBox() const { return FPaintBox; }
    TQzMemoryImage* Picture() const { return FPicture.get(); }
    const String& Text() const { return FText; }
    const TQzHelpLayout& Layout() const { return FLayout; }

    void PanelPaint(TObject* sender);
    void PaintBoxPaint(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);

private:
    void ApplyLook();
    TSize MeasureText(Integer wrapWidth);
    void SetContentSize();

    TQzCForm* FCForm = nullptr;
    TQzImageForm* FFrame = nullptr;
    TQzPanel* FPanel = nullptr;
    TQzScrollBox* FTextView = nullptr;
    TPaintBox* FPaintBox = nullptr;
    std::unique_ptr<TQzMemoryImage> FPicture;
    String FText;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
    TQzHelpLayout FLayout;
};
