/*
 * Declares the text settings of many kinds of control as one wide base and thin classes over it.
 * The base holds the values and owns the colour and background sets, but keeps their accessors
 * protected. A derived class opens the ones it needs with using-declarations, getter and setter as
 * a pair, and its constructor makes the matching sets. A set that was not made stays a null
 * pointer, so what a class opens and what its constructor makes have to agree. Copying sits in the
 * base, because a derived class cannot read protected members through a base reference.
 */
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
    // The names give the edge first and the place along it second, so tblTopLeft and tblLeftTop
    // are two different values, 0 and 6. The values run on from 0 to 11 in this order.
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
// Repeats the enumerators in the order of the enum. A place added, renamed or moved above has to
// be changed here too.
QZ_ENUM_NAMES(TQzTextBoxLayout, tblTopLeft, tblTopCenter, tblTopRight, tblBottomLeft, tblBottomCenter, tblBottomRight,
              tblLeftTop, tblLeftCenter, tblLeftBottom, tblRightTop, tblRightCenter, tblRightBottom)

// What the text groups below share: every value and set any of them
// publishes. Each group makes public, and creates the sets of, only what its
// controls use; the rest keeps its default and never reaches a form file.
class TQzControlText : public TQzBasicText {
    QZ_OBJECT(TQzControlText, TQzBasicText)
public:
    // Defined in the source file, not inline: deleting the unique_ptr members needs the complete
    // set classes, and this header only declares them. An inline or implicit destructor would not
    // compile where those classes are unknown.
    ~TQzControlText() override;

protected:
    // Memos and rich edits start with WordWrap on.
    explicit TQzControlText(TObject* owner, bool wordWrap = false);

    // From here to the last background set the accessors are protected, so an outside caller
    // reaches one only through a class that names it in a public using-declaration. Getter and
    // setter have to be opened together for the pair to work as a property.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    // The one value here whose start depends on the group: it comes from the constructor's
    // wordWrap argument, false unless the derived class passes true.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value);
    TQzFontStyle FontStyle() const { return FFontStyle; }
    void SetFontStyle(TQzFontStyle value);
    Integer Spacing3D() const { return FSpacing3D; }
    void SetSpacing3D(Integer value);
    // TQzBoxText hides this pair with its own Layout of another type. For the other groups that
    // open it, this is the one that counts.
    TQzLayout Layout() const { return FLayout; }
    void SetLayout(TQzLayout value);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value);
    // TQzLabelText does not open this pair. The alignment of an attached caption label is worked
    // out by TQzILabelText from the label's mask text, not from FAlignment.
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value);
    // Hands out the owned set without giving it away: the caller must not delete it, and the
    // pointer dies with the group. It is null in a group whose constructor did not make this set,
    // and the same goes for the getters of the other sets below.
    TQzSetColor* SetColLight() const { return FSetColLight.get(); }
    // The doubled Set is no slip: the property itself is called SetColLight, so SetColLight() is
    // its getter and SetSetColLight its setter. The other set properties follow the same pattern.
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
    TQzSetColor* SetColDisabled() const { return FSetColDisabled.get(); }
    void SetSetColDisabled(TQzSetColor* value);
    TQzSetColor* SetColReadOnly() const { return FSetColReadOnly.get(); }
    void SetSetColReadOnly(TQzSetColor* value);
    TQzSetColor* SetColFocused() const { return FSetColFocused.get(); }
    void SetSetColFocused(TQzSetColor* value);
    // The backgrounds cover six of the states that also have a colour. Light, shadow and
    // accelerator character have a colour alone.
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);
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

    // Every value of `source`, and each set both groups have, reported once.
    void AssignControlText(const TQzControlText& source);

    // Each group makes those it publishes, in its constructor.
    std::unique_ptr<TQzSetColor> FSetColLight;
    // These pointers are protected, not private, so that the constructor of a derived class can
    // fill them. They start empty, and the unique_ptr deletes whatever was put in.
    std::unique_ptr<TQzSetColor> FSetColShadow;
    std::unique_ptr<TQzSetColor> FSetColAccelChar;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetColor> FSetColPositives;
    std::unique_ptr<TQzSetColor> FSetColNegatives;
    std::unique_ptr<TQzSetColor> FSetColDisabled;
    std::unique_ptr<TQzSetColor> FSetColReadOnly;
    std::unique_ptr<TQzSetColor> FSetColFocused;
    // A new kind of set needs its pointer here, its accessor pair above, a using-declaration in
    // each class that publishes it, and the code in that class's constructor that makes it.
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzSetBackGround> FSetBGPositives;
    std::unique_ptr<TQzSetBackGround> FSetBGNegatives;
    std::unique_ptr<TQzSetBackGround> FSetBGDisabled;
    std::unique_ptr<TQzSetBackGround> FSetBGReadOnly;
    std::unique_ptr<TQzSetBackGround> FSetBGFocused;

