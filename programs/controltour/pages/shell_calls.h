#pragma once
// The component pages open windows the program's main part owns (the
// screenshot viewer, the about box, the configuration and language
// pickers). The main part sets these calls when it starts; while one is not
// set, its button does nothing.
#include <functional>

#include "platform/rtl/types.h"

class TComponent;

struct TCtShellCalls {
    // A screenshot: picture `picture` of "DisplayApp" under `caption`, with
    // "User" text `textId` beside it, owned by `owner`.
    std::function<void(TComponent* owner, const String& caption, Integer picture, Integer textId)> ShowImagesView;
    // Each shows its window modally and frees it when it closes.
    std::function<void(TComponent* owner)> ShowAbout;
    std::function<void(TComponent* owner)> ShowConfiguration;
    std::function<void(TComponent* owner)> ShowLanguage;
};

TCtShellCalls& CtShellCalls();
