// The grid's own form-file properties: the layout version, the band-Id
// counter, and the rows in the "InitRows" format.
#include <array>
#include <cstring>
#include <vector>

#include "lib/foundation/runtime/errors.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_init_rows.h"
#include "lib/record_store/memory_field.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

namespace {

// Byte 0 holds the descriptor's length, the text follows from byte 1, and bytes 32 and 33 hold the
// version, low byte first. The 21-byte descriptor thus fills bytes 1 to 21, and bytes 22 to 31
// stay zero.
constexpr size_t InitRowsHeaderSize = 34;
// Goes together with the cell layout: from 3 on, a Null flag stands between a cell's column Id and
// its value.
constexpr uint16_t InitRowsVersion = 3;
// The pieces are joined at run time because a hex escape has no length limit: in one literal the
// digits after \x01 would be read as part of it.
const String InitRowsDescriptor = String("\x01") + "123456789" + "\x01" + "QzInitGrid";

// One level of rows being read: the node, how many children the stream
// gives it, and how many of them are read.
struct TInitRowsLevel {
    TQzCustomGridNode* Node;
    Int64 Count;
    Int64 Read;
};

}  // namespace

void WriteInitRowsHeader(TWriter& writer) {
    std::array<Byte, InitRowsHeaderSize> header{};
    header[0] = static_cast<Byte>(InitRowsDescriptor.size());
    std::memcpy(header.data() + 1, InitRowsDescriptor.data(), InitRowsDescriptor.size());
    header[32] = InitRowsVersion & 0xFF;
    header[33] = InitRowsVersion >> 8;
    writer.Write(header.data(), header.size());
}

unsigned ReadInitRowsHeader(TReader& reader, const TQzCustomGrid& grid) {
    std::array<Byte, InitRowsHeaderSize> header{};
    reader.Read(header.data(), header.size());
    // Keeps a length byte that is too large inside the array: 200 becomes 33, the bytes left after
    // the first.
    const size_t length = std::min<size_t>(header[0], InitRowsHeaderSize - 1);
    const String descriptor(reinterpret_cast<const char*>(header.data() + 1), length);
    if (!SameText(descriptor, InitRowsDescriptor)) RaiseError(grid.Name(), "Invalid Descriptor");
    const unsigned version = header[32] | (header[33] << 8);
    // Older versions pass, and the answer tells the caller which cell layout to expect.
    if (version > InitRowsVersion) RaiseError(grid.Name(), "Invalid Version");
    return version;
}

void TQzCustomGrid::DefineProperties(TFiler& filer) {
    TQzCustomScrollbox::DefineProperties(filer);
    filer.DefineProperty(
        "ParamsVersion", [this](TReader& reader) { FParamsVersion = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(FParamsVersion); }, true);
    filer.DefineProperty(
        "BandsIdUnique", [this](TReader& reader) { FBandsIdUnique = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(FBandsIdUnique); }, true);
    bool storesRows = FRowsStored;
    if (storesRows) {
        auto* ancestor = dynamic_cast<TQzCustomGrid*>(filer.Ancestor());
        // The uncast ancestor is tested because a failed cast also gives nil: an ancestor that is
        // no grid leaves the rows stored.
        if (!filer.Ancestor()) {
            storesRows = FRoot->Count() > 0;
        } else if (ancestor) {
            TMemoryStream own, theirs;
            {
                // The writer ends with this block, so its buffer has reached the stream before the
                // sizes and bytes are compared.
                TWriter writer(own, 2048);
                WriteInitRows(writer);
            }
            {
                TWriter writer(theirs, 2048);
                ancestor->WriteInitRows(writer);
            }
            // Equal sizes come first, so the comparison stays inside both streams. A grid emptied
            // of its ancestor's rows differs too, and stores an empty list.
            storesRows = own.Size() != theirs.Size() ||
                         std::memcmp(own.Memory(), theirs.Memory(), static_cast<size_t>(own.Size())) != 0;
        }
    }
    filer.DefineBinaryProperty(
        "InitRows",
        [this](TStream& stream) {
            stream.SetPosition(0);
            TReader reader(stream, 2048);
            ReadInitRows(reader);
        },
        [this](TStream& stream) {
            TWriter writer(stream, 2048);
            WriteInitRows(writer);
        },
        storesRows);
}

