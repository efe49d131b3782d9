/*
 * Declares a list column and the collection that holds it. Getters are inline, while the column's
 * setters, apart from SetField, live in the source file because a change may have to reach the
 * lookup. The way there runs from the column to its collection, which holds a reference to the
 * lookup. In return, a rebuild binds a data set field to the column through SetField, and IsShown
 * tests that binding.
 */
#pragma once
// The columns of a lookup combo box's drop-down: fields of the list data set,
// one of which (Display) gives the text the edit shows.
#include <memory>

#include "lib/foundation/references/collections_items.h"
#include "lib/foundation/runtime/collections.h"

class TField;
class TQzDbLookupComboBox;
class TQzMemoryLabel;
class TQzPrivilege;

class TQzDbLookupComboBoxListDisplayField : public TQzCollectionItem {
    QZ_OBJECT(TQzDbLookupComboBoxListDisplayField, TQzCollectionItem)
public:
    explicit TQzDbLookupComboBoxListDisplayField(TCollection* collection);
    // Defined in the source file, because unique_ptr needs the complete label and privilege types
    // to delete them.
    ~TQzDbLookupComboBoxListDisplayField() override;

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    bool Display() const { return FDisplay; }
    void SetDisplay(bool value);
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    const TQzMultiLine& Caption() const { return FCaption; }
    void SetCaption(const TQzMultiLine& value);
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Customized() const { return FCustomized; }
    void SetCustomized(bool value);
    bool WidthStored() const { return FCustomized; }

    // The list field bound by the lookup's last rebuild; nil when none.
    TField* Field() const { return FField; }
    // Raises no notification, so binding fields during a rebuild does not start another one.
    void SetField(TField* value) { FField = value; }
    // Bound, and its privilege lets it show.
    bool IsShown() const;

    String GetDisplayName() const override;
    void Assign(const TPersistent* source) override;

private:
    TQzDbLookupComboBox* Lookup() const;
    bool LookupLoading() const;

    String FFieldName;
    // Returns to 0 when SetCustomized(false) is called.
    Integer FWidth = 0;
    bool FDisplay = false;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    TQzMultiLine FCaption;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    bool FVisible = true;
    bool FCustomized = false;
    // Borrowed, not owned: the column never deletes it.
    TField* FField = nullptr;
};

class TQzDbLookupComboBoxListDisplayFields : public TQzCollection {
    QZ_OBJECT(TQzDbLookupComboBoxListDisplayFields, TQzCollection)
public:
    explicit TQzDbLookupComboBoxListDisplayFields(TQzDbLookupComboBox& lookup);

    TQzDbLookupComboBoxListDisplayField* Items(Integer index) const;
    TQzDbLookupComboBoxListDisplayField* Add();
    // By FieldName, ignoring case; nil when none.
    TQzDbLookupComboBoxListDisplayField* Find(const String& fieldName) const;
    // Sends the untyped add through the typed one, so both create the same kind of item.
    TCollectionItem* AddItem() override { return Add(); }
    TQzDbLookupComboBox& Lookup() const { return FLookup; }

protected:
    void DoNotifyChange(Integer kind, TQzCollectionItem* item) override;

private:
    // Being a reference, it ties the collection to one lookup for its whole life.
    TQzDbLookupComboBox& FLookup;
};
