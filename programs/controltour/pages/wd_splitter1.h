#pragma once
// The splitter page: a splitter between a left panel and the client panel.
#include "programs/controltour/pages/edit_page_kit.h"

class TQzPanel;
class TQzSplitter;

class TFrSplitter1 : public TCtEditPage {
    QZ_OBJECT(TFrSplitter1, TCtEditPage)
public:
    explicit TFrSplitter1(TComponent* owner);

    TQzPanel* PanelLeft;
    TQzSplitter* QzSplitter1;
    TQzPanel* PanelClient;
};
