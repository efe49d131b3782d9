#pragma once
// TQzILabelText: the Text property of the caption label attached to every
// data control. It stores nothing: each property reads and writes the
// label's own text group, and Alignment its mask text.
#include "lib/groups/control_text_groups.h"
#include "platform/classes/persistent.h"

// What the attached caption label gives its Text property: the label's own
// text group and its mask text (written through the mask, which re-applies
// itself). The caption label implements it.
class TQzCaptionLabelAccess {
public:
    virtual ~TQzCaptionLabelAccess() = default;
    virtual TQzLabelText& LabelText() const = 0;
    virtual String MaskText() const = 0;
    virtual void SetMaskText(const String& value) = 0;
};

class TQzILabelText : public TPersistent {
    QZ_OBJECT(TQzILabelText, TPersistent)
public:
    explicit TQzILabelText(TQzCaptionLabelAccess& label) : FLabel(label) {}

    Integer Width() const { return Text().Width(); }
    void SetWidth(Integer value) { Text().SetWidth(value); }
    TQzFontStyle FontStyle() const { return Text().FontStyle(); }
    void SetFontStyle(TQzFontStyle value) { Text().SetFontStyle(value); }
    Integer Angle() const { return Text().Angle(); }
    void SetAngle(Integer value) { Text().SetAngle(value); }
    Integer Spacing3D() const { return Text().Spacing3D(); }
    void SetSpacing3D(Integer value) { Text().SetSpacing3D(value); }
    // An empty mask or "<" is left, "%" centred, any other mask right.
    TQzAlignment Alignment() const;
    void SetAlignment(TQzAlignment value);
    TQzLayout Layout() const { return Text().Layout(); }
    void SetLayout(TQzLayout value) { Text().SetLayout(value); }
    TQzSetFont* SetFont() const { return Text().SetFont(); }
    void SetSetFont(TQzSetFont* value) { Text().SetSetFont(value); }
    TQzSetColor* SetColText() const { return Text().SetColText(); }
    void SetSetColText(TQzSetColor* value) { Text().SetSetColText(value); }
    TQzSetColor* SetColLight() const { return Text().SetColLight(); }
    void SetSetColLight(TQzSetColor* value) { Text().SetSetColLight(value); }
    TQzSetColor* SetColShadow() const { return Text().SetColShadow(); }
    void SetSetColShadow(TQzSetColor* value) { Text().SetSetColShadow(value); }
    TQzSetColor* SetColAccelChar() const { return Text().SetColAccelChar(); }
    void SetSetColAccelChar(TQzSetColor* value) { Text().SetSetColAccelChar(value); }
    TQzSetColor* SetColDisabled() const { return Text().SetColDisabled(); }
    void SetSetColDisabled(TQzSetColor* value) { Text().SetSetColDisabled(value); }
    TQzSetColor* SetColReadOnly() const { return Text().SetColReadOnly(); }
    void SetSetColReadOnly(TQzSetColor* value) { Text().SetSetColReadOnly(value); }

private:
    TQzLabelText& Text() const { return FLabel.LabelText(); }

    TQzCaptionLabelAccess& FLabel;
};
