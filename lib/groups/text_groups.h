#pragma once
// The font and colours a control writes with (TQzBasicText, the base of
// every control's text group), the texts of a three-state check mark, and
// the check mark that combines text, image and shape. Same change protocol
// as the shape groups.
#include <memory>

#include "lib/drawing/draw_marks.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzCheckImage;
class TQzCheckShape;
class TQzMemoryLabel;
class TQzSetBackGround;
class TQzSetColor;
class TQzSetFont;

class TQzBasicText : public TPersistent {
    QZ_OBJECT(TQzBasicText, TPersistent)
public:
    // `owner` is held, for descendants that choose defaults by its class.
    explicit TQzBasicText(TObject* owner);
    ~TQzBasicText() override;

    TObject* Owner() const { return FOwner; }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);

    // The font and text colour, with one report.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

protected:
    void ReferenceChanged(TObject*) { Changed(); }
    // A colour set of the group on the named default set, reporting here.
    std::unique_ptr<TQzSetColor> NewSetColor(const char* fallback, bool defaultName = false);
    std::unique_ptr<TQzSetBackGround> NewSetBackGround(const char* fallback, bool defaultName = false);

private:
    TObject* FOwner;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
};

// A check mark written as text: one text and colour per state. While a
// state's label reference is defined, its text is the label's caption and
// cannot be written.
class TQzCheckText : public TQzBasicText {
    QZ_OBJECT(TQzCheckText, TQzBasicText)
public:
    explicit TQzCheckText(TObject* owner);
    ~TQzCheckText() override;

    String UnChecked() const { return StateText(cksUnChecked); }
    void SetUnChecked(const String& value) { SetStateText(cksUnChecked, value); }
    String Grayed() const { return StateText(cksGrayed); }
    void SetGrayed(const String& value) { SetStateText(cksGrayed, value); }
    String Checked() const { return StateText(cksChecked); }
    void SetChecked(const String& value) { SetStateText(cksChecked, value); }
    TQzMemoryLabel* UnCheckedId() const { return FIds[cksUnChecked].get(); }
    void SetUnCheckedId(TQzMemoryLabel* value);
    TQzMemoryLabel* GrayedId() const { return FIds[cksGrayed].get(); }
    void SetGrayedId(TQzMemoryLabel* value);
    TQzMemoryLabel* CheckedId() const { return FIds[cksChecked].get(); }
    void SetCheckedId(TQzMemoryLabel* value);
    TQzSetColor* SetColUnChecked() const { return FSetColUnChecked.get(); }
    void SetSetColUnChecked(TQzSetColor* value);
    TQzSetColor* SetColGrayed() const { return FSetColGrayed.get(); }
    void SetSetColGrayed(TQzSetColor* value);
    TQzSetColor* SetColChecked() const { return FSetColChecked.get(); }
    void SetSetColChecked(TQzSetColor* value);
    bool Box() const { return FBox; }
    void SetBox(bool value);

    String StateText(TQzCheckState state) const;
    void SetStateText(TQzCheckState state, const String& value);

    void Assign(const TPersistent* source) override;

private:
    // The last caption read while the label was defined stays here.
    mutable String FTexts[3];
    std::unique_ptr<TQzMemoryLabel> FIds[3];
    std::unique_ptr<TQzSetColor> FSetColChecked;
    std::unique_ptr<TQzSetColor> FSetColGrayed;
    std::unique_ptr<TQzSetColor> FSetColUnChecked;
    bool FBox = true;
};

// The check mark of a check box or radio button: which of text, image or
// shape draws it, and the three.
class TQzSingleCheck : public TPersistent {
    QZ_OBJECT(TQzSingleCheck, TPersistent)
public:
    // The image and text groups take their defaults by `owner`'s class.
    explicit TQzSingleCheck(TObject* owner);
    ~TQzSingleCheck() override;

    TObject* Owner() const { return FOwner; }
    TQzCheckStyle Style() const { return FStyle; }
    void SetStyle(TQzCheckStyle value);
    TQzCheckImage* Image() const { return FImage.get(); }
    void SetImage(TQzCheckImage* value);
    TQzCheckText* Text() const { return FText.get(); }
    void SetText(TQzCheckText* value);
    TQzCheckShape* Shape() const { return FShape.get(); }
    void SetShape(TQzCheckShape* value);

    // Style, image, text and shape, with one report.
    void Assign(const TPersistent* source) override;
    void Changed();

    TNotifyEvent OnChange;

private:
    TObject* FOwner;
    TQzCheckStyle FStyle = cksImage;
    std::unique_ptr<TQzCheckImage> FImage;
    std::unique_ptr<TQzCheckText> FText;
    std::unique_ptr<TQzCheckShape> FShape;
};
