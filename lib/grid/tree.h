#pragma once
// TQzCustomTree: the grid working as a tree. Rows form a hierarchy ordered
// within each level instead of grouped; each node may carry a three-state
// check box and up to three images, all kept in the node's record so that
// they move with it. TQzTree publishes it with typed events.
#include <memory>

#include "lib/foundation/runtime/check_state.h"
#include "lib/grid/grid.h"
#include "lib/grid/grid_column.h"
#include "lib/grid/memory_grid.h"

class TQzCustomTree;
class TQzMemoryImage;

class TQzCustomTreeNode : public TQzCustomGridNode {
    QZ_OBJECT(TQzCustomTreeNode, TQzCustomGridNode)
public:
    using TQzCustomGridNode::TQzCustomGridNode;
    TQzCustomTree* CustomTree() const;

    TQzCheckState GetCheckState() const;
    // Passes the state down to every descendant and recomputes the
    // ancestors; cksGrayed cannot be set.
    void SetCheckState(TQzCheckState state);
    // Made on first use, without an image.
    TQzMemoryImage* GetImage() const;
    // Drawn instead of Image while the node is focused.
    TQzMemoryImage* GetFocusedImage() const;
    // Drawn before the other two.
    TQzMemoryImage* GetStateImage() const;
    void SetImage(const TQzMemoryImage* value);
    void SetFocusedImage(const TQzMemoryImage* value);
    void SetStateImage(const TQzMemoryImage* value);

    // The row's background, tree lines, expand image, check box and images;
    // the cells are the grid's.
    void Paint(TCanvas& canvas, const TRect& rect) override;
    // Nil: the images of the level cells may reach into the first cell,
    // whose own fill cuts them off.
    TQzSetBackGround* CellsBackGround() override { return nullptr; }
    // The closed levels' background and frames, with the tree lines of the
    // branches that go on below.
    void PaintGroupFooter(TCanvas& canvas, const TRect& rect) override;

protected:
    Integer GetIndent() const override;

private:
    // The level cells: the node's depth, one less without the root's lines.
    Integer TreeLevel() const;
};

class TQzTreeNode : public TQzCustomTreeNode {
    QZ_OBJECT(TQzTreeNode, TQzCustomTreeNode)
public:
    using TQzCustomTreeNode::TQzCustomTreeNode;
    TQzTreeNode* GetItem(Integer index) const { return static_cast<TQzTreeNode*>(Items(index)); }
    TQzTreeNode* GetParent() const { return static_cast<TQzTreeNode*>(Parent()); }
    TQzTreeNode* AddChild() { return static_cast<TQzTreeNode*>(TQzCustomGridNode::AddChild()); }
    TQzTreeNode* InsertChild(Integer index) { return static_cast<TQzTreeNode*>(TQzCustomGridNode::InsertChild(index)); }
};

class TQzCustomTreeColumn : public TQzCustomGridColumn {
    QZ_OBJECT(TQzCustomTreeColumn, TQzCustomGridColumn)
public:
    explicit TQzCustomTreeColumn(TCollection* collection) : TQzCustomGridColumn(collection) {}
};

class TQzTreeColumn : public TQzCustomTreeColumn {
    QZ_OBJECT(TQzTreeColumn, TQzCustomTreeColumn)
public:
    explicit TQzTreeColumn(TCollection* collection) : TQzCustomTreeColumn(collection) {}
};

class TQzTreeColumns : public TQzCustomGridColumns {
    QZ_OBJECT(TQzTreeColumns, TQzCustomGridColumns)
public:
    TQzTreeColumns(TQzCustomGrid* grid, TClass columnClass) : TQzCustomGridColumns(grid, columnClass) {}
    TQzTreeColumn* GetItem(Integer index) const { return static_cast<TQzTreeColumn*>(Items(index)); }
    TQzTreeColumn* Add() { return static_cast<TQzTreeColumn*>(TQzCustomGridColumns::Add()); }
    TQzTreeColumn* ColumnById(Integer id) const {
        return static_cast<TQzTreeColumn*>(TQzCustomGridColumns::ColumnById(id));
    }
};

// The images of the three check states and whether check boxes show.
class TQzTreeCheckStates : public TPersistent {
    QZ_OBJECT(TQzTreeCheckStates, TPersistent)
public:
    explicit TQzTreeCheckStates(TQzCustomTree* tree);
    ~TQzTreeCheckStates() override;

