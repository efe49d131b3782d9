/*
 * Keeps each group's options as plain fields and its colours, fonts, backgrounds and images as
 * owned objects. Plain values are written through Store, object values through Assign into the
 * part made by the constructor, so a pointer from a getter stays valid as long as the group lives.
 * Two groups also compute: the empty text picks between its own string and a message reference,
 * and the notes line derives its height from visibility, line count and frame style.
 */
#pragma once
// The grid's groups for selected cells, the text of an empty grid, the
// notes line below each row, the locator arrows shown while columns and
// bands are dragged, and the tree lines. Same change protocol as the other
// settings groups of the grid.
#include "lib/foundation/graphics/bevel_style.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/grid/grid_settings.h"

// Two parallel pairs of background and text colour, one for the selected and one for the
// multi-selected state. Both pairs start from the same named defaults, so they differ only once
// one of them is changed.
class TQzGridText : public TQzGridSettings {
    QZ_OBJECT(TQzGridText, TQzGridSettings)
public:
    explicit TQzGridText(TQzCustomGrid* grid);

    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    // Assigns into the owned set and never takes over the pointer, so the caller goes on owning
    // value. The other setters of object parts work the same way.
    void SetSetBGSelected(TQzSetBackGround* value) { FSetBGSelected->Assign(value); }
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value) { FSetColSelected->Assign(value); }
    TQzSetBackGround* SetBGMultiSelected() const { return FSetBGMultiSelected.get(); }
    void SetSetBGMultiSelected(TQzSetBackGround* value) { FSetBGMultiSelected->Assign(value); }
    TQzSetColor* SetColMultiSelected() const { return FSetColMultiSelected.get(); }
    void SetSetColMultiSelected(TQzSetColor* value) { FSetColMultiSelected->Assign(value); }

private:
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetBackGround> FSetBGMultiSelected;
    std::unique_ptr<TQzSetColor> FSetColMultiSelected;
};

// Holds two sources for one message: FText, set directly, and FTextId, a reference to a packaged
// message. Readers that display the message want Text(); StoredText() is for storing and editing
// the group's own string.
class TQzGridTextEmpty : public TQzGridSettings {
    QZ_OBJECT(TQzGridTextEmpty, TQzGridSettings)
public:
    explicit TQzGridTextEmpty(TQzCustomGrid* grid);

    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    // The TextId message while that reference is defined, else the own text.
    String Text() const;
    const String& StoredText() const { return FText; }
    void SetText(const String& value) { Store(FText, value); }
    TQzMemoryMessage* TextId() const { return FTextId.get(); }
    void SetTextId(TQzMemoryMessage* value) { FTextId->Assign(value); }

private:
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    // Kept even while TextId is defined and overrides it.
    String FText;
    std::unique_ptr<TQzMemoryMessage> FTextId;
};

// The notes group starts hidden, and LineHeight then yields 0, so callers can add its result to a
// row's height without testing Visible first.
class TQzGridNotes : public TQzGridSettings {
    QZ_OBJECT(TQzGridNotes, TQzGridSettings)
public:
    explicit TQzGridNotes(TQzCustomGrid* grid);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value, true); }
    // Lines of text of the notes line, at least one.
    Integer ShowLines() const { return FShowLines; }
    // Values below 1 are raised before storing: 0 and -3 both become 1, so LineHeight never
    // multiplies by zero or a negative count.
    void SetShowLines(Integer value) { Store(FShowLines, value < 1 ? 1 : value); }
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value) { FSetFont->Assign(value); }
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value) { FSetColText->Assign(value); }
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
    TQzBevelStyle Style() const { return FStyle; }
    // The style also decides Margin and through it the height: a single 13 pixel line takes 16
    // pixels with besNone, but 13 + 4 = 17, rounded to 18, with a frame.
    void SetStyle(TQzBevelStyle value) { Store(FStyle, value); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    void SetSetColBox(TQzSetColor* value) { FSetColBox->Assign(value); }

    // The inner margin: 2 pixels inside a frame, else 1.
    Integer Margin() const { return FStyle == besNone ? 1 : 2; }
    // The notes line's height for text lines `lineHeight` high: 0 when
    // hidden, else ShowLines lines and both margins, rounded up to even.
    Integer LineHeight(Integer lineHeight) const;

private:
    bool FVisible = false;
    Integer FShowLines = 1;
    std::unique_ptr<TQzSetFont> FSetFont;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    TQzBevelStyle FStyle = besNone;
    std::unique_ptr<TQzSetColor> FSetColBox;
};

// Each direction has its own image object, so assigning one leaves the other as it was.
class TQzGridLocators : public TQzGridSettings {
    QZ_OBJECT(TQzGridLocators, TQzGridSettings)
public:
    explicit TQzGridLocators(TQzCustomGrid* grid);

    TQzMemoryImage* VertLoc() const { return FVertLoc.get(); }
    void SetVertLoc(TQzMemoryImage* value) { FVertLoc->Assign(value); }
    TQzMemoryImage* HorzLoc() const { return FHorzLoc.get(); }
    void SetHorzLoc(TQzMemoryImage* value) { FHorzLoc->Assign(value); }

private:
    std::unique_ptr<TQzMemoryImage> FVertLoc;
    std::unique_ptr<TQzMemoryImage> FHorzLoc;
};

// Expand and contract glyphs, line colour and indent can be set independently; VisibleLines is a
// flag of its own and does not alter TreeWidth.
class TQzGridTree : public TQzGridSettings {
    QZ_OBJECT(TQzGridTree, TQzGridSettings)
public:
    explicit TQzGridTree(TQzCustomGrid* grid);

    bool VisibleLines() const { return FVisibleLines; }
    void SetVisibleLines(bool value) { Store(FVisibleLines, value); }
    TQzMemoryImage* ImageExpand() const { return FImageExpand.get(); }
    void SetImageExpand(TQzMemoryImage* value) { FImageExpand->Assign(value); }
    TQzMemoryImage* ImageContract() const { return FImageContract.get(); }
    void SetImageContract(TQzMemoryImage* value) { FImageContract->Assign(value); }
    TQzSetColor* SetColLines() const { return FSetColLines.get(); }
    void SetSetColLines(TQzSetColor* value) { FSetColLines->Assign(value); }
    // The indent of one level.
    Integer TreeWidth() const { return FTreeWidth; }
    void SetTreeWidth(Integer value) { Store(FTreeWidth, value); }

private:
    bool FVisibleLines = true;
    std::unique_ptr<TQzMemoryImage> FImageExpand;
    std::unique_ptr<TQzMemoryImage> FImageContract;
    std::unique_ptr<TQzSetColor> FSetColLines;
    // Has to equal the def(15) in the published properties.
    Integer FTreeWidth = 15;
};
