#pragma once
// TQzPkgDisplay: the skin of an application. Three named lists of sets
// (colours, fonts, backgrounds) in which every set reference resolves, the
// "System" and "User" image packages, free notes, the frame settings of
// skinned windows and of the hint window, and the standard package it was
// last updated from. Kept in its form ("Data") or in a "dis" file.
#include <memory>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/set_lists.h"

class TFont;
class TQzPkgImages;
class TStringList;

// The font of the "Dft_Font" set, which the first display package of the
// active application that is read scales to the screen. Start-up sets its
// source (lib/installation); without one nothing is scaled.
void SetLibraryFontSource(TFont* (*source)());

class TQzPkgDisplay : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgDisplay, TQzPkgInfo)
public:
    static const TQzPkgFormat Format;

    explicit TQzPkgDisplay(TComponent* owner);
    ~TQzPkgDisplay() override;

    TQzPkgDisplaySetsFont& SetsFont() const { return *FSetsFont; }
    TQzPkgDisplaySetsBackGround& SetsBackGround() const { return *FSetsBackGround; }
    TQzPkgDisplaySetsColor& SetsColor() const { return *FSetsColor; }
    TQzPkgImages& SystemImages() const { return *FSystemImages; }
    TQzPkgImages& UserImages() const { return *FUserImages; }
    // Every change of the lines is a change of the package.
    TStringList& Notes() const { return *FNotes; }

    // The installed standard display package last merged into this one.
    TDateTime UpdateDate() const { return FUpdateDate; }
    void SetUpdateDate(TDateTime value) { FUpdateDate = value; }
    const String& UpdateFileName() const { return FUpdateFileName; }
    void SetUpdateFileName(const String& value) { FUpdateFileName = value; }

    // The frame of skinned windows and of the hint window; kept and written,
    // read by those windows.
    Integer WndMarginLeft() const { return FWndMarginLeft; }
    void SetWndMarginLeft(Integer value) { FWndMarginLeft = value; }
    Integer WndMarginTop() const { return FWndMarginTop; }
    void SetWndMarginTop(Integer value) { FWndMarginTop = value; }
    Integer WndMarginRight() const { return FWndMarginRight; }
    void SetWndMarginRight(Integer value) { FWndMarginRight = value; }
    Integer WndMarginBottom() const { return FWndMarginBottom; }
    void SetWndMarginBottom(Integer value) { FWndMarginBottom = value; }
    Integer WndMarginAfterTitle() const { return FWndMarginAfterTitle; }
    void SetWndMarginAfterTitle(Integer value) { FWndMarginAfterTitle = value; }
    Integer WndTitleHeight() const { return FWndTitleHeight; }
    void SetWndTitleHeight(Integer value) { FWndTitleHeight = value; }
    Integer WndButtonsWidth() const { return FWndButtonsWidth; }
    void SetWndButtonsWidth(Integer value) { FWndButtonsWidth = value; }
    Integer WndButtonsHeight() const { return FWndButtonsHeight; }
    void SetWndButtonsHeight(Integer value) { FWndButtonsHeight = value; }
    Integer WndButtonsSpacing() const { return FWndButtonsSpacing; }
    void SetWndButtonsSpacing(Integer value) { FWndButtonsSpacing = value; }
    Integer WndButtonsMargin() const { return FWndButtonsMargin; }
    void SetWndButtonsMargin(Integer value) { FWndButtonsMargin = value; }
    bool WndWinRgn() const { return FWndWinRgn; }
    void SetWndWinRgn(bool value) { FWndWinRgn = value; }
    Integer HintMarginLeft() const { return FHintMarginLeft; }
    void SetHintMarginLeft(Integer value) { FHintMarginLeft = value; }
    Integer HintMarginTop() const { return FHintMarginTop; }
    void SetHintMarginTop(Integer value) { FHintMarginTop = value; }
    Integer HintMarginRight() const { return FHintMarginRight; }
    void SetHintMarginRight(Integer value) { FHintMarginRight = value; }
    Integer HintMarginBottom() const { return FHintMarginBottom; }
    void SetHintMarginBottom(Integer value) { FHintMarginBottom = value; }
    bool HintWinRgn() const { return FHintWinRgn; }
    void SetHintWinRgn(bool value) { FHintWinRgn = value; }

    // The package or either image package.
    bool GetModified() const override;
    void SetModified(bool value) override;
    // The file is the application's to load; here only the captions.
    void LoadInitial() override;
    // Caption := the caption of CaptionId, for every set whose CaptionId is defined.
    void RefreshCaptions();
    // Every set, image and note; the settings stay.
    void Clear() override;

    // The body, versions 0 to 9; a refused stream leaves the package as it
    // was. Writing gives version 9.
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;

private:
    // Moves the contents read into `read` here.
    void TakeOver(TQzPkgDisplay& read);
    // The frame and hint settings, which older files do not carry.
    void CopySettings(const TQzPkgDisplay& other);
    // Errors of the nested image packages name `outer`'s file and owner.
    void ReadBody(TReader& reader, Word version, const TQzPkgInfo& outer);
    void NotesChanged(TObject* sender);

    std::unique_ptr<TQzPkgDisplaySetsFont> FSetsFont;
    std::unique_ptr<TQzPkgDisplaySetsBackGround> FSetsBackGround;
    std::unique_ptr<TQzPkgDisplaySetsColor> FSetsColor;
    std::unique_ptr<TStringList> FNotes;
    TQzPkgImages* FSystemImages;  // owned as components
    TQzPkgImages* FUserImages;
    TDateTime FUpdateDate = 0;
    String FUpdateFileName;
    Integer FWndMarginLeft = 2;
    Integer FWndMarginTop = 2;
    Integer FWndMarginRight = 2;
    Integer FWndMarginBottom = 2;
    Integer FWndMarginAfterTitle = 2;
    Integer FWndTitleHeight = 28;
    Integer FWndButtonsWidth = 16;
    Integer FWndButtonsHeight = 16;
    Integer FWndButtonsSpacing = 2;
    Integer FWndButtonsMargin = 2;
    bool FWndWinRgn = false;
    Integer FHintMarginLeft = 2;
    Integer FHintMarginTop = 2;
    Integer FHintMarginRight = 2;
    Integer FHintMarginBottom = 2;
    bool FHintWinRgn = false;
};
