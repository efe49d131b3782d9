#pragma once
// The action links of the speed button, the bit button and the check box:
// each lends the properties its control takes from an action (the Part of
// every control says which), so they follow the action only while the
// control's own value still equals the action's.
#include "lib/controls/bound_action_link.h"
#include "platform/controls/core/action_links.h"

// Caption, hint, enabled, visible, group index and, for a button of a group
// that may be all up, Down as Checked.
class TQzSpeedButtonActionLink : public TQzBoundActionLink<TControlActionLink> {
    QZ_OBJECT(TQzSpeedButtonActionLink, TControlActionLink)
public:
    explicit TQzSpeedButtonActionLink(TObject* client);

protected:
    void AssignClient(TObject* client) override;
};

// Caption, hint, enabled and visible.
class TQzBitBtnActionLink : public TQzBoundActionLink<TControlActionLink> {
    QZ_OBJECT(TQzBitBtnActionLink, TControlActionLink)
public:
    explicit TQzBitBtnActionLink(TObject* client);

protected:
    void AssignClient(TObject* client) override;
};

// The caption label's caption, hint, enabled, visible and checked.
class TQzCheckBoxActionLink : public TQzBoundActionLink<TControlActionLink> {
    QZ_OBJECT(TQzCheckBoxActionLink, TControlActionLink)
public:
    explicit TQzCheckBoxActionLink(TObject* client);

protected:
    void AssignClient(TObject* client) override;
};
