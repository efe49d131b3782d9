#pragma once
// The text group each kind of control publishes as its Text, Texts or Title:
// the effects, placement and state colours with which it writes its caption,
// value or items, on top of the font and text colour of TQzBasicText. Each
// class publishes only what its controls use, in the order of the form file.
#include <memory>

#include "lib/drawing/draw_text_types.h"
#include "lib/groups/text_groups.h"

class TQzSetBackGround;
class TQzSetColor;

// The twelve places of a caption on the frame of a box.
enum TQzTextBoxLayout {
    tblTopLeft,
    tblTopCenter,
    tblTopRight,
    tblBottomLeft,
    tblBottomCenter,
    tblBottomRight,
    tblLeftTop,
    tblLeftCenter,
    tblLeftBottom,
    tblRightTop,
    tblRightCenter,
    tblRightBottom
};
QZ_ENUM_NAMES(TQzTextBoxLayout, tblTopLeft, tblTopCenter, tblTopRight, tblBottomLeft, tblBottomCenter, tblBottomRight,
              tblLeftTop, tblLeftCenter, tblLeftBottom, tblRightTop, tblRightCenter, tblRightBottom)

// The text of labels and data-aware labels.
class TQzLabelText : public TQzBasicText {
    QZ_OBJECT(TQzLabelText, TQzBasicText)
public:
    explicit TQzLabelText(TObject* owner);
    ~TQzLabelText() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetColor* SetColPositives() const { return FSetColPositives.get(); }
    void SetSetColPositives(TQzSetColor* value);
    TQzSetColor* SetColNegatives() const { return FSetColNegatives.get(); }
    void SetSetColNegatives(TQzSetColor* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);
    TQzSetBackGround* SetBGPositives() const { return FSetBGPositives.get(); }
    void SetSetBGPositives(TQzSetBackGround* value);
    TQzSetBackGround* SetBGNegatives() const { return FSetBGNegatives.get(); }
    void SetSetBGNegatives(TQzSetBackGround* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);
    TQzSetColor* SetColReadOnly() const { return FSetColReadOnly.get(); }
    void SetSetColReadOnly(TQzSetColor* value);

private:
    bool FVisible = true;
    Integer FWidth = 0;
    bool FWordWrap = false;
    Integer FAngle = 0;
    TQzFontStyle FFontStyle = fosNormal;
    Integer FSpacing3D = 1;
    TQzLayout FLayout = layCenter;
    bool FShowAccelChar = false;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetColor> FSetColPositives;
    std::unique_ptr<TQzSetColor> FSetColNegatives;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzSetBackGround> FSetBGPositives;
    std::unique_ptr<TQzSetBackGround> FSetBGNegatives;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetColor> FSetColReadOnly;
};

// The text of memos.
class TQzMemoText : public TQzBasicText {
    QZ_OBJECT(TQzMemoText, TQzBasicText)
public:
    explicit TQzMemoText(TObject* owner);
    ~TQzMemoText() override;

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);

private:
    bool FWordWrap = true;
    TQzAlignment FAlignment = aliLeft;
};

// The text of rich edits.
class TQzRichEditText : public TQzBasicText {
    QZ_OBJECT(TQzRichEditText, TQzBasicText)
public:
    explicit TQzRichEditText(TObject* owner);
    ~TQzRichEditText() override;

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);

private:
    bool FWordWrap = true;
    TQzAlignment FAlignment = aliLeft;
};

// The texts of the status bar and of each of its panels.
class TQzStatusBarTexts : public TQzBasicText {
    QZ_OBJECT(TQzStatusBarTexts, TQzBasicText)
public:
    explicit TQzStatusBarTexts(TObject* owner);
    ~TQzStatusBarTexts() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColPositives() const { return FSetColPositives.get(); }
    void SetSetColPositives(TQzSetColor* value);
    TQzSetColor* SetColNegatives() const { return FSetColNegatives.get(); }
    void SetSetColNegatives(TQzSetColor* value);
    TQzSetBackGround* SetBGPositives() const { return FSetBGPositives.get(); }
    void SetSetBGPositives(TQzSetBackGround* value);
    TQzSetBackGround* SetBGNegatives() const { return FSetBGNegatives.get(); }
    void SetSetBGNegatives(TQzSetBackGround* value);

private:
    bool FVisible = true;
    Integer FWidth = 0;
    bool FWordWrap = false;
    Integer FAngle = 0;
    TQzFontStyle FFontStyle = fosNormal;
    Integer FSpacing3D = 1;
    TQzLayout FLayout = layCenter;
    bool FShowAccelChar = false;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColPositives;
    std::unique_ptr<TQzSetColor> FSetColNegatives;
    std::unique_ptr<TQzSetBackGround> FSetBGPositives;
    std::unique_ptr<TQzSetBackGround> FSetBGNegatives;
};

