#pragma once
// A package kind of the tests' own, whose body holds a value of every kind a
// package body writes. Version 1 has the id and name of each item; version 2
// adds a Boolean, a float, a character and a raw block.
#include <vector>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/packages/package_values.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"

struct TSampleItem {
    Integer Id = 0;
    String Name;
    bool Flag = false;
    Extended Value = 0;
    char Mark = ' ';
    std::vector<Byte> Data;
    bool operator==(const TSampleItem&) const = default;
};

class TSamplePkg : public TQzPkgInfo {
    QZ_OBJECT(TSamplePkg, TQzPkgInfo)
public:
    // Its bad-file and bad-version messages are "System" messages 90 and 91.
    static constexpr TQzPkgFormat Format{"QzSamplePkg", 2, 90, 91};

    explicit TSamplePkg(TComponent* owner) : TQzPkgInfo(owner) { SetDefaultExt("smp"); }
    // A kind that keeps its data in files only.
    TSamplePkg(TComponent* owner, bool fileOnly) : TQzPkgInfo(owner, fileOnly) { SetDefaultExt("smp"); }

    const std::vector<TSampleItem>& Items() const { return FItems; }
    void SetItems(std::vector<TSampleItem> items) {
        FItems = std::move(items);
        Changed();
    }
    // Where the package's files are; the program's folder when empty.
    void SetPath(const String& path) { FPath = path; }
    String GetPath() const override { return FPath.empty() ? TQzPkgInfo::GetPath() : FPath; }
    // Makes writing fail after the header.
    void SetFailWriting(bool value) { FFailWriting = value; }

protected:
    void ReadData(TReader& reader) override {
        ReadPackage(reader, Format, [&](Word version) {
            const String description = reader.ReadString();
            std::vector<TSampleItem> items(static_cast<size_t>(ReadPkgCount(reader, version >= 2 ? 20 : 4)));
            for (TSampleItem& item : items) {
                item.Id = reader.ReadInteger();
                item.Name = reader.ReadString();
                if (version < 2) continue;
                item.Flag = reader.ReadBoolean();
                item.Value = reader.ReadFloat();
                item.Mark = reader.ReadChar();
                item.Data = ReadPkgBlock(reader);
            }
            FDescription = description;
            FItems = std::move(items);
        });
    }
    void WriteData(TWriter& writer) override {
        WritePackageHeader(writer, Format);
        if (FFailWriting) throw EWriteError("Stream write error");
        WriteStringValue(writer, Description());
        writer.WriteInteger(static_cast<Integer>(FItems.size()));
        for (const TSampleItem& item : FItems) {
            writer.WriteInteger(item.Id);
            WriteStringValue(writer, item.Name);
            writer.WriteBoolean(item.Flag);
            writer.WriteFloat(item.Value);
            writer.WriteChar(item.Mark);
            WritePkgBlock(writer, item.Data);
        }
    }

private:
    std::vector<TSampleItem> FItems;
    String FPath;
    bool FFailWriting = false;
};
inline QZ_DEFINE_CLASS(TSamplePkg)
