#pragma once
// The memo bar and rich-edit bar pages: which elements the bar shows, its
// width, and the look of its buttons. A bar takes only the widths its
// elements allow, so the size edit always shows the width the bar took.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzCheckBox;
class TQzComboBox;
class TQzCustomTextBar;
class TQzEdit;
class TQzListBox;
class TQzMemoBar;
class TQzRichEditBar;

class TCtTextBarPage : public TCtEditPage {
    QZ_OBJECT(TCtTextBarPage, TCtEditPage)
public:
    TCtTextBarPage(TComponent* owner, const String& caption);

    TQzListBox* LBEleShow;
    TQzEdit* EdSize;
    TQzComboBox* CBShape = nullptr;
    TQzCheckBox* CBShadow;
    TQzCheckBox* CBFlat;

protected:
    void DoCreate() override;
    // The element list's items: their "User" labels and English captions.
    void AddElementItems(std::initializer_list<std::pair<Integer, const char*>> items);
    virtual TQzCustomTextBar& Bar() const = 0;
    virtual void ShowElement(Integer index, bool shown) = 0;

private:
    void LBEleShowValidate();
    void EdSizeValidate();
};

class TFrMemoBar1 : public TCtTextBarPage {
    QZ_OBJECT(TFrMemoBar1, TCtTextBarPage)
public:
    explicit TFrMemoBar1(TComponent* owner);

    TQzMemoBar* MemoBar;

protected:
    TQzCustomTextBar& Bar() const override;
    void ShowElement(Integer index, bool shown) override;
};

class TFrRichEditBar1 : public TCtTextBarPage {
    QZ_OBJECT(TFrRichEditBar1, TCtTextBarPage)
public:
    explicit TFrRichEditBar1(TComponent* owner);

    TQzRichEditBar* RichEditBar;

protected:
    TQzCustomTextBar& Bar() const override;
    void ShowElement(Integer index, bool shown) override;
};
