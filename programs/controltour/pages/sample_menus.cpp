/*
 * Builds the sample menu tree for the menu pages from a small table of groups. Each group item is
 * added under the root and then receives its options, while the options are also collected in one
 * list for the caller. Captions start in English and are bound to "User" labels afterwards.
 */
#include "programs/controltour/pages/sample_menus.h"

#include "lib/controls/menu_item.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/sample_labels.h"

namespace {

struct TSampleMenuGroup {
    const char* Caption;
    Integer Image;
};
constexpr TSampleMenuGroup SampleMenuGroups[] = {{"File", 53}, {"Edit", 55}, {"View", 57}, {"Tools", 59}};
// The options read "Option number 1" to "Option number 4".
constexpr Integer FirstOptionLabel = 291;
constexpr Integer OptionImage = 61;
constexpr Integer OptionsPerGroup = 4;

TQzMenuItem* NewSampleMenuItem(TComponent* owner, TQzMenuItem* parent, const String& name, const String& caption,
                               Integer imageId) {
    auto* item = new TQzMenuItem(owner);
    // The owner given to the constructor decides the item's lifetime; the parent only gives it its
    // place in the menu.
    item->SetName(name);
    item->SetCaption(caption);
    item->Image()->SetImage("FixImages", imageId);
    parent->Add(item);
    return item;
}

}  // namespace

std::vector<TQzMenuItem*> AddSampleMenuGroups(TComponent* owner, TQzMenuItem* root, const String& prefix) {
    std::vector<TQzMenuItem*> options;
    Integer group = 0;
    for (const TSampleMenuGroup& entry : SampleMenuGroups) {
        TQzMenuItem* parent =
            NewSampleMenuItem(owner, root, prefix + "Group" + std::to_string(++group), entry.Caption, entry.Image);
        // The counter was raised while naming the group, so "File" has group 1 and label 627, and
        // "Tools" has group 4 and label 630.
        CaptionByUserLabel(*parent, entry.Caption, FirstMenuGroupLabel + group - 1);
        for (Integer option = 0; option < OptionsPerGroup; ++option) {
            // Names count on across the groups while captions start again in each: the first
            // option under "Edit" is Option5, captioned "Option number 1".
            TQzMenuItem* item = NewSampleMenuItem(owner, parent, prefix + "Option" + std::to_string(options.size() + 1),
                                                  "Option number " + std::to_string(option + 1), OptionImage);
            // Without the packages the English caption stays.
            if (!UserLabel(FirstOptionLabel + option)->GetCaption().empty())
                item->CaptionId()->SetLabel("User", FirstOptionLabel + option);
            options.push_back(item);
        }
    }
    return options;
}
