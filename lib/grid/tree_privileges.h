#pragma once
// TQzTreePrivileges: a privileges package as a tree that follows the
// definitions' parents. For a visibility package its check boxes edit each
// definition's Visible flag; for an access package a level column (edited
// through a combo box) and a level image column edit each Level. Every change
// is written into the package at once, and the package's own changes come
// back as viewer notifications.
#include "lib/grid/tree.h"

class TQzComboBox;
class TQzPkgPrivileges;
class TQzPkgPrivilegesItem;

class TQzTreePrivileges : public TQzTree {
    QZ_OBJECT(TQzTreePrivileges, TQzTree)
public:
    explicit TQzTreePrivileges(TComponent* owner);
    ~TQzTreePrivileges() override;

    TQzPkgPrivileges* PkgPrivileges() const { return FPkgPrivileges; }
    void SetPkgPrivileges(TQzPkgPrivileges* value);
    // Follows one change of the package (master code 51).
    void UpdateItem(TQzPkgPrivilegesItem* item, Integer operation);
    // The in-place editor of the level column.
    TQzComboBox* LevelComboBox() const { return FLevelComboBox; }
    // The node that stands for a definition's Id; nil for none.
    TQzCustomGridNode* NodeOfId(Integer id) const;

    using TQzTree::StateChanged;
    void StateChanged(TQzCustomGridNode* node) override;
    void DoCalcFields(TQzCustomGridNode* node) override;
    void DoInplaceType(TQzCustomGridNode* row, TQzCustomGridColumn* column, TQzGridInplaceType& inplaceType,
                       TComponent*& inplaceEdit) override;

protected:
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void FillNode(TQzCustomGridNode* node, TQzPkgPrivilegesItem* definition);
    void InsertNode(TQzPkgPrivilegesItem* definition);
    void RemoveNode(TQzPkgPrivilegesItem* definition);
    TQzCustomGridNode* ParentNodeOf(TQzPkgPrivilegesItem* definition) const;
    void RebuildNodes();
    void AddDefinitionsUnder(TQzCustomGridNode* node, TQzPkgPrivilegesItem* parent);
    void RefillNodes();
    void EnsureIdColumn();
    bool ShowsAll() const;
    TQzPkgPrivilegesItem* DefinitionOf(TQzCustomGridNode* node) const;
    // A bound field's data set goes into edit mode before the package changes.
    void EditBoundRecord();

    TQzPkgPrivileges* FPkgPrivileges = nullptr;
    TQzComboBox* FLevelComboBox = nullptr;
    bool FWriting = false;
    bool FFilling = false;
};
