/*
 * Finds a label's number from its exact English text, using a map built from five text tables on
 * the first call; unknown text gives -1.
 */
#include <map>

#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/builder/shell_texts.h"

Integer UserLabelOfEnglish(const String& english) {
    static const std::map<String, Integer> labels = [] {
        std::map<String, Integer> byText;
        // Table order matters: emplace keeps the first entry, so a text found in two tables gets
        // the earlier one's number.
        for (const std::vector<TCtUserText>* table :
             {&ShellTexts(), &ComponentPageTexts(), &ContainerPageTexts(), &EditPageTexts(), &OptionPageTexts()})
            for (const TCtUserText& entry : *table) byText.emplace(entry.Texts[0], entry.Id);
        return byText;
    }();
    const auto found = labels.find(english);
    return found == labels.end() ? -1 : found->second;
}