    TQzMemoryImage* ImageChecked() const { return FImageChecked.get(); }
    void SetImageChecked(TQzMemoryImage* value);
    TQzMemoryImage* ImageUnChecked() const { return FImageUnChecked.get(); }
    void SetImageUnChecked(TQzMemoryImage* value);
    TQzMemoryImage* ImageGrayed() const { return FImageGrayed.get(); }
    void SetImageGrayed(TQzMemoryImage* value);
    // The image that shows a state.
    TQzMemoryImage* ImageOf(TQzCheckState state) const;
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

private:
    TQzCustomTree* FTree;
    std::unique_ptr<TQzMemoryImage> FImageChecked;
    std::unique_ptr<TQzMemoryImage> FImageUnChecked;
    std::unique_ptr<TQzMemoryImage> FImageGrayed;
    bool FVisible = false;
};

class TQzCustomTree : public TQzCustomGrid {
    QZ_OBJECT(TQzCustomTree, TQzCustomGrid)
public:
    TQzCustomTree(TComponent* owner, TQzGridNodeClass nodeClass, TClass columnClass, TQzGridColumnsClass columnsClass);
    ~TQzCustomTree() override;

    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value);
    TQzTreeCheckStates* CheckStates() const { return FCheckStates.get(); }
    void SetCheckStates(TQzTreeCheckStates* value);

    TQzCheckState GetCheckState(TQzCustomGridNode* node) const;
    void SetCheckState(TQzCustomGridNode* node, TQzCheckState state);
    TQzMemoryImage* GetImage(TQzCustomGridNode* node) const;
    TQzMemoryImage* GetFocusedImage(TQzCustomGridNode* node) const;
    TQzMemoryImage* GetStateImage(TQzCustomGridNode* node) const;
    void SetImage(TQzCustomGridNode* node, const TQzMemoryImage* value);
    void SetFocusedImage(TQzCustomGridNode* node, const TQzMemoryImage* value);
    void SetStateImage(TQzCustomGridNode* node, const TQzMemoryImage* value);

    using TQzCustomGrid::StateChanged;
    // After a check state was set, once, for the node it was set on.
    virtual void StateChanged(TQzCustomGridNode* node) {}
    // A click on a row's check box toggles the focused node.
    void CheckClick(Integer row) override;

    bool IsTreeGrid() const override { return true; }
    void CreateFields() override;
    bool HasCheckStates() override;
    bool GetShowRoot() override { return FShowRoot; }
    void DeleteFocusedNode() override;
    // A tree keeps every row: it has no filtering.
    void FilterRecords(std::vector<TQzRecordBuffer>& list, std::vector<TQzRecordBuffer>& rejected) override {}
    // Sorts each level by the first ordered column; the nodes keep their
    // children, expansion and selection.
    void GroupRecords(std::vector<TQzRecordBuffer>& list) override;
    void ReadInitRows(TReader& reader) override;
    void WriteInitRows(TWriter& writer) override;
    void Append() override;
    void Insert() override;
    void Delete() override;

    // Repaints the shown rows whose node holds the image.
    void NodeImageChanged(const TQzMemoryImage* image);
    // The check-state images or their visibility changed.
    void CheckStatesChanged();
    // How many tree widths a node's first cell moves right: the expand
    // button, the check box and the images it shows.
    Integer NodeIndentSteps(TQzCustomGridNode* node) const;

private:
    // A node paints the images the tree keeps for it.
    friend class TQzCustomTreeNode;
    enum TQzTreeImageKind { tikImage, tikFocusedImage, tikStateImage };
    TQzMemoryImage* NodeImage(TQzCustomGridNode* node, TQzTreeImageKind kind) const;
    void AssignNodeImage(TQzCustomGridNode* node, TQzTreeImageKind kind, const TQzMemoryImage* value);
    // Nil where none was made.
    TQzMemoryImage* ExistingNodeImage(TQzCustomGridNode* node, TQzTreeImageKind kind) const;
    bool HasImage(TQzCustomGridNode* node, TQzTreeImageKind kind) const;
    bool HoldsImage(TQzCustomGridNode* node, const TQzMemoryImage* image) const;
    void WriteCheckState(TQzCustomGridNode* node, TQzCheckState state);
    void AddSibling(bool atFocus);

    std::unique_ptr<TQzTreeCheckStates> FCheckStates;
    bool FShowRoot = true;
    TQzMemoryField* FImageFields[3] = {nullptr, nullptr, nullptr};
    TQzMemoryField* FCheckStateField = nullptr;
};

class TQzTree;

using TQzTreeNotifyNode = TEvent<void(TObject* Sender, TQzTreeNode* ARow)>;
using TQzTreeNotifyCellAttributes =
    TEvent<void(TObject* Sender, TQzSetsGroup* ASetsGroup, TQzTreeNode* ARow, TQzTreeColumn* AColumn,
                Integer& ASetColIndex, Integer& ASetBGIndex, Integer& ASetFontIndex)>;
using TQzTreeNotifyCellAttributesC =
    TEvent<void(TObject* Sender, TQzTreeNode* ARow, TQzTreeColumn* AColumn, TColor& ATextColor, TColor& ABGColor,
                TFont* ATextFont, bool& AFontHandled)>;
