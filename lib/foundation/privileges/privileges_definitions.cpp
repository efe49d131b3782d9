// The definitions format ("QzPrivileges"): the application's privilege tree
// as its form data keeps it. Version 5 is written; versions 4 and 5 carry
// parents (each before its children), version 5 images, versions 1 to 3 only
// a flat list.
#include <vector>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/package_values.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/application_errors.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

constexpr TQzPkgFormat DefinitionsFormat{"QzPrivileges", 5, 62, 63};
// Every item starts with its Id, an integer value of at least two bytes.
constexpr Integer MinDefinitionSize = 2;

struct TDefinition {
    Integer Id = -1;
    Integer ParentId = -1;
    String Caption;
    String LabelPkgName;
    Integer LabelId = -1;
    Byte Level = 2;
    bool Visible = true;
    String ImagePkgName;
    Integer ImageId = -1;
};

Integer ReadId(TReader& reader) {
    const Integer id = reader.ReadInteger();
    if (id > HighestPrivilegeId) throw EReadError("Invalid property value");
    return id;
}

Byte ReadLevel(TReader& reader) {
    const Integer level = reader.ReadInteger();
    if (level < 0 || level > HighestPrivilegeLevel) throw EReadError("Invalid property value");
    return static_cast<Byte>(level);
}

}  // namespace

void TQzPkgPrivileges::ReadDefinitions(TReader& reader) {
    String description = FDefinitionsDescription;
    std::vector<TDefinition> definitions;
    const String context = Owner() ? Owner()->Name() : String();
    ReadPkgStream(reader, DefinitionsFormat, context, CurrentFile(), [&](Word version) {
        if (version >= 2) description = reader.ReadString();
        const Integer count = ReadPkgCount(reader, MinDefinitionSize);
        for (Integer i = 0; i < count; ++i) {
            TDefinition d;
            d.Id = ReadId(reader);
            if (version >= 4) {
                if (d.Id < 0) break;
                d.ParentId = reader.ReadInteger();
            } else if (d.Id < 0) {
                throw EReadError("Invalid property value");
            }
            d.Caption = reader.ReadString();
            d.LabelPkgName = reader.ReadString();
            d.LabelId = reader.ReadInteger();
            d.Level = ReadLevel(reader);
            if (version >= 3) d.Visible = reader.ReadBoolean();
            if (version >= 5) {
                d.ImagePkgName = reader.ReadString();
                d.ImageId = reader.ReadInteger();
            }
            definitions.push_back(std::move(d));
        }
    });
    FDefinitionsDescription = description;
    InItemsUpdate(false, [&] {
        Clear();
        for (const TDefinition& d : definitions) {
            // Looked up before the item takes its slot: a parent comes before
            // its children, and an item never becomes its own parent.
            TQzPkgPrivilegesItem* parent = d.ParentId >= 0 ? FindById(d.ParentId) : nullptr;
            std::unique_ptr<TQzPkgPrivilegesItem> owned(new TQzPkgPrivilegesItem(this, d.Id));
            TQzPkgPrivilegesItem* item = owned.get();
            FItems.push_back(std::move(owned));
            if (FIdTable.size() <= static_cast<size_t>(d.Id)) FIdTable.resize(static_cast<size_t>(d.Id) + 1, nullptr);
            FIdTable[static_cast<size_t>(d.Id)] = item;
            if (parent) item->SetParent(parent);
            item->SetCaption(d.Caption);
            item->CaptionId().SetLabel(d.LabelPkgName, d.LabelId);
            item->FLevel = d.Level;
            item->Image().SetImage(d.ImagePkgName, d.ImageId);
        }
        // Attaching a child recomputes its parent's flag from children whose
        // own flags are not set yet, so the stored flags go in only once the
        // whole tree stands: a loaded tree saves back as it was read.
        for (size_t i = 0; i < definitions.size(); ++i) FItems[i]->FVisible = definitions[i].Visible;
    });
}

void TQzPkgPrivileges::WriteDefinitions(TWriter& writer) {
    WritePkgHeader(writer, DefinitionsFormat);
    WriteStringValue(writer, FDefinitionsDescription);
    writer.WriteInteger(Count());
    for (const auto& item : FItems) {
        writer.WriteInteger(item->Id());
        writer.WriteInteger(item->Parent() ? item->Parent()->Id() : -1);
        WriteStringValue(writer, item->Caption());
        WriteStringValue(writer, item->CaptionId().PkgName());
        writer.WriteInteger(item->CaptionId().Id());
        writer.WriteInteger(Integer{item->Level()});
        writer.WriteBoolean(item->Visible());
        WriteStringValue(writer, item->Image().PkgName());
        writer.WriteInteger(item->Image().Id());
    }
}

void TQzPkgPrivileges::LoadDefinitionsFromStream(TStream& stream) {
    stream.SetPosition(0);
    TReader reader(stream, TFiler::DefaultBufferSize);
    ReadDefinitions(reader);
}

void TQzPkgPrivileges::SaveDefinitionsToStream(TStream& stream) {
    stream.SetPosition(0);
    TWriter writer(stream, TFiler::DefaultBufferSize);
    WriteDefinitions(writer);
}

void TQzPkgPrivileges::LoadFromStream(TStream& stream) {
    if (!OwnedByApplication()) return;
    try {
        LoadDefinitionsFromStream(stream);
    } catch (...) {
        HandleApplicationException(this);
    }
}

void TQzPkgPrivileges::SaveToStream(TStream& stream) {
    if (!OwnedByApplication()) return;
    try {
        SaveDefinitionsToStream(stream);
    } catch (...) {
        HandleApplicationException(this);
    }
}
