#pragma once
// TGraphic: the base of the picture classes (bitmaps, icons, metafiles,
// JPEG and GIF images). A canvas draws one through Draw; streams and the
// clipboard carry it through the slots its classes override.
#include <cstdint>

#include "platform/classes/persistent.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/events.h"
#include "platform/rtl/geometry.h"

class TCanvas;
class TStream;

enum TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent = TEvent<void(TObject* Sender, TProgressStage Stage, Byte PercentDone, bool RedrawNow,
                                   const TRect& R, const String& Msg)>;

class TGraphic : public TPersistent {
    QZ_OBJECT(TGraphic, TPersistent)
public:
    TGraphic();
    ~TGraphic() override;

    bool Empty() const { return GetEmpty(); }
    int Width() const { return GetWidth(); }
    virtual void SetWidth(int value) = 0;
    int Height() const { return GetHeight(); }
    virtual void SetHeight(int value) = 0;
    bool Modified() const { return FModified; }
    void SetModified(bool value);
    HPALETTE Palette() const { return GetPalette(); }
    virtual void SetPalette(HPALETTE value);
    // Set when the palette changed since the graphic was last realised.
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool value) { FPaletteModified = value; }
    bool Transparent() const { return GetTransparent(); }
    virtual void SetTransparent(bool value);

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    // Whole files through the stream slots; saving goes to a temporary name
    // that then replaces the file, so a failed save leaves the old file.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);
    // `data` is the clipboard's handle of the format's data.
    virtual void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette) = 0;
    virtual void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette) = 0;

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    // Paints the graphic scaled into `rect` of the canvas.
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    virtual bool GetEmpty() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual HPALETTE GetPalette() const { return nullptr; }
    virtual bool GetTransparent() const { return FTransparent; }
    // Marks the graphic modified and fires OnChange.
    virtual void Changed(TObject* sender);
    void Progress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                  const String& msg);
    // The "Data" property of form files: the graphic's stream, as its class
    // writes it; a graphic property (a form's Icon, a button's Glyph) stores it
    // as "Icon.Data", and an empty graphic stores nothing.
    void DefineProperties(TFiler& filer) override;
    virtual void ReadData(TStream& stream);
    virtual void WriteData(TStream& stream);
    virtual bool Equals(TGraphic* graphic);
    // To a TBitmap: the graphic drawn onto a white bitmap of its size.
    void AssignTo(TPersistent* dest) const override;

    friend class TCanvas;
    friend class TPicture;

private:
    bool FModified = false;
    bool FPaletteModified = false;
    bool FTransparent = false;
};
