#pragma once
// The data edit in its data types: text, integer, currency, decimal, date,
// time, date and time, and a masked text.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzEdit;

class TFrEdit1 : public TCtEditPage {
    QZ_OBJECT(TFrEdit1, TCtEditPage)
public:
    explicit TFrEdit1(TComponent* owner);

    TQzEdit* EdDate;
    TQzEdit* EdTime;

protected:
    void DoCreate() override;
};
