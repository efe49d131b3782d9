#include "programs/controltour/builder/page_texts.h"

const std::vector<TCtUserText>& EditPageTexts() {
    static const std::vector<TCtUserText> texts;
    return texts;
}
