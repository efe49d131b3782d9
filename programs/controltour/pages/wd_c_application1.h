#pragma once
// TFrCApplication1: the application component and the packages it owns; each
// package button shows a screenshot of that package, and the drop-down parts
// offer screenshots of its details.
#include "programs/controltour/pages/component_page.h"

class TQzPopupMenu;
class TQzMenuItem;

class TFrCApplication1 : public TCtComponentPage {
    QZ_OBJECT(TFrCApplication1, TCtComponentPage)
public:
    explicit TFrCApplication1(TComponent* owner);

    void SBPkgSetupClick(TObject* sender);
    void SBPkgDisplayClick(TObject* sender);
    void SBPkgLanguageClick(TObject* sender);
    void SBPkgVarsClick(TObject* sender);
    void SBPrivilegesClick(TObject* sender);
    void SBPkgSetupDownClick(TObject* sender);
    void SBPkgDisplayDownClick(TObject* sender);
    void SBPkgLanguageDownClick(TObject* sender);
    void SBConfigurationClick(TObject* sender);

    TQzSpeedButton* SBPkgSetup = nullptr;
    TQzSpeedButton* SBPkgDisplay = nullptr;
    TQzSpeedButton* SBPkgLanguage = nullptr;
    TQzSpeedButton* SBPkgVars = nullptr;
    TQzSpeedButton* SBPrivileges = nullptr;
    TQzSpeedButton* SBConfiguration = nullptr;
    TQzPopupMenu* PMSetup = nullptr;
    TQzPopupMenu* PMDisplay = nullptr;
    TQzPopupMenu* PMLanguage = nullptr;

private:
    TQzSpeedButton* AddPackageButton(const String& name, Integer labelId, Integer textLabelId, int top);
    TQzPopupMenu* AddShotMenu(const String& name, const String& banner);
    // An item of `parent` that shows `shot`.
    TQzMenuItem* AddShotItem(TQzMenuItem* parent, const String& name, const TCtScreenshot& shot);
    void Show(const TCtScreenshot& shot);
};