// The header is checked before anything is cleared, so a wrong one leaves the rows as they were.
// The rows are then read with a stack of levels instead of recursion.
void TQzCustomGrid::ReadInitRows(TReader& reader) {
    const unsigned version = ReadInitRowsHeader(reader, *this);

    TInitRowsUpdate update(IsUpdating() ? nullptr : this);
    CreateFields();
    FColumns->RenumberIds();
    FRoot->Clear();

    // With two rows, the first having one child, the stack goes root, root and first row, root,
    // then empty.
    std::vector<TInitRowsLevel> levels{{FRoot.get(), reader.ReadInt64(), 0}};
    while (!levels.empty()) {
        TInitRowsLevel& level = levels.back();
        if (level.Read >= level.Count) {
            // Fewer rows than the node had: the rest go.
            level.Node->SetCount(static_cast<Integer>(level.Count));
            levels.pop_back();
            continue;
        }
        TQzCustomGridNode* node = level.Read < level.Node->Count() ? level.Node->Items(static_cast<Integer>(level.Read))
                                                                   : level.Node->AddChild();
        // Counted before the children are pushed: push_back may move the levels, after which this
        // reference is no longer valid.
        ++level.Read;
        const String pkgName = reader.ReadString();
        const Integer labelId = reader.ReadInteger();
        node->SetLabelId(pkgName, labelId);
        for (Int64 id = reader.ReadInt64(); id >= 0; id = reader.ReadInt64()) {
            // A larger Id is refused, not cut down: 4294967297 would otherwise pass for column 1.
            TQzCustomGridColumn* column = id <= INT32_MAX ? ColumnById(static_cast<Integer>(id)) : nullptr;
            if (!column) RaiseError(Name(), "Column Id not found");
            // Older streams have no flag here, and reading one would eat the start of the value.
            const bool isNull = version >= 3 && reader.ReadBoolean();
            if (isNull) {
                column->Clear(node);
                continue;
            }
            column->ReadCellValue(reader, node);
            // An empty picture is a value, not Null.
            if (version >= 3 && column->DataType() == dtyBinary && column->IsNull(node))
                column->ValueField()->CreateBlobStream();
        }
        if (reader.ReadBoolean()) {
            // The root's list counts as a level, so at most 999 lists nest below it.
            if (levels.size() >= MaxInitRowsDepth) RaiseError(Name(), "Rows nested too deeply");
            const Int64 count = reader.ReadInt64();
            levels.push_back({node, count, 0});
        } else {
            // Drops children that a reused node still has.
            node->SetCount(0);
        }
    }
}

// For a row A with one child A1, then a row B, the stream gets 2, A, true, 1, A1, false, B, false.
void WriteInitRowsNodes(TWriter& writer, TQzCustomGridNode* root,
                        const std::function<void(TQzCustomGridNode*)>& writeNode) {
    struct TWriteLevel {
        TQzCustomGridNode* Node;
        Integer Next;
    };
    std::vector<TWriteLevel> levels{{root, 0}};
    writer.WriteInteger(root->Count());
    while (!levels.empty()) {
        TWriteLevel& level = levels.back();
        if (level.Next >= level.Node->Count()) {
            levels.pop_back();
            continue;
        }
        // Next moves on before the push below, which may invalidate the reference to this level.
        TQzCustomGridNode* node = level.Node->Items(level.Next++);
        writeNode(node);
        writer.WriteBoolean(node->Count() > 0);
        if (node->Count() > 0) {
            writer.WriteInteger(node->Count());
            levels.push_back({node, 0});
        }
    }
}

// Writes no end mark: the caller adds it after the last cell.
void WriteInitRowsCells(TWriter& writer, const TQzCustomGridColumns& columns, TQzCustomGridNode* node) {
    for (Integer i = 0; i < columns.Count(); ++i) {
        TQzCustomGridColumn* column = columns.Items(i);
        writer.WriteInteger(column->Id());
        const bool isNull = column->IsNull(node);
        writer.WriteBoolean(isNull);
        if (!isNull) column->WriteCellValue(writer, node);
    }
}

void TQzCustomGrid::WriteInitRows(TWriter& writer) {
    WriteInitRowsHeader(writer);
    WriteInitRowsNodes(writer, FRoot.get(), [&](TQzCustomGridNode* node) {
        writer.WriteString(node->GetLabelPkgName());
        writer.WriteInteger(node->GetLabelId());
        WriteInitRowsCells(writer, *FColumns, node);
        // Ends the row's cells: the reader takes column Ids until a negative one.
        writer.WriteInteger(-1);
    });
}
