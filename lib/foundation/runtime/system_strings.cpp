#include "lib/foundation/runtime/system_strings.h"

#include <algorithm>

#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/strings_package_body.h"

namespace {

// The tables are in increasing order of number.
template <class T>
const T* FindStandard(std::span<const T> table, Integer id) {
    const auto it =
        std::lower_bound(table.begin(), table.end(), id, [](const T& item, Integer key) { return item.Id < key; });
    return it != table.end() && it->Id == id ? &*it : nullptr;
}

std::vector<TQzPkgStringsItem> Items(std::span<const TQzStandardString> table) {
    std::vector<TQzPkgStringsItem> items;
    for (const TQzStandardString& entry : table) items.push_back({entry.Id, entry.Text, {}, false});
    return items;
}

}  // namespace

void LoadStandardSystemStrings(TQzPkgStrings& package) {
    TQzPkgStringsData data;
    data.Description = package.Description();
    for (Integer i = 0; i < TQzPkgStrings::EditorSettingCount; ++i)
        data.EditorSettings[static_cast<size_t>(i)] = package.EditorSetting(i);
    for (const TQzStandardLabel& label : StandardSystemLabels())
        data.Labels.push_back({label.Id, label.Caption, label.Hint, false});
    data.Messages = Items(StandardSystemMessages());
    data.Texts = Items(StandardSystemTexts());
    package.Install(std::move(data));
}

bool FindStandardSystemMessage(Integer id, String& text) {
    const TQzStandardString* message = FindStandard(StandardSystemMessages(), id);
    if (message) text = message->Text;
    return message != nullptr;
}

bool FindStandardSystemText(Integer id, String& text) {
    const TQzStandardString* found = FindStandard(StandardSystemTexts(), id);
    if (found) text = found->Text;
    return found != nullptr;
}
