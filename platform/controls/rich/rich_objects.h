#pragma once
// What a rich edit embeds: pictures, and objects. An object here is a
// file's data kept whole, shown by a picture of it (the file itself when it
// is a picture); it goes through saving and loading as rich text with both.
// Objects are not opened or edited in place: there is no server to run.
#include <memory>
#include <string>

#include "platform/rtl/geometry.h"
#include "platform/rtl/types.h"

class TGraphic;
class TCanvas;

// The picture formats rich text carries.
enum TRichPictureKind { rpkDib, rpkBitmap, rpkWmf, rpkEmf, rpkPng, rpkJpeg };

struct TRichPicture {
    TRichPictureKind Kind = rpkPng;
    std::string Data;  // the bytes as rich text holds them
    int Width = 0;     // \picw \pich: pixels for bitmaps, hundredths of a millimetre for metafiles
    int Height = 0;
    int GoalWidth = 0;  // twips; 0: from the picture
    int GoalHeight = 0;
    int ScaleX = 100;  // percent
    int ScaleY = 100;
    int MapMode = 8;           // \wmetafileN
    int BitmapType = 0;        // \wbitmapN
    int BitmapWidthBytes = 0;  // \wbmwidthbytes
    int BitsPerPixel = 1;      // \wbmbitspixel
    int Planes = 1;            // \wbmplanes
    bool operator==(const TRichPicture&) const = default;
};

class TRichObject {
public:
    // A picture; raises EInvalidGraphic "Invalid picture
    // in rich text" when its data cannot be decoded.
    explicit TRichObject(TRichPicture picture);
    // An object with its class, its data and the picture that shows it.
    TRichObject(String className, std::string objectData, TRichPicture picture);
    ~TRichObject();

    bool IsObject() const { return FIsObject; }
    const String& ClassName() const { return FClassName; }
    const std::string& ObjectData() const { return FObjectData; }
    const TRichPicture& Picture() const { return FPicture; }
    // Pixels on a 96-dpi screen.
    TSize DisplaySize() const;
    void Draw(TCanvas& canvas, const TRect& rect) const;

    bool operator==(const TRichObject& other) const {
        return FIsObject == other.FIsObject && FClassName == other.FClassName && FObjectData == other.FObjectData &&
               FPicture == other.FPicture;
    }

private:
    void Decode();

    bool FIsObject = false;
    String FClassName;
    std::string FObjectData;
    TRichPicture FPicture;
    std::shared_ptr<TGraphic> FGraphic;
};

// An object made from a file: its bytes as the object's data, shown by the
// file's picture. Raises EConvertError "Cannot insert '<file>': not a picture"
// for a file that is no PNG, JPEG or BMP picture, EFOpenError when it cannot be read.
std::shared_ptr<const TRichObject> RichObjectFromFile(const String& fileName);
