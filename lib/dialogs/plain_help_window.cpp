/*
 * Shows one text of a strings package beside the help picture, in a form read from the text below.
 * CreatePlainHelpWindow registers that text and creates the form, whose OnCreate makes the picture
 * object Execute relies on. Execute then finds the text, measures picture and text, has the layout
 * computed, places the scroll box and paint box and runs the form modally. The paint handlers draw
 * from the stored text and layout.
 */
#include "lib/dialogs/plain_help_window.h"

#include <algorithm>

#include "lib/dialogs/dialog_frame.h"
#include "lib/dialogs/measure_canvas.h"
#include "lib/drawing/draw_images.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/references/message_texts.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/classes/properties.h"
#include "platform/controls/stock/paint_box.h"

// Ties the names used in the form text to members. A control or handler renamed in one place must
// be renamed in the other, or reading the form cannot connect it.
QZ_PUBLISHED(TFrMsgHlp, TForm) {
    field("ScrollBox", &T::ScrollBox);
    field("PaintBox", &T::PaintBox);
    method("FormCreate", &T::FormCreate);
    method("FormDestroy", &T::FormDestroy);
    method("FormPaint", &T::FormPaint);
    method("PaintBoxPaint", &T::PaintBoxPaint);
    method("FormKeyDown", &T::FormKeyDown);
}

namespace {

// The sizes are starting values: Execute replaces the client size and the bounds of both inner
// controls.
const char* const PlainHelpFormText = R"(object FrMsgHlp: TFrMsgHlp
  Left = 192
  Top = 177
  BorderStyle = bsDialog
  Caption = 'FrMsgHlp'
  ClientHeight = 87
  ClientWidth = 260
  Color = clInfoBk
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsStayOnTop
  KeyPreview = True
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  OnPaint = FormPaint
  PixelsPerInch = 96
  TextHeight = 13
  object ScrollBox: TScrollBox
    Left = 28
    Top = 8
    Width = 225
    Height = 73
    BorderStyle = bsNone
    Color = clInfoBk
    ParentColor = False
    TabOrder = 0
    object PaintBox: TPaintBox
      Left = 20
      Top = 8
      Width = 185
      Height = 57
      OnPaint = PaintBoxPaint
    end
  end
end
)";

}  // namespace

TFrMsgHlp::TFrMsgHlp(TComponent* owner) : TForm(owner) {}

TFrMsgHlp::~TFrMsgHlp() = default;

TFrMsgHlp* CreatePlainHelpWindow(TComponent* owner) {
    // The static initialiser registers the form text on the first call only, and before the form
    // that needs it is created.
    static const bool registered = (RegisterFormText(TFrMsgHlp::StaticClass(), PlainHelpFormText), true);
    (void)registered;
    return CreateNewForm<TFrMsgHlp>(owner);
}

void TFrMsgHlp::FormCreate(TObject*) { FPicture = std::make_unique<TQzMemoryImage>("", false, -1); }

void TFrMsgHlp::FormDestroy(TObject*) { FPicture.reset(); }

void TFrMsgHlp::Execute(const String& pkgName, Integer textId) {
    // An empty text counts as missing, so the window never opens blank.
    if (!FindPkgText(pkgName, textId, FText) || FText.empty()) FText = MessageUnknownText(pkgName, textId);
    FPicture->SetImage("System", HelpPictureImage);
    TRect picture;
    TQzMeasureCanvas measuring;
    // Draws nothing that is shown: the call is made for the picture's size, which the layout needs
    // before it can divide the width.
    DrawMemoryImage(measuring.Canvas(), TRect{}, FPicture.get(), picture, false, 0, 0, false, true, istUp, true);
    // The layout calls back to measure the text at widths it chooses, so FText must be set by now.
    FLayout = LayoutHelpText(picture.Width(), MessageMonitorRect(),
                             [this](Integer wrapWidth) { return MeasureText(wrapWidth); });
    SetClientWidth(FLayout.ContentWidth + FLayout.ScrollBarWidth + 8);
    SetClientHeight(FLayout.ViewHeight + 8);

    const Integer p = FLayout.PictureWidth;
    // With a picture 48 wide the box starts at 56 and is 60 narrower than the client area, which
    // leaves 4 pixels at the right edge.
    ScrollBox->SetBounds(p + 8, 4, ClientWidth() - p - 12, ClientHeight() - 8);
    // The scroll bar's width is left free. A text 500 high in a box of 300 gives a paint box of
    // 500 to scroll, while a shorter text fills the box.
    PaintBox->SetBounds(0, 0, ScrollBox->Width() - FLayout.ScrollBarWidth,
                        std::max(FLayout.TextHeight, ScrollBox->Height()));
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetCaption(SystemLabelCaption(HelpTitleLabel));
    ShowModal();
}

// A negative wrapWidth asks for the unwrapped size; the rectangle then gets width 0 instead of a
// negative one.
TSize TFrMsgHlp::MeasureText(Integer wrapWidth) {
    TQzMeasureCanvas measuring;
    TRect measured;
    DrawRotatedText(measuring.Canvas(), TRect{0, 0, std::max(wrapWidth, 0), 0}, FText, measured, Font(),
                    Font()->Color(), Font()->Color(), true, DialogTextOptions(wrapWidth >= 0));
    return TSize{measured.Width(), measured.Height()};
}

void TFrMsgHlp::FormPaint(TObject*) {
    // The picture exists only between FormCreate and FormDestroy.
    if (!FPicture) return;
    TRect drawn;
    DrawMemoryImage(*Canvas(), TRect{4, 4, FLayout.PictureWidth + 4, ClientHeight() - 4}, FPicture.get(), drawn, false,
                    0, 0, false, true, istUp, false);
}

void TFrMsgHlp::PaintBoxPaint(TObject*) {
    TRect drawn;
    DrawRotatedText(*PaintBox->Canvas(), PaintBox->ClientRect(), FText, drawn, Font(), Font()->Color(), Font()->Color(),
                    false, DialogTextOptions(true));
}

void TFrMsgHlp::FormKeyDown(TObject*, Word& key, TShiftState) {
    // The form has KeyPreview set, so Escape arrives here even when an inner control has the
    // focus.
    if (key == VK_ESCAPE) Close();
}
