#pragma once
// TFrPrivileges1: eight controls bound to the privileges 0 to 7 appear, turn
// read-only or vanish as the chosen user's access file says; the user box's
// maintenance button opens the editor of those files.
#include "lib/groups/control_groups.h"
#include "programs/controltour/pages/component_page.h"

class TQzCheckBox;
class TQzComboBox;
class TQzEdit;
class TQzImage;

class TFrPrivileges1 : public TCtComponentPage {
    QZ_OBJECT(TFrPrivileges1, TCtComponentPage)
public:
    explicit TFrPrivileges1(TComponent* owner);
    ~TFrPrivileges1() override;

    void FormCreate(TObject* sender);
    void CBUserValidate(TObject* sender);
    void CBUserButtons(TObject* sender, TQzEditButton button);
    // The users of the data folder into CBUser, keeping the chosen one when it is still there.
    void RefreshUsers();

    TQzEdit* QzEdit1 = nullptr;
    TQzSpeedButton* QzSpeedButton1 = nullptr;
    TQzEdit* QzEdit2 = nullptr;
    TQzEdit* QzEdit3 = nullptr;
    TQzLabel* QzLabel1 = nullptr;
    TQzComboBox* QzCBox2 = nullptr;
    TQzCheckBox* QzCheckBox1 = nullptr;
    TQzImage* QzImage1 = nullptr;
    TQzComboBox* CBUser = nullptr;
};
