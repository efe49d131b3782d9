#pragma once
// What the image control and the focusable image control have in common for
// those that work on their picture without knowing which of the two they
// hold: the blob adapter, the automatic popup menu, the file dialogs and the
// image bar. Both controls are image hosts.
#include <memory>

#include "lib/groups/image_groups.h"
#include "lib/foundation/graphics/format_graphics.h"
#include "lib/foundation/values/blob.h"
#include "platform/graphics/picture.h"

class TControl;
class TField;
class TQzImageBar;
class TQzImageHost;
class TQzPicture;

// The `Image` settings group of an image control: the picture box and how
// the picture is decoded and drawn.
class TQzImageImage : public TQzBasicImage {
    QZ_OBJECT(TQzImageImage, TQzBasicImage)
public:
    explicit TQzImageImage(TObject* owner);

    TQzQualityGraphic Quality() const { return FQuality; }
    void SetQuality(TQzQualityGraphic value);

private:
    TQzQualityGraphic FQuality = qugMiddle;
};

// The focusable image's group: the same settings.
class TQzFocusImageImage : public TQzImageImage {
    QZ_OBJECT(TQzFocusImageImage, TQzImageImage)
public:
    explicit TQzFocusImageImage(TObject* owner) : TQzImageImage(owner) {}
};

// The blob adapter: everything that moves a picture into or out of an image
// control goes through it, so that the control hears of the edit first.
class TQzImageBlob : public TQzBlob {
    QZ_OBJECT(TQzImageBlob, TQzBlob)
public:
    explicit TQzImageBlob(TQzImageHost& host) : FHost(host) {}

    void Clear() override;
    bool IsEmpty() const override;
    // The picture's own stream format, without starting an edit.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    // By the file's extension. A file that cannot be read leaves the picture
    // empty and raises.
    void LoadFromFile(const String& fileName) override;
    // In the graphic's own format.
    void SaveToFile(const String& fileName) override;
    // Another blob, a picture, a graphic or the clipboard replaces the
    // picture; a source that cannot give one leaves it empty and raises.
    void Assign(const TPersistent* source) override;

protected:
    void AssignTo(TPersistent* dest) const override;
    TQzImageHost& Host() const { return FHost; }

private:
    TQzImageHost& FHost;
};

// The focusable image's adapter also puts its picture on the clipboard.
class TQzFocusImageBlob : public TQzImageBlob {
    QZ_OBJECT(TQzFocusImageBlob, TQzImageBlob)
public:
    explicit TQzFocusImageBlob(TQzImageHost& host) : TQzImageBlob(host) {}

protected:
    void AssignTo(TPersistent* dest) const override;
};

class TQzImageHost {
public:
    virtual ~TQzImageHost() = default;

    virtual TControl* HostControl() = 0;
    virtual TQzPicture* GetPicture() const = 0;
    virtual TQzImageImage* Image() const = 0;
    virtual TQzImageBlob* Blob() const = 0;
    virtual bool AutoDetect() const = 0;
    virtual const String& RegistryDirectory() const = 0;
    // The bound data field; nil without data.
    virtual TField* GetField() { return nullptr; }
    virtual bool CanModify() = 0;
    // The picture is about to change.
    virtual void StartEdit() = 0;
    virtual void UpdatePopupItems() = 0;

    // The picture holds no graphic.
    bool IsEmpty() const;
    // The class the file dialogs offer: the fixed class, or with AutoDetect
    // the class of the graphic shown (nil without one).
    TGraphicClass DialogGraphicClass() const;

    // The image bar attached to the control. Attaching takes the control
    // away from the bar it had.
    TQzImageBar* ImageBar() const { return FImageBar; }
    void SetImageBar(TQzImageBar* bar);
    void ClearImageBar() { FImageBar = nullptr; }

protected:
    // Frees the bar of its image; the destructors of the controls call it.
    void DetachImageBar();

private:
    TQzImageBar* FImageBar = nullptr;
};

// The host behind a component, nil when it is no image control.
TQzImageHost* AsImageHost(TObject* object);
