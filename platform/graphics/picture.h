#pragma once
// TPicture: holds one graphic of any registered class, loads it from files
// (by extension) and streams (by signature), and keeps the registry of
// graphic classes: file extensions with their descriptions, and clipboard
// formats.
#include <functional>
#include <memory>

#include "platform/graphics/graphic.h"

class TBitmap;
class TIcon;
class TMetafile;

// A class derived from TGraphic.
using TGraphicClass = TClass;

class TPicture : public TPersistent {
    QZ_OBJECT(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // Holds a copy of `value` (null: no graphic).
    void SetGraphic(const TGraphic* value);
    // The graphic as that class; another kind of graphic is replaced by an empty one.
    TBitmap* Bitmap();
    TIcon* Icon();
    TMetafile* Metafile();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // The class registered for the file's extension (any letter case) reads
    // it; an unknown extension raises EInvalidGraphic "Unknown picture file
    // extension (.ext)". A failed load keeps the graphic held before.
    void LoadFromFile(const String& fileName);
    // The graphic in its own format; nothing without a graphic.
    void SaveToFile(const String& fileName);
    // The class is told by the first bytes (bmp, ico, wmf, emf, jpg, gif,
    // png) and must be registered; otherwise EInvalidGraphic "Unknown picture format".
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);

    // A TPicture gives its graphic, a TGraphic itself, null clears.
    void Assign(const TPersistent* source) override;

    void LoadFromClipboardFormat(Word format, uintptr_t data, HPALETTE palette);
    void SaveToClipboardFormat(Word& format, uintptr_t& data, HPALETTE& palette);
    static bool SupportsClipboardFormat(Word format);

    // The registry. A repeated extension takes the new description and class.
    static void RegisterFileFormat(const String& extension, const String& description, TGraphicClass graphicClass);
    static void RegisterClipboardFormat(Word format, TGraphicClass graphicClass);
    // Removes every file and clipboard format of the class and its descendants.
    static void UnregisterGraphicClass(TGraphicClass graphicClass);
    // Case-insensitive; a leading dot is ignored. Null when none.
    static TGraphicClass FindGraphicClassByExtension(const String& extension);
    static TGraphicClass FindGraphicClassByName(const String& className);

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    // The picture's own changes pass the picture, its graphic's the graphic.
    virtual void Changed(TObject* sender);
    virtual void Progress(TObject* sender, TProgressStage stage, Byte percentDone, bool redrawNow, const TRect& r,
                          const String& msg);
    // A TGraphic destination is assigned the graphic.
    void AssignTo(TPersistent* dest) const override;
    // "Data": the graphic's class name (a length byte and the name), then its data.
    void DefineProperties(TFiler& filer) override;

private:
    // A new graphic of the class, watched by the picture.
    std::unique_ptr<TGraphic> NewGraphic(TGraphicClass graphicClass);
    void Replace(std::unique_ptr<TGraphic> graphic);
    template <class G>
    G* ForceType();
    void ReadData(TStream& stream);
    void WriteData(TStream& stream);

    std::unique_ptr<TGraphic> FGraphic;
};

// The filter of an open dialog for the formats of `graphicClass` and its
// descendants: "All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp|...".
String GraphicFilter(TGraphicClass graphicClass);
// GraphicFilter's words ("All" and the formats' descriptions) in the
// user's language: the source the library installs answers the English
// word's translation, or '' to leave it English. Null leaves all English.
using TGraphicWordSource = std::function<String(const String& english)>;
void SetGraphicWordSource(TGraphicWordSource source);
// The extension of the first such format ("bmp"), "" when none.
String GraphicExtension(TGraphicClass graphicClass);
// "*.bmp;*.ico;..." of those formats.
String GraphicFileMask(TGraphicClass graphicClass);
