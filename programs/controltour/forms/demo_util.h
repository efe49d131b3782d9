#pragma once
// What the example pages share of the shell: a package explained by a
// picture and a text.
#include "platform/controls/core/form.h"

// Shows the screenshot viewer modally with picture `imageId` of the image
// package "DisplayApp" and the text of "User" label `textId`.
void ShowImagesView(TForm* owner, const String& caption, Integer imageId, Integer textId);
