#pragma once
// TMetafile: a metafile (WMF, with or without the placeable header)
// or an enhanced metafile (EMF). The file's bytes are kept and saved
// unchanged; Enhanced chooses the format written, and a change of format
// writes the picture's records translated into the other one.
#include <vector>

#include "platform/graphics/graphic.h"

class TMetafile : public TGraphic {
    QZ_OBJECT(TMetafile, TGraphic)
public:
    TMetafile();
    ~TMetafile() override;

    // Another TMetafile is copied; null empties.
    void Assign(const TPersistent* source) override;

    // The size follows the file's header: both raise EAbstractError.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // The format SaveToStream writes: EMF when set, WMF with the placeable
    // header otherwise. Loading sets it to the format read.
    bool Enhanced() const { return FEnhanced; }
    void SetEnhanced(bool value);
    // The size in hundredths of a millimetre.
    int MMWidth() const { return FMMWidth; }
    int MMHeight() const { return FMMHeight; }

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // CF_ENHMETAFILE or CF_METAFILEPICT: a global memory block holding the file.
    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) override;
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) override;

protected:
    // Plays the records with the picture's frame fitted to `rect`.
    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool GetEmpty() const override { return FData.empty(); }
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    bool GetTransparent() const override { return true; }
    // As form files hold it: the length (Int32), then the file.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;

private:
    std::vector<Byte> Converted(bool enhanced) const;

    std::vector<Byte> FData;  // the file as loaded
    bool FDataEnhanced = false;
    bool FEnhanced = false;
    int FWidth = 0;  // pixels at 96 per inch
    int FHeight = 0;
    int FMMWidth = 0;
    int FMMHeight = 0;
};
