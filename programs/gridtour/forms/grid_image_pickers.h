#pragma once
// The image pickers of the grid and tree examples: buttons that drop down a
// menu of image sets for the tree's expand and collapse marks, the
// indicator's row mark and, where asked, the ordering arrows. A choice
// shows its image on its button and gives the grid its images.
#include "platform/rtl/types.h"

class TGtForm;
class TQzCustomGrid;

// `SBImageTree`, `SBImageIndicator` and, `withOrder`, `SBImageOrder`, in a
// row from `left`, `top`, with their menus `PMImageTree`... on `form`.
void AddGridImagePickers(TGtForm* form, TQzCustomGrid* grid, bool withOrder, Integer left, Integer top);
