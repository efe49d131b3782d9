#pragma once
// TQzILabel: the caption a data control carries beside itself, published by
// the control as ILabel ("ILabel.Caption" in form files). It wraps the
// caption label (a TQzSingleLabel the host owns), keeps where the caption
// sits and whether it shows, and tells the host through OnChange whenever
// the caption's look, text or place must be applied again. The variants
// differ only in their defaults.
#include <memory>

#include "lib/groups/ilabel_text.h"
#include "lib/foundation/runtime/placement.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"
#include "platform/rtl/variant.h"

class TControl;
class TQzFullShape;
class TQzLabelImage;
class TQzSetBackGround;
class TQzSingleLabel;

class TQzCustomILabel : public TPersistent {
    QZ_OBJECT(TQzCustomILabel, TPersistent)
public:
    // Prepares the caption label for its host; the ILabel never frees it.
    TQzCustomILabel(TControl* host, TQzSingleLabel* captionLabel);
    ~TQzCustomILabel() override;

    TControl* Host() const { return FHost; }
    TQzSingleLabel* CaptionLabel() const { return FCaptionLabel; }

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer ExtSpacing() const { return FExtSpacing; }
    void SetExtSpacing(Integer value);
    TQzExternalControlLayout ExtLayout() const { return FExtLayout; }
    void SetExtLayout(TQzExternalControlLayout value);
    TQzILabelText* Text() const { return FText.get(); }
    void SetText(TQzILabelText* value);

    // The caption label's own groups and settings.
    TQzFullShape* Shape() const;
    void SetShape(TQzFullShape* value);
    TQzLabelImage* Image() const;
    void SetImage(TQzLabelImage* value);
    Integer MarginLeftRight() const;
    void SetMarginLeftRight(Integer value);
    Integer MarginTopBottom() const;
    void SetMarginTopBottom(Integer value);
    bool Shadow() const;
    void SetShadow(bool value);
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);
    // The caption label's value as text; set as a text value.
    String Caption() const;
    void SetCaption(const String& value);

    // The settings of another ILabel: place, visibility, text look and caption.
    void Assign(const TPersistent* source) override;

    // Moves the caption label beside its host.
    void Place();

    TNotifyEvent OnChange;

protected:
    void Changed();

private:
    TControl* FHost;
    TQzSingleLabel* FCaptionLabel;
    Integer FExtSpacing = 2;
    TQzExternalControlLayout FExtLayout = eclLeftCenter;
    bool FVisible = true;
    std::unique_ptr<TQzILabelText> FText;
};

// The caption of the data edit and its combo boxes: shown, left, centred.
class TQzILabel : public TQzCustomILabel {
    QZ_OBJECT(TQzILabel, TQzCustomILabel)
public:
    using TQzCustomILabel::TQzCustomILabel;
};

// The caption of a label: hidden until asked for.
class TQzLabelILabel : public TQzILabel {
    QZ_OBJECT(TQzLabelILabel, TQzILabel)
public:
    TQzLabelILabel(TControl* host, TQzSingleLabel* captionLabel);
};

// The caption of a plain panel: hidden, above on the left.
class TQzPanelILabel : public TQzILabel {
    QZ_OBJECT(TQzPanelILabel, TQzILabel)
public:
    TQzPanelILabel(TControl* host, TQzSingleLabel* captionLabel);
};

// Memo, rich edit, image and list captions: shown, above on the left.
class TQzTopILabel : public TQzILabel {
    QZ_OBJECT(TQzTopILabel, TQzILabel)
public:
    TQzTopILabel(TControl* host, TQzSingleLabel* captionLabel);
};

// Check box and radio button captions: shown, right, centred.
class TQzRightILabel : public TQzILabel {
    QZ_OBJECT(TQzRightILabel, TQzILabel)
public:
    TQzRightILabel(TControl* host, TQzSingleLabel* captionLabel);
};
