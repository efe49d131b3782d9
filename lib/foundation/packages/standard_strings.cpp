/*
 * Gathers the standard label, message and text tables into one data block and hands it to the
 * package's Install, which swaps the entries in a single update.
 */
#include "lib/foundation/packages/standard_strings.h"

#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/strings_package_body.h"
#include "lib/foundation/runtime/system_strings.h"

namespace {

std::vector<TQzPkgStringsItem> StandardItems(std::span<const TQzStandardString> table) {
    std::vector<TQzPkgStringsItem> items;
    for (const TQzStandardString& entry : table) items.push_back({entry.Id, entry.Text, {}, false});
    return items;
}

}  // namespace

void LoadStandardSystemStrings(TQzPkgStrings& package) {
    TQzPkgStringsData data;
    // Install overwrites the description and editor settings as well, so the present ones are
    // copied in to survive.
    data.Description = package.Description();
    for (Integer i = 0; i < TQzPkgStrings::EditorSettingCount; ++i)
        data.EditorSettings[static_cast<size_t>(i)] = package.EditorSetting(i);
    for (const TQzStandardLabel& label : StandardSystemLabels())
        data.Labels.push_back({label.Id, label.Caption, label.Hint, false});
    data.Messages = StandardItems(StandardSystemMessages());
    data.Texts = StandardItems(StandardSystemTexts());
    package.Install(std::move(data));
}