private:
    // These starting values also serve as the declared defaults of published properties:
    // ilabel_text.cpp, for one, repeats 0 for Width and Angle, 1 for Spacing3D, fosNormal and
    // layCenter. Change a value in both places, or a new label no longer starts at its declared
    // default.
    bool FVisible = true;
    Integer FWidth = 0;
    // Has no starting value here because the constructor sets it from its argument. A further
    // constructor would have to do the same, or the flag would be read uninitialised.
    bool FWordWrap;
    Integer FAngle = 0;
    TQzFontStyle FFontStyle = fosNormal;
    // Starts at 1, unlike the other numbers of the group, which start at 0.
    Integer FSpacing3D = 1;
    TQzLayout FLayout = layCenter;
    bool FShowAccelChar = false;
    TQzAlignment FAlignment = aliLeft;
};

// The text of labels and data-aware labels.
class TQzLabelText : public TQzControlText {
    // TQzILabelText forwards to this class. Closing Width, FontStyle, Angle, Spacing3D, Layout or
    // one of the light, shadow, accelerator, disabled or read-only colours here would stop that
    // class from compiling.
    QZ_OBJECT(TQzLabelText, TQzControlText)
public:
    // Eleven sets are opened below, three backgrounds and eight colours, and this constructor has
    // to make all of them. The focused sets and the disabled and read-only backgrounds are not
    // opened, so they can stay null.
    explicit TQzLabelText(TObject* owner);

    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetBGNegatives, TQzControlText::SetSetBGNegatives;
    using TQzControlText::SetBGPositives, TQzControlText::SetSetBGPositives;
    using TQzControlText::SetBGSelected, TQzControlText::SetSetBGSelected;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColDisabled, TQzControlText::SetSetColDisabled;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColNegatives, TQzControlText::SetSetColNegatives;
    using TQzControlText::SetColPositives, TQzControlText::SetSetColPositives;
    using TQzControlText::SetColReadOnly, TQzControlText::SetSetColReadOnly;
    using TQzControlText::SetColSelected, TQzControlText::SetSetColSelected;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::ShowAccelChar, TQzControlText::SetShowAccelChar;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Visible, TQzControlText::SetVisible;
    using TQzControlText::Width, TQzControlText::SetWidth;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;
};