// The text of edits and combo boxes: colours and backgrounds by value sign and state.
class TQzEditText : public TQzBasicText {
    QZ_OBJECT(TQzEditText, TQzBasicText)
public:
    explicit TQzEditText(TObject* owner);
    ~TQzEditText() override;

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TQzSetColor* SetColPositives() const { return FSetColPositives.get(); }
    void SetSetColPositives(TQzSetColor* value);
    TQzSetColor* SetColNegatives() const { return FSetColNegatives.get(); }
    void SetSetColNegatives(TQzSetColor* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);
    TQzSetColor* SetColReadOnly() const { return FSetColReadOnly.get(); }
    void SetSetColReadOnly(TQzSetColor* value);
    TQzSetColor* SetColFocused() const { return FSetColFocused.get(); }
    void SetSetColFocused(TQzSetColor* value);
    TQzSetBackGround* SetBGPositives() const { return FSetBGPositives.get(); }
    void SetSetBGPositives(TQzSetBackGround* value);
    TQzSetBackGround* SetBGNegatives() const { return FSetBGNegatives.get(); }
    void SetSetBGNegatives(TQzSetBackGround* value);
    TQzSetBackGround* SetBGDisabled() const { return FSetBGDisabled.get(); }
    void SetSetBGDisabled(TQzSetBackGround* value);
    TQzSetBackGround* SetBGReadOnly() const { return FSetBGReadOnly.get(); }
    void SetSetBGReadOnly(TQzSetBackGround* value);
    TQzSetBackGround* SetBGFocused() const { return FSetBGFocused.get(); }
    void SetSetBGFocused(TQzSetBackGround* value);

private:
    bool FWordWrap = false;
    std::unique_ptr<TQzSetColor> FSetColPositives;
    std::unique_ptr<TQzSetColor> FSetColNegatives;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetColor> FSetColReadOnly;
    std::unique_ptr<TQzSetColor> FSetColFocused;
    std::unique_ptr<TQzSetBackGround> FSetBGPositives;
    std::unique_ptr<TQzSetBackGround> FSetBGNegatives;
    std::unique_ptr<TQzSetBackGround> FSetBGDisabled;
    std::unique_ptr<TQzSetBackGround> FSetBGReadOnly;
    std::unique_ptr<TQzSetBackGround> FSetBGFocused;
};

// The caption of speed buttons and bit buttons; Visible is always written.
class TQzButtonText : public TQzBasicText {
    QZ_OBJECT(TQzButtonText, TQzBasicText)
public:
    explicit TQzButtonText(TObject* owner);
    ~TQzButtonText() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);

private:
    bool FVisible = true;
    Integer FWidth = 0;
    TQzAlignment FAlignment = aliLeft;
    TQzLayout FLayout = layCenter;
    Integer FAngle = 0;
    Integer FSpacing3D = 1;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
};

// The base of the menus' texts.
class TQzSmallText : public TQzBasicText {
    QZ_OBJECT(TQzSmallText, TQzBasicText)
public:
    explicit TQzSmallText(TObject* owner);
    ~TQzSmallText() override;

    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);

private:
    Integer FWidth = 0;
    TQzAlignment FAlignment = aliLeft;
    TQzLayout FLayout = layCenter;
    Integer FAngle = 0;
    Integer FSpacing3D = 1;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
};

// The caption on the frame of a group box or radio group.
class TQzBoxText : public TQzBasicText {
    QZ_OBJECT(TQzBoxText, TQzBasicText)
public:
    explicit TQzBoxText(TObject* owner);
    ~TQzBoxText() override;

    const String& Caption() const { return FCaption; }
    // Compared exactly: another letter case is a change.
    void SetCaption(const String& value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzTextBoxLayout Layout() const { return FLayout; }
    void SetLayout(TQzTextBoxLayout value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);
    TQzSetColor* SetColReadOnly() const { return FSetColReadOnly.get(); }
    void SetSetColReadOnly(TQzSetColor* value);

private:
    String FCaption;
    Integer FWidth = 0;
    TQzAlignment FAlignment = aliLeft;
    TQzTextBoxLayout FLayout = tblTopLeft;
    Integer FSpacing3D = 1;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetColor> FSetColReadOnly;
};

// The base of the item texts of list boxes, privilege lists and drop-down lists.
class TQzGroupTexts : public TQzBasicText {
    QZ_OBJECT(TQzGroupTexts, TQzBasicText)
public:
    explicit TQzGroupTexts(TObject* owner);
    ~TQzGroupTexts() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);

    // From its own class every value and set; then the font and text colour with one report.
    void Assign(const TPersistent* source) override;

private:
    bool FVisible = true;
    bool FWordWrap = false;
    Integer FWidth = 0;
    TQzAlignment FAlignment = aliLeft;
    TQzLayout FLayout = layCenter;
    Integer FAngle = 0;
    Integer FSpacing3D = 1;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
};

// The item texts of the radio group.
class TQzRadioGroupTexts : public TQzBasicText {
    QZ_OBJECT(TQzRadioGroupTexts, TQzBasicText)
public:
    explicit TQzRadioGroupTexts(TObject* owner);
    ~TQzRadioGroupTexts() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);

    // From its own class every value and set; then the font and text colour with one report.
    void Assign(const TPersistent* source) override;

private:
    bool FVisible = true;
    bool FWordWrap = false;
    Integer FWidth = 0;
    TQzAlignment FAlignment = aliLeft;
    TQzLayout FLayout = layCenter;
    Integer FAngle = 0;
    Integer FSpacing3D = 1;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
};

// The texts of the page control's tabs.
class TQzTabsTexts : public TQzBasicText {
    QZ_OBJECT(TQzTabsTexts, TQzBasicText)
public:
    explicit TQzTabsTexts(TObject* owner);
    ~TQzTabsTexts() override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    void SetSetColLight(TQzSetColor* value);
    TQzSetColor* SetColShadow() const { return FSetColShadow.get(); }
    void SetSetColShadow(TQzSetColor* value);
    TQzSetColor* SetColAccelChar() const { return FSetColAccelChar.get(); }
    void SetSetColAccelChar(TQzSetColor* value);
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetColor* SetColReadOnly() const { return FSetColReadOnly.get(); }
    void SetSetColReadOnly(TQzSetColor* value);

private:
    bool FVisible = true;
    Integer FWidth = 0;
    TQzAlignment FAlignment = aliLeft;
    TQzLayout FLayout = layCenter;
    Integer FAngle = 0;
    Integer FSpacing3D = 1;
    TQzFontStyle FFontStyle = fosNormal;
    std::unique_ptr<TQzSetColor> FSetColLight;
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetColor> FSetColReadOnly;
};
