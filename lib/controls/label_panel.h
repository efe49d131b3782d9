#pragma once
// The caption label of the library's panels: a TQzSingleLabel owned by the
// panel with the ILabel variant of the panel's caption kind around it.
#include <memory>

#include "lib/panels/custom_panel.h"

// Kind 0 a TQzPanelILabel (hidden, above on the left), 1 a TQzRightILabel,
// 2 a TQzTopILabel. The label's clicks fire the panel's OnLabelClick and
// OnLabelDblClick.
std::unique_ptr<TQzPanelCaptionLabel> NewPanelCaptionLabel(TQzCustomPanel* panel, Integer labelKind);
