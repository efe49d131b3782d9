// The tree's rows in the form file: the grid's header, then the column types,
// then every node with its label, its three images and its cells. Cells are
// read by the type they were written with, so columns removed or retyped
// since lose their values quietly instead of misreading the stream.
#include <vector>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/grid_data.h"
#include "lib/grid/grid_init_rows.h"
#include "lib/grid/tree.h"
#include "lib/record_store/memory_data.h"
#include "platform/classes/filer.h"
#include "platform/rtl/scope_exit.h"

namespace {

// One level of the tree being read: the node, how many children the stream
// gives it, and how many of them are read.
struct TTreeRowsLevel {
    TQzCustomGridNode* Node;
    Int64 Count;
    Int64 Read;
};

// The cells of one node as versions 2 and 3 store them: one entry per
// column of the stream, each read by the stored type.
class TTreeCellsReader {
public:
    TTreeCellsReader(TQzCustomTree& tree, TReader& reader, unsigned version)
        : FTree(tree), FReader(reader), FVersion(version) {
        if (version < 2) return;
        const Integer count = reader.ReadInteger();
        for (Integer i = 0; i < count; ++i) FStore.Fields().Add(static_cast<TQzDataType>(reader.ReadInteger()));
        FRecord = FStore.AllocRecord();
    }
    ~TTreeCellsReader() { FStore.FreeRecord(FRecord); }
    TTreeCellsReader(const TTreeCellsReader&) = delete;
    TTreeCellsReader& operator=(const TTreeCellsReader&) = delete;

    void Read(TQzCustomGridNode* node) {
        if (FVersion < 2) ReadPairs(node);
        else ReadEntries(node);
    }

private:
    // A value of a column that is gone cannot be passed over: only its
    // column knew how it was written.
    void ReadPairs(TQzCustomGridNode* node) {
        for (Int64 id = FReader.ReadInt64(); id >= 0; id = FReader.ReadInt64()) {
            TQzCustomGridColumn* column = id <= INT32_MAX ? FTree.ColumnById(static_cast<Integer>(id)) : nullptr;
            if (!column) RaiseError(FTree.Name(), "Column Id not found");
            column->ReadCellValue(FReader, node);
        }
    }

    void ReadEntries(TQzCustomGridNode* node) {
        for (Integer i = 0; i < FStore.Fields().Count(); ++i) {
            TQzMemoryField* stored = FStore.Fields().Items(i);
            const Int64 id = FReader.ReadInt64();
            const bool isNull = FVersion >= 3 && FReader.ReadBoolean();
            TQzCustomGridColumn* column =
                id >= 0 && id <= INT32_MAX ? FTree.ColumnById(static_cast<Integer>(id)) : nullptr;
            if (!column || column->DataType() != stored->DataType()) {
                if (isNull) continue;
                FStore.SetCurrentRecord(FRecord);
                stored->ReadValue(FReader);
                continue;
            }
            if (isNull) {
                column->Clear(node);
                continue;
            }
            column->ReadCellValue(FReader, node);
            // An empty picture is a value, not Null.
            if (FVersion >= 3 && column->DataType() == dtyBinary && column->IsNull(node))
                column->ValueField()->CreateBlobStream();
        }
    }

    TQzCustomTree& FTree;
    TReader& FReader;
    unsigned FVersion;
    TQzMemoryData FStore;
    TQzRecordBuffer FRecord = nullptr;
};

// A node without the image writes what a new reference holds.
void WriteImageRef(TWriter& writer, const TQzMemoryImage* image) {
    writer.WriteString(image ? image->PkgName() : String());
    writer.WriteInteger(image ? image->Id() : -1);
}

}  // namespace

void TQzCustomTree::ReadInitRows(TReader& reader) {
    const unsigned version = ReadInitRowsHeader(reader, *this);
    TInitRowsUpdate update(IsUpdating() || IsLoadingForm() ? nullptr : this);
    TTreeCellsReader cells(*this, reader, version);
    CreateFields();
    Columns()->RenumberIds();
    Root()->Clear();
    // Rows read halfway stand for nothing: a failed read leaves none.
    TScopeExit dropRows([this] { Root()->Clear(); });

    std::vector<TTreeRowsLevel> levels{{Root(), reader.ReadInt64(), 0}};
    while (!levels.empty()) {
        TTreeRowsLevel& level = levels.back();
        if (level.Read >= level.Count) {
            levels.pop_back();
            continue;
        }
        ++level.Read;
        TQzCustomGridNode* node = level.Node->AddChild();
        const String pkgName = reader.ReadString();
        const Integer labelId = reader.ReadInteger();
        node->SetLabelId(pkgName, labelId);
        for (const TQzTreeImageKind kind : {tikImage, tikFocusedImage, tikStateImage}) {
            const String imagePkgName = reader.ReadString();
            const Integer imageId = reader.ReadInteger();
            if (!imagePkgName.empty() || imageId != -1) NodeImage(node, kind)->SetImage(imagePkgName, imageId);
        }
        cells.Read(node);
        if (reader.ReadBoolean()) {
            if (levels.size() >= MaxInitRowsDepth) RaiseError(Name(), "Rows nested too deeply");
            levels.push_back({node, reader.ReadInt64(), 0});
        }
    }
    dropRows.Dismiss();
}

void TQzCustomTree::WriteInitRows(TWriter& writer) {
    WriteInitRowsHeader(writer);
    writer.WriteInteger(Columns()->Count());
    for (Integer i = 0; i < Columns()->Count(); ++i)
        writer.WriteInteger(static_cast<Integer>(Columns()->Items(i)->DataType()));
    WriteInitRowsNodes(writer, Root(), [&](TQzCustomGridNode* node) {
        writer.WriteString(node->GetLabelPkgName());
        writer.WriteInteger(node->GetLabelId());
        for (const TQzTreeImageKind kind : {tikImage, tikFocusedImage, tikStateImage})
            WriteImageRef(writer, ExistingNodeImage(node, kind));
        WriteInitRowsCells(writer, *Columns(), node);
    });
}
