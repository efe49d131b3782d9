/*
 * Ties the shared text bar to a memo: the base asks about elements by index and about the edited
 * control in general terms, and the overrides answer for this bar. An element index is the numeric
 * value of a TQzMemoBarElement, so the order of that enum is part of the contract.
 */
#pragma once
// TQzMemoBar: the tool bar of one memo: its location, and buttons that load
// the text from a file, save it to a file and clear it.
#include "lib/bars/text_bar_base.h"
#include "platform/rtl/set.h"

class TQzCustomMemo;

enum TQzMemoBarElement { mesLocation, mesLoadText, mesSaveText, mesClearText };
QZ_ENUM_NAMES(TQzMemoBarElement, mesLocation, mesLoadText, mesSaveText, mesClearText)
using TQzMemoBarElementsShow = TSet<TQzMemoBarElement>;

class TQzMemoBar : public TQzCustomTextBar {
    QZ_OBJECT(TQzMemoBar, TQzCustomTextBar)
public:
    explicit TQzMemoBar(TComponent* owner);
    ~TQzMemoBar() override;

    TQzCustomMemo* Memo() const { return FMemo; }
    void SetMemo(TQzCustomMemo* value);
    TQzMemoBarElementsShow ElementsShow() const { return FElementsShow; }
    void SetElementsShow(TQzMemoBarElementsShow value);

protected:
    // Matches the number of values in TQzMemoBarElement; a new value there needs a higher count
    // here.
    int GetElementCount() override { return 4; }
    TQzTextBarElementKind KindAt(int index) const override;
    const TQzTextBarButtonLook& LookOf(TQzTextBarElementKind kind) const override;
    // The cast checks no range, so index must be 0 to 3; index 2 asks for mesSaveText.
    bool ShowsElement(int index) const override { return FElementsShow.Contains(TQzMemoBarElement(index)); }

    TComponent* Control() const override;
    void DropControl() override { FMemo = nullptr; }
    bool ControlMayChange() override;
    bool ControlLoaded() const override;
    bool ControlHasLines() const override;
    String ControlLocation() const override;
    TObject* ControlField() override;
    TQzBlob* ControlBlob() const override;
    const String& ControlRegistryDirectory() const override;
    void ClearControl() override;
    const TQzTextFiles& Files() const override;

private:
    // Not owned: DropControl forgets the pointer and deletes nothing.
    TQzCustomMemo* FMemo = nullptr;
    TQzMemoBarElementsShow FElementsShow{mesLocation, mesLoadText, mesSaveText, mesClearText};
};
