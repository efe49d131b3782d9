// Ordering a tree: every level is sorted on its own by the first ordered
// column, and each node keeps its children, so a subtree moves whole.
#include <unordered_map>

#include "lib/grid/grid_data.h"
#include "lib/grid/tree.h"
#include "platform/rtl/exceptions.h"

namespace {

using TTreeNodeOfRecord = std::unordered_map<TQzRecordBuffer, TQzCustomGridNode*>;

// The records of the nodes below `node`, level by level.
void CollectRecordTree(TQzCustomGridNode* node, TQzRecordTree& level, TTreeNodeOfRecord& nodes) {
    level.resize(static_cast<size_t>(node->Count()));
    for (Integer i = 0; i < node->Count(); ++i) {
        TQzCustomGridNode* child = node->Items(i);
        level[static_cast<size_t>(i)].Record = child->Record();
        // Keyed by record, so that once the sort has moved the entries each record still leads
        // back to its node.
        nodes[child->Record()] = child;
        CollectRecordTree(child, level[static_cast<size_t>(i)].Children, nodes);
    }
}

void ApplyRecordTreeOrder(TQzCustomGridNode* node, const TQzRecordTree& level, const TTreeNodeOfRecord& nodes) {
    std::vector<TQzCustomGridNode*> order;
    order.reserve(level.size());
    // The sort may move records only within their level: at() throws std::out_of_range for a
    // record that was not collected.
    for (const TQzRecordTreeEntry& entry : level) order.push_back(nodes.at(entry.Record));
    node->ReorderChildren(order);
    // Entry i and order[i] belong together after the sort, so the index pairs each moved node with
    // its own child entries.
    for (size_t i = 0; i < level.size(); ++i) ApplyRecordTreeOrder(order[i], level[i].Children, nodes);
}

}  // namespace

void TQzCustomGridNode::ReorderChildren(std::span<TQzCustomGridNode* const> order) {
    // Only the number is compared, so the caller has to pass exactly the present children, each
    // once, in their new order.
    if (order.size() != FChildren.size()) throw EListError("List index out of bounds");
    FChildren.assign(order.begin(), order.end());
}

void TQzCustomTree::GroupRecords(std::vector<TQzRecordBuffer>& list) {
    TQzCustomGridColumn* key = nullptr;
    for (Integer i = 0; i < Columns()->Count() && !key; ++i)
        if (Columns()->Items(i)->OrderAct()) key = Columns()->Items(i);
    // With no ordered column the nodes keep the order they have.
    if (!key) return;
    TQzCustomGridColumn* const keyColumns[] = {key};
    // The keys are refreshed before the sort, because SortTree is given this column's order field
    // to compare by.
    UpdateOrderKeys(list, keyColumns, true);
    key->OrderField()->SetAscending(key->OrderType() == gotAscending);
    TQzMemoryField* const keys[] = {key->OrderField()};
    TQzRecordTree tree;
    TTreeNodeOfRecord nodes;
    CollectRecordTree(Root(), tree, nodes);
    RowData().SortTree(tree, keys);
    ApplyRecordTreeOrder(Root(), tree, nodes);
}
