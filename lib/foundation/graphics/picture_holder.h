#pragma once
// TQzPicture: the picture of the image controls and the grid's image cells.
// Its stream can carry the class name of its graphic, so that it reads back
// into the right class:
//   [length N <= 63][N characters of the class name]   with StoreClassName
//   [word 1][word 256][Int32 size]                       for a bitmap
//   the graphic as it writes itself
#include "platform/graphics/picture.h"

class TQzPicture : public TPicture {
    QZ_OBJECT(TQzPicture, TPicture)
public:
    TQzPicture();
    ~TQzPicture() override;

    bool StoreClassName() const { return FStoreClassName; }
    void SetStoreClassName(bool value) { FStoreClassName = value; }
    // The class a stream without class name is read as; null reads nothing.
    TGraphicClass DefaultGraphicClass() const { return FDefaultGraphicClass; }
    void SetDefaultGraphicClass(TGraphicClass value) { FDefaultGraphicClass = value; }

    // Reads from the start of the stream. Damaged contents, and a stored class
    // name that is damaged, over-long or not registered, leave the picture
    // empty without raising; without a stored name and a default class the
    // picture stays as it was. A default class that is no graphic class one
    // can make raises EInvalidGraphic, and running out of memory raises
    // EOutOfMemory, both with the picture as it was. A bitmap whose header is
    // missing or does not match the stream is read from where the header
    // would be.
    void LoadFromStream(TStream& stream);
    // Nothing without a graphic.
    void SaveToStream(TStream& stream);

    // Fires when the picture itself changed (a new graphic), not its graphic's content.
    TNotifyEvent OnPictureChanged;

protected:
    void Changed(TObject* sender) override;
    // "Data" holds the picture in its own stream format, so that a form file
    // reads back as the picture's settings say and damaged data reads as empty.
    void DefineProperties(TFiler& filer) override;

private:
    bool FStoreClassName = false;
    TGraphicClass FDefaultGraphicClass = nullptr;
};