// The text of memos.
class TQzMemoText : public TQzControlText {
    // Opens two plain values and none of the sets declared in TQzControlText, so its constructor
    // has no set of that class to make. Font and text colour come from TQzBasicText.
    QZ_OBJECT(TQzMemoText, TQzControlText)
public:
    explicit TQzMemoText(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;
};

// The text of rich edits.
class TQzRichEditText : public TQzControlText {
    // Opens the same members as TQzMemoText but is its sibling, not its descendant. A class test
    // for one does not accept the other, so code that serves both has to name both or work on
    // TQzControlText.
    QZ_OBJECT(TQzRichEditText, TQzControlText)
public:
    explicit TQzRichEditText(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;
};

// The texts of the status bar and of each of its panels.
class TQzStatusBarTexts : public TQzControlText {
    // Opens what TQzLabelText opens, less the selected background and the selected, disabled and
    // read-only colours. A change to the plain values or effects of one class may be wanted in the
    // other.
    QZ_OBJECT(TQzStatusBarTexts, TQzControlText)
public:
    // Has seven sets to make: the backgrounds for negatives and positives, and the accelerator,
    // light, negative, positive and shadow colours.
    explicit TQzStatusBarTexts(TObject* owner);

    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetBGNegatives, TQzControlText::SetSetBGNegatives;
    using TQzControlText::SetBGPositives, TQzControlText::SetSetBGPositives;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColNegatives, TQzControlText::SetSetColNegatives;
    using TQzControlText::SetColPositives, TQzControlText::SetSetColPositives;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::ShowAccelChar, TQzControlText::SetShowAccelChar;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Visible, TQzControlText::SetVisible;
    using TQzControlText::Width, TQzControlText::SetWidth;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;
};

// The text of edits and combo boxes: colours and backgrounds by value sign and state.
class TQzEditText : public TQzControlText {
    // The one group in this header that opens the focused sets and the disabled and read-only
    // backgrounds. It opens no effects or placement: FontStyle, Angle, Layout and Spacing3D keep
    // their starting values, and the light and shadow colours are not published.
    QZ_OBJECT(TQzEditText, TQzControlText)
public:
    // Makes five backgrounds and five colours, one of each for disabled, focused, negatives,
    // positives and read-only. Add a state to both halves to keep them paired.
    explicit TQzEditText(TObject* owner);

