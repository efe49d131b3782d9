#pragma once
// Trees for the tests: a name and a rank column, nodes added by outline, and
// the outline read back in the tree's order.
#include <initializer_list>

#include "grid_fixture.h"
#include "lib/grid/tree.h"

class TreeTest : public GridTest {
public:
    // Column Ids of the trees NewTree makes.
    static constexpr Integer NameId = 1;
    static constexpr Integer RankId = 2;

    // A tree on the test's form with a text column "Name" and an integer
    // column "Rank", built.
    TQzTree* NewTree() {
        auto* tree = new TQzTree(Form.get());
        tree->SetName("Tree" + std::to_string(++FTreeCount));
        TQzTreeColumn* name = tree->Columns()->Add();
        name->SetId(NameId);
        name->SetCaption("Name");
        TQzTreeColumn* rank = tree->Columns()->Add();
        rank->SetId(RankId);
        rank->SetDataType(dtyInteger);
        rank->SetCaption("Rank");
        tree->Rebuild();
        return tree;
    }

    static TQzTreeNode* AddNode(TQzTreeNode* parent, const String& name, Integer rank = 0) {
        TQzTreeNode* node = parent->AddChild();
        node->SetValue(NameId, name);
        node->SetValue(RankId, rank);
        return node;
    }

    // The node of that name, depth first; nil for none.
    static TQzTreeNode* Find(TQzTreeNode* node, const String& name) {
        for (Integer i = 0; i < node->Count(); ++i) {
            TQzTreeNode* child = node->GetItem(i);
            if (child->GetValue(NameId).AsString() == name) return child;
            if (TQzTreeNode* found = Find(child, name)) return found;
        }
        return nullptr;
    }

    // "A(A1,A2),B": names in order, children in parentheses.
    static String Outline(TQzTreeNode* node) {
        String text;
        for (Integer i = 0; i < node->Count(); ++i) {
            TQzTreeNode* child = node->GetItem(i);
            if (i > 0) text += ",";
            text += child->GetValue(NameId).AsString();
            if (child->Count() > 0) text += "(" + Outline(child) + ")";
        }
        return text;
    }

private:
    int FTreeCount = 0;
};
