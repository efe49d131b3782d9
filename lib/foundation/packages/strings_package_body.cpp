#include "lib/foundation/packages/strings_package_body.h"

#include "lib/foundation/packages/package_values.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"

namespace {

constexpr Word ProtectedVersion = 5;
constexpr Word EditorSettingsVersion = 3;
constexpr Word FifthEditorSettingVersion = 4;

// The fewest bytes an entry takes: an Int8 and one empty short string per
// string.
constexpr Integer MinLabelSize = 6;
constexpr Integer MinStringSize = 4;

void ReadItems(TReader& reader, Word version, bool isLabel, std::vector<TQzPkgStringsItem>& items, Integer count) {
    for (Integer i = 0; i < count; ++i) {
        TQzPkgStringsItem item;
        item.Id = reader.ReadInteger();
        // Labels index a table by number, which a file must not grow beyond
        // the numbers programs give; messages and texts are only appended
        // and searched, so any number of theirs is kept as it is.
        if (isLabel && (item.Id < 0 || item.Id > QzMaxStringId)) throw EReadError("Invalid Id");
        item.Text = reader.ReadString();
        if (isLabel) item.Hint = reader.ReadString();
        if (version >= ProtectedVersion) item.Protected = reader.ReadBoolean();
        items.push_back(std::move(item));
    }
}

}  // namespace

TQzPkgStringsData ReadPkgStringsBody(TReader& reader, Word version, const TQzPkgStringsData& defaults) {
    TQzPkgStringsData data;
    data.EditorSettings = defaults.EditorSettings;
    data.Description = reader.ReadString();
    const Integer labelCount = ReadPkgCount(reader, MinLabelSize);
    const Integer messageCount = ReadPkgCount(reader, MinStringSize);
    const Integer textCount = ReadPkgCount(reader, MinStringSize);
    ReadItems(reader, version, true, data.Labels, labelCount);
    ReadItems(reader, version, false, data.Messages, messageCount);
    ReadItems(reader, version, false, data.Texts, textCount);
    if (version >= EditorSettingsVersion)
        for (Integer i = 0; i < 4; ++i) data.EditorSettings[static_cast<size_t>(i)] = reader.ReadInteger();
    if (version >= FifthEditorSettingVersion) data.EditorSettings[4] = reader.ReadInteger();
    return data;
}
