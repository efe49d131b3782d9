#pragma once
// MdiSample's main window "ExMDI": a multiple-document frame with a skinned
// main menu whose "Windows" item lists the open children, a button bar and a
// status bar. It opens each of its three children at most once at a time.
#include "platform/controls/core/form.h"

class TQzCApplication;
class TQzCForm;
class TQzMainMenu;
class TQzMenuItem;
class TQzPanel;
class TQzStatusBar;

class TForm1 : public TForm {
    QZ_OBJECT(TForm1, TForm)
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    TQzStatusBar* SB = nullptr;
    TQzPanel* QzPanel1 = nullptr;
    TQzCApplication* QzCApplication1 = nullptr;
    TQzCForm* CForm = nullptr;
    TQzMainMenu* QzMainMenu1 = nullptr;
    TQzMenuItem* Windows = nullptr;

    // The one child of each class, null while none exists.
    TCustomForm* Form2 = nullptr;
    TCustomForm* Form3 = nullptr;
    TCustomForm* Form4 = nullptr;

    void miCustomersClick(TObject* sender);
    void miSuppliersClick(TObject* sender);
    void miItemsClick(TObject* sender);
    void miCloseAllClick(TObject* sender);
    void miExitClick(TObject* sender);
    void CFormFormDestroy(TObject* sender);

private:
    // Opens the child of `reference` through the companion, and a new one a
    // cascade step from any child standing where it would open.
    void OpenChild(TCustomForm*& reference, TClass childClass);
    void CreatePackages();
    void CreateMainMenu();
    void CreateButtonBar();
    void CreateStatusBar();
};
