// The navigator bars linked to the grid: each shows the grid's state on its
// elements, so it is laid out again whenever that state may have changed.
#include <algorithm>

#include "lib/grid/grid.h"
#include "lib/panels/navigator.h"

void TQzCustomGrid::AttachNavigator(TQzNavigator* bar) {
    if (!bar || std::find(FNavigators.begin(), FNavigators.end(), bar) != FNavigators.end()) return;
    FNavigators.push_back(bar);
    bar->FreeNotification(this);
    UpdateNavigators();
}

void TQzCustomGrid::DetachNavigator(TQzNavigator* bar) {
    const auto found = std::find(FNavigators.begin(), FNavigators.end(), bar);
    if (found == FNavigators.end()) return;
    FNavigators.erase(found);
    bar->RemoveFreeNotification(this);
}

void TQzCustomGrid::UpdateNavigators() {
    // A bar's layout may detach bars: it walks a copy.
    const std::vector<TQzNavigator*> bars = FNavigators;
    for (TQzNavigator* bar : bars) {
        const TComponentState state = bar->ComponentState();
        if (state.Contains(csLoading) || state.Contains(csDestroying)) continue;
        bar->LayoutElements();
    }
}