using TQzTreeNotifyChanging = TEvent<void(TObject* Sender, TQzTreeColumn* ACol, TQzTreeNode* ARow, bool& AllowChange)>;
using TQzTreeNotifyFilterDialog = TEvent<void(TObject* Sender, TQzTreeColumn* AColumn)>;
using TQzTreeNotifyCurrencyFormat = TEvent<void(TObject* Sender, TQzTreeNode* ARow, TQzTreeColumn* AColumn,
                                                String& ACurrencyString, Byte& ACurrencyFormat)>;
using TQzTreeNotifyInplaceType = TEvent<void(TObject* Sender, TQzTreeNode* ARow, TQzTreeColumn* AColumn,
                                             TQzGridInplaceType& AInplaceType, TComponent*& AInplaceEdit)>;

class TQzTree : public TQzCustomTree {
    QZ_OBJECT(TQzTree, TQzCustomTree)
public:
    explicit TQzTree(TComponent* owner);

    TQzTreeNode* Root() const { return static_cast<TQzTreeNode*>(TQzCustomGrid::Root()); }
    TQzTreeColumns* Columns() const { return static_cast<TQzTreeColumns*>(TQzCustomGrid::Columns()); }
    TQzTreeNode* GetFocusedNode() const { return static_cast<TQzTreeNode*>(FocusedNode()); }
    TQzTreeNode* GetRoot() const { return Root(); }

    using TQzCustomTree::StateChanged;
    void StateChanged(TQzCustomGridNode* node) override;
    void CheckClick(Integer row) override;

    void DoCellAttributes(TQzCustomGridNode* row, TQzCustomGridColumn* column, Integer& colIndex, Integer& bgIndex,
                          Integer& fontIndex) override;
    void DoCellAttributesC(TQzCustomGridNode* row, TQzCustomGridColumn* column, bool& fontHandled, TFont* font,
                           TColor& textColor, TColor& bgColor) override;
    bool HasCellAttributesCEvent() const override { return static_cast<bool>(OnCellAttributesC); }
    void DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                       TComponent*& inplaceEdit) override;
    bool HasInplaceTypeEvent() const override { return static_cast<bool>(OnInplaceType); }
    bool HasDrawCellEvent() const override { return static_cast<bool>(OnDrawCell); }
    bool HasItemHeightEvent() const override { return static_cast<bool>(OnItemHeight); }
    void DoCellHint(Integer col, Integer row, String& text) override;
    bool DoDrawCell(TCanvas* canvas, Integer col, Integer row, const TRect& rect, TQzGridDrawState state) override;
    bool DoDrawFooter(TCanvas* canvas, Integer col, const TRect& rect) override;
    void DoCurrencyFormat(TQzCustomGridNode* row, TQzCustomGridColumn* column, String& currencyString,
                          Byte& currencyFormat) override;
    void DoCanEditCell(Integer col, Integer row, bool& canEdit) override;
    bool DoFilterDialog(TQzCustomGridColumn* column) override;
    void DoClickButton(Integer col, Integer row, const TRect& rect) override;
    void DoItemHeight(Integer row, Integer& height) override;
    bool WantsDoubleClick() const override;
    void DoCellDblClick(Integer col, Integer row) override;
    void DoCellClick(Integer col, Integer row) override;
    bool DoSelectCell(Integer col, Integer row, bool canSelect) override;
    bool DoVisibleButton(Integer col, Integer row) override;
    void DoOrderChanged(Integer col) override;

    TQzTreeNotifyNode OnStateChanged;
    TQzTreeNotifyNode OnCheckClick;
    TQzTreeNotifyCellAttributes OnCellAttributes;
    TQzTreeNotifyCellAttributesC OnCellAttributesC;
    TQzGridNotifySelectCell OnSelectCell;
    TQzGridNotifyCanEditCell OnCanEditCell;
    TQzTreeNotifyChanging OnChanging;
    TQzGridNotifyDrawCell OnDrawCell;
    TQzGridNotifyDrawFooter OnDrawFooter;
    TQzGridNotifyCellHint OnCellHint;
    TQzGridNotifyItemHeight OnItemHeight;
    TQzGridNotifyCellClickEvent OnCellClick;
    TQzGridNotifyCellDblClickEvent OnCellDblClick;
    TQzGridNotifyOrderChanged OnOrderChanged;
    TQzGridNotifyClickButton OnClickButton;
    TQzGridNotifyVisibleButton OnVisibleButton;
    TQzTreeNotifyCurrencyFormat OnCurrencyFormat;
    TQzTreeNotifyInplaceType OnInplaceType;
    TQzTreeNotifyFilterDialog OnFilterDialog;
};
