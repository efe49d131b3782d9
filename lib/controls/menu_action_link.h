#pragma once
// The link between a library menu item and an action: a property is linked
// while the item's value still equals the action's, and the action's changes
// reach only linked properties.
#include "lib/controls/bound_action_link.h"

class TQzMenuActionLink : public TQzBoundActionLink<TActionLink> {
    QZ_OBJECT(TQzMenuActionLink, TActionLink)
public:
    explicit TQzMenuActionLink(TObject* client);

protected:
    void AssignClient(TObject* client) override;
};
