/*
 * Fits the general text bar to a rich edit by overriding its hooks. The element hooks work on an
 * index that is cast straight to the element enum and looked up in FElementsShow, while the
 * control hooks answer for the one rich edit held in FRichEdit. That pointer starts null and
 * DropControl sets it back to null.
 */
#pragma once
// TQzRichEditBar: the tool bar of one rich edit: its location, and buttons
// that load the text from a file, save it as rich text, open the rich-text
// editor and clear it.
#include "lib/bars/text_bar_base.h"
#include "platform/rtl/set.h"

class TQzCustomRichEdit;

// The order is part of the contract: ShowsElement casts an index to this enum, so index 3 means
// resEdit.
enum TQzRichEditBarElement { resLocation, resLoadText, resSaveText, resEdit, resClearText };
QZ_ENUM_NAMES(TQzRichEditBarElement, resLocation, resLoadText, resSaveText, resEdit, resClearText)
using TQzRichEditBarElementsShow = TSet<TQzRichEditBarElement>;

class TQzRichEditBar : public TQzCustomTextBar {
    QZ_OBJECT(TQzRichEditBar, TQzCustomTextBar)
public:
    explicit TQzRichEditBar(TComponent* owner);
    ~TQzRichEditBar() override;

    TQzCustomRichEdit* RichEdit() const { return FRichEdit; }
    void SetRichEdit(TQzCustomRichEdit* value);
    TQzRichEditBarElementsShow ElementsShow() const { return FElementsShow; }
    void SetElementsShow(TQzRichEditBarElementsShow value);
    const String& HintEdit() const { return HintOf(tekEdit); }
    void SetHintEdit(const String& value) { SetHintOf(tekEdit, value); }
    TQzMemoryLabel* HintEditId() const { return HintIdOf(tekEdit); }
    void SetHintEditId(TQzMemoryLabel* value);

protected:
    // Matches the five enum values, indices 0 to 4; a new element needs this count raised with it.
    int GetElementCount() override { return 5; }
    TQzTextBarElementKind KindAt(int index) const override;
    const TQzTextBarButtonLook& LookOf(TQzTextBarElementKind kind) const override;
    bool ShowsElement(int index) const override { return FElementsShow.Contains(TQzRichEditBarElement(index)); }

    TComponent* Control() const override;
    // Forgets the rich edit without deleting it, as the bar does not own it.
    void DropControl() override { FRichEdit = nullptr; }
    bool ControlMayChange() override;
    bool ControlLoaded() const override;
    bool ControlHasLines() const override;
    String ControlLocation() const override;
    TObject* ControlField() override;
    TQzBlob* ControlBlob() const override;
    const String& ControlRegistryDirectory() const override;
    void ClearControl() override;
    void EditControl() override;
    const TQzTextFiles& Files() const override;

private:
    TQzCustomRichEdit* FRichEdit = nullptr;
    TQzRichEditBarElementsShow FElementsShow{resLocation, resLoadText, resSaveText, resEdit, resClearText};
};
