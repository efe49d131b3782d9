#pragma once
// The data controls page: the names of the library's data-aware controls,
// and a button that opens the Biolife record form to show them at work.
#include <functional>

#include "programs/controltour/pages/edit_page_kit.h"

class TQzPanel;
class TQzSpeedButton;

class TFrCompoDB1 : public TCtEditPage {
    QZ_OBJECT(TFrCompoDB1, TCtEditPage)
public:
    explicit TFrCompoDB1(TComponent* owner);

    TQzPanel* PanelClasses;
    TQzSpeedButton* SBBiolife;
};

// Makes a new Biolife record form owned by `page` and shows it modally over
// it. The Biolife forms set it; until they do, the button opens nothing.
using TCtBiolifeFormOpener = std::function<void(TCustomForm& page)>;
void SetBiolifeFormOpener(TCtBiolifeFormOpener opener);