    using TQzControlText::SetBGDisabled, TQzControlText::SetSetBGDisabled;
    using TQzControlText::SetBGFocused, TQzControlText::SetSetBGFocused;
    using TQzControlText::SetBGNegatives, TQzControlText::SetSetBGNegatives;
    using TQzControlText::SetBGPositives, TQzControlText::SetSetBGPositives;
    using TQzControlText::SetBGReadOnly, TQzControlText::SetSetBGReadOnly;
    using TQzControlText::SetColDisabled, TQzControlText::SetSetColDisabled;
    using TQzControlText::SetColFocused, TQzControlText::SetSetColFocused;
    using TQzControlText::SetColNegatives, TQzControlText::SetSetColNegatives;
    using TQzControlText::SetColPositives, TQzControlText::SetSetColPositives;
    using TQzControlText::SetColReadOnly, TQzControlText::SetSetColReadOnly;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;
};

// The caption of speed buttons and bit buttons; Visible is always written.
class TQzButtonText : public TQzControlText {
    // WordWrap and ShowAccelChar stay closed although the accelerator colour is open. No
    // background set is open either, so a caller cannot ask this group for one.
    QZ_OBJECT(TQzButtonText, TQzControlText)
public:
    // Four colour sets belong to this group: accelerator character, disabled, light and shadow.
    explicit TQzButtonText(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColDisabled, TQzControlText::SetSetColDisabled;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Visible, TQzControlText::SetVisible;
    using TQzControlText::Width, TQzControlText::SetWidth;
};

// The base of the menus' texts.
class TQzSmallText : public TQzControlText {
    // Visible and WordWrap are not opened, so they hold their starting values, true and false, for
    // users of this class. A class derived from it can still open them, since they are protected
    // and not private.
    QZ_OBJECT(TQzSmallText, TQzControlText)
public:
    // Makes the selected background and the accelerator, light, selected and shadow colours.
    // Derived classes get these through this constructor and need to make only what they open in
    // addition.
    explicit TQzSmallText(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetBGSelected, TQzControlText::SetSetBGSelected;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColSelected, TQzControlText::SetSetColSelected;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Width, TQzControlText::SetWidth;
};

// The caption on the frame of a group box or radio group.
class TQzBoxText : public TQzControlText {
    // Adds two values of its own to the shared ones. AssignControlText works on TQzControlText and
    // cannot see them, so copying a box text in full also means copying FCaption and this class's
    // FLayout.
    QZ_OBJECT(TQzBoxText, TQzControlText)
public:
    // Five colour sets are opened above the caption: accelerator character, disabled, light,
    // read-only and shadow. There is no background among them.
    explicit TQzBoxText(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColDisabled, TQzControlText::SetSetColDisabled;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColReadOnly, TQzControlText::SetSetColReadOnly;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Width, TQzControlText::SetWidth;

    // Returns a reference to the stored string, not a copy. Copy it before a call that may set the
    // caption or destroy the group.
    const String& Caption() const { return FCaption; }
    // Compared exactly: another letter case is a change.
    void SetCaption(const String& value);
    // Hides the Layout pair of TQzControlText, which takes a TQzLayout and stays protected. A box
    // text therefore carries two layouts, and outside code sees this one.
    TQzTextBoxLayout Layout() const { return FLayout; }
    void SetLayout(TQzTextBoxLayout value);

private:
    String FCaption;
    // Separate from the private FLayout of the base, which stays at layCenter unless base code
    // changes it. A caption starts at the left of the top edge.
    TQzTextBoxLayout FLayout = tblTopLeft;
};

// The base of the item texts of list boxes, privilege lists and drop-down lists.
class TQzGroupTexts : public TQzControlText {
    // Opens the same members as TQzRadioGroupTexts with one difference: this class has the
    // disabled colour where that one has the accelerator colour.
    QZ_OBJECT(TQzGroupTexts, TQzControlText)
public:
    // Makes one background, for selected items, and four colours: disabled, light, selected and
    // shadow.
    explicit TQzGroupTexts(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetBGSelected, TQzControlText::SetSetBGSelected;
    using TQzControlText::SetColDisabled, TQzControlText::SetSetColDisabled;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColSelected, TQzControlText::SetSetColSelected;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Visible, TQzControlText::SetVisible;
    using TQzControlText::Width, TQzControlText::SetWidth;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;

    // From its own class every value and set; then the font and text colour with one report.
    void Assign(const TPersistent* source) override;
};

// The item texts of the radio group.
class TQzRadioGroupTexts : public TQzControlText {
    // Not related to TQzGroupTexts by inheritance, in spite of the near-identical list. An Assign
    // between the two does not find its own class in the source.
    QZ_OBJECT(TQzRadioGroupTexts, TQzControlText)
public:
    // Makes the selected background and the accelerator, light, selected and shadow colours. The
    // disabled colour is not published here and need not exist.
    explicit TQzRadioGroupTexts(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetBGSelected, TQzControlText::SetSetBGSelected;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColSelected, TQzControlText::SetSetColSelected;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Visible, TQzControlText::SetVisible;
    using TQzControlText::Width, TQzControlText::SetWidth;
    using TQzControlText::WordWrap, TQzControlText::SetWordWrap;

    // From its own class every value and set; then the font and text colour with one report.
    void Assign(const TPersistent* source) override;
};

// The texts of the page control's tabs.
class TQzTabsTexts : public TQzControlText {
    // A selected tab has its own text colour but no background set here. WordWrap and
    // ShowAccelChar are closed as well.
    QZ_OBJECT(TQzTabsTexts, TQzControlText)
public:
    // Six colour sets to make: accelerator character, disabled, light, read-only, selected and
    // shadow.
    explicit TQzTabsTexts(TObject* owner);

    using TQzControlText::Alignment, TQzControlText::SetAlignment;
    using TQzControlText::Angle, TQzControlText::SetAngle;
    using TQzControlText::FontStyle, TQzControlText::SetFontStyle;
    using TQzControlText::Layout, TQzControlText::SetLayout;
    using TQzControlText::SetColAccelChar, TQzControlText::SetSetColAccelChar;
    using TQzControlText::SetColDisabled, TQzControlText::SetSetColDisabled;
    using TQzControlText::SetColLight, TQzControlText::SetSetColLight;
    using TQzControlText::SetColReadOnly, TQzControlText::SetSetColReadOnly;
    using TQzControlText::SetColSelected, TQzControlText::SetSetColSelected;
    using TQzControlText::SetColShadow, TQzControlText::SetSetColShadow;
    using TQzControlText::Spacing3D, TQzControlText::SetSpacing3D;
    using TQzControlText::Visible, TQzControlText::SetVisible;
    using TQzControlText::Width, TQzControlText::SetWidth;
};
