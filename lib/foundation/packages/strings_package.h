#pragma once
// TQzPkgStrings: a strings package, three numbered lists of the texts that
// controls show: labels (a caption and a hint), messages and texts. Controls
// address an entry by package name and number (text_references.h); "System"
// and "User" are the two strings packages of the active application's
// language package, any other name a stand-alone strings package.
#include <array>
#include <memory>
#include <vector>

#include "lib/foundation/packages/package_base.h"

class TQzPkgStrings;
class TQzPkgStringsList;
struct TQzPkgStringsData;
struct TQzPkgStringsItem;

// Numbers that programs give entries lie in 0..QzMaxStringId.
inline constexpr Integer QzMaxStringId = 9999;

// The three kinds of entries, as references and lists name them.
enum TQzStringKind { skLabel, skMessage, skText };

// What the three kinds of entries share: a number and the protection that
// the design-time update respects.
class TQzPkgStringsEntry {
public:
    virtual ~TQzPkgStringsEntry() = default;
    TQzPkgStringsEntry(const TQzPkgStringsEntry&) = delete;
    TQzPkgStringsEntry& operator=(const TQzPkgStringsEntry&) = delete;

    TQzPkgStringsList& List() const { return FList; }
    // -1 until the entry is numbered. Outside loading a new number must be
    // free and lie in 0..QzMaxStringId ("System" messages 22 to 24).
    Integer Id() const { return FId; }
    void SetId(Integer value);
    bool Protected() const { return FProtected; }
    void SetProtected(bool value) { FProtected = value; }

protected:
    explicit TQzPkgStringsEntry(TQzPkgStringsList& list) : FList(list) {}

private:
    friend class TQzPkgStringsList;

    TQzPkgStringsList& FList;
    Integer FId = -1;
    bool FProtected = false;
};

class TQzPkgStringsLabel : public TQzPkgStringsEntry {
public:
    explicit TQzPkgStringsLabel(TQzPkgStringsList& list) : TQzPkgStringsEntry(list) {}
    const String& Caption() const { return FCaption; }
    const String& Hint() const { return FHint; }

private:
    friend class TQzPkgStringsLabels;
    friend void CopyPkgLabel(TQzPkgStringsLabel& target, const TQzPkgStringsLabel& source);

    String FCaption;
    String FHint;
};

// A message and a text hold the same: one string.
class TQzPkgStringsMessage : public TQzPkgStringsEntry {
public:
    explicit TQzPkgStringsMessage(TQzPkgStringsList& list) : TQzPkgStringsEntry(list) {}
    const String& Text() const { return FText; }

private:
    friend class TQzPkgStringsMessages;
    friend void CopyPkgMessage(TQzPkgStringsMessage& target, const TQzPkgStringsMessage& source);

    String FText;
};

class TQzPkgStringsText : public TQzPkgStringsEntry {
public:
    explicit TQzPkgStringsText(TQzPkgStringsList& list) : TQzPkgStringsEntry(list) {}
    const String& Text() const { return FText; }

private:
    friend class TQzPkgStringsTexts;
    friend void CopyPkgText(TQzPkgStringsText& target, const TQzPkgStringsText& source);

    String FText;
};

// The entries of one kind in the order they were added.
class TQzPkgStringsList {
public:
    virtual ~TQzPkgStringsList();
    TQzPkgStringsList(const TQzPkgStringsList&) = delete;
    TQzPkgStringsList& operator=(const TQzPkgStringsList&) = delete;

    TQzPkgStrings& Package() const { return FPackage; }
    TQzStringKind Kind() const { return FKind; }
    Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
    TQzPkgStringsEntry* Entry(Integer index) const;
    // The entry of that number, null when there is none.
    virtual TQzPkgStringsEntry* FindEntry(Integer id) const;

    // Outside loading: "System" message 22 for a negative Id, 23 above
    // QzMaxStringId, 24 when an entry has it already.
    void CheckId(Integer id) const;
    // Frees `entry`, an entry of this list; references to it resolve again.
    void Delete(TQzPkgStringsEntry* entry);
    // Frees every entry.
    void Clear();

protected:
    TQzPkgStringsList(TQzPkgStrings& package, TQzStringKind kind) : FPackage(package), FKind(kind) {}

    // Appends a new entry of the kind and numbers it through SetId.
    TQzPkgStringsEntry& AddEntry(Integer id, std::unique_ptr<TQzPkgStringsEntry> entry);
    virtual std::unique_ptr<TQzPkgStringsEntry> NewEntry(const TQzPkgStringsItem& item) = 0;
    // Labels keep a table indexed by number beside the list: an entry about
    // to take `newId`, and one about to be freed.
    virtual void Renumbering(TQzPkgStringsEntry& entry, Integer newId) {}
    virtual void Removing(TQzPkgStringsEntry& entry) {}
    virtual void Emptied() {}

private:
    friend class TQzPkgStringsEntry;
    friend class TQzPkgStrings;
    friend void CopyPkgLabel(TQzPkgStringsLabel& target, const TQzPkgStringsLabel& source);
    friend void CopyPkgMessage(TQzPkgStringsMessage& target, const TQzPkgStringsMessage& source);
    friend void CopyPkgText(TQzPkgStringsText& target, const TQzPkgStringsText& source);

    // The entries of a stream appended at once: no checks, no notification.
    void LoadEntries(const std::vector<TQzPkgStringsItem>& items);
    bool Loading() const;
    void EntryChanged(TQzPkgStringsEntry& entry, bool renumbered);

    TQzPkgStrings& FPackage;
    const TQzStringKind FKind;
    std::vector<std::unique_ptr<TQzPkgStringsEntry>> FItems;
};

class TQzPkgStringsLabels : public TQzPkgStringsList {
public:
    explicit TQzPkgStringsLabels(TQzPkgStrings& package) : TQzPkgStringsList(package, skLabel) {}

    TQzPkgStringsLabel* Items(Integer index) const { return static_cast<TQzPkgStringsLabel*>(Entry(index)); }
    // A direct index into the table: of two labels of one number the one
    // numbered last.
    TQzPkgStringsLabel* FindById(Integer id) const;
    TQzPkgStringsEntry* FindEntry(Integer id) const override { return FindById(id); }
    TQzPkgStringsLabel* Add(Integer id, const String& caption, const String& hint);

protected:
    std::unique_ptr<TQzPkgStringsEntry> NewEntry(const TQzPkgStringsItem& item) override;
    // The table is indexed by number, so a label's number lies in
    // 0..QzMaxStringId also while the package loads.
    void Renumbering(TQzPkgStringsEntry& entry, Integer newId) override;
    void Removing(TQzPkgStringsEntry& entry) override { FreeSlot(entry.Id(), entry); }
    void Emptied() override { FIdTable.clear(); }

private:
    // Frees the slot of `id` only when `entry` holds it, since a later label
    // of the same number may have taken it.
    void FreeSlot(Integer id, const TQzPkgStringsEntry& entry);

    std::vector<TQzPkgStringsLabel*> FIdTable;
};

// Messages and texts are found by a search in order: of two of one number
// the first.
class TQzPkgStringsMessages : public TQzPkgStringsList {
public:
    explicit TQzPkgStringsMessages(TQzPkgStrings& package) : TQzPkgStringsList(package, skMessage) {}

    TQzPkgStringsMessage* Items(Integer index) const { return static_cast<TQzPkgStringsMessage*>(Entry(index)); }
    TQzPkgStringsMessage* FindById(Integer id) const { return static_cast<TQzPkgStringsMessage*>(FindEntry(id)); }
    TQzPkgStringsMessage* Add(Integer id, const String& text);

protected:
    std::unique_ptr<TQzPkgStringsEntry> NewEntry(const TQzPkgStringsItem& item) override;
};

class TQzPkgStringsTexts : public TQzPkgStringsList {
public:
    explicit TQzPkgStringsTexts(TQzPkgStrings& package) : TQzPkgStringsList(package, skText) {}

    TQzPkgStringsText* Items(Integer index) const { return static_cast<TQzPkgStringsText*>(Entry(index)); }
    TQzPkgStringsText* FindById(Integer id) const { return static_cast<TQzPkgStringsText*>(FindEntry(id)); }
    TQzPkgStringsText* Add(Integer id, const String& text);

protected:
    std::unique_ptr<TQzPkgStringsEntry> NewEntry(const TQzPkgStringsItem& item) override;
};

// The strings of `source` into `target`; the number and protection stay.
// References to `target` see the change.
void CopyPkgLabel(TQzPkgStringsLabel& target, const TQzPkgStringsLabel& source);
void CopyPkgMessage(TQzPkgStringsMessage& target, const TQzPkgStringsMessage& source);
void CopyPkgText(TQzPkgStringsText& target, const TQzPkgStringsText& source);

class TQzPkgStrings : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgStrings, TQzPkgInfo)
public:
    // Tag "QzPkgStrings", version 5; "System" messages 46 and 47.
    static const TQzPkgFormat Format;
    // The window placement of a design-time editor, kept for it.
    static constexpr Integer EditorSettingCount = 5;

    explicit TQzPkgStrings(TComponent* owner);
    ~TQzPkgStrings() override;

    // A package on a form may not be called "System", and none "User"
    // ("System" message 67). References into the package resolve again.
    void SetPkgName(const String& value) override;

    TQzPkgStringsLabels& Labels() { return FLabels; }
    const TQzPkgStringsLabels& Labels() const { return FLabels; }
    TQzPkgStringsMessages& Messages() { return FMessages; }
    const TQzPkgStringsMessages& Messages() const { return FMessages; }
    TQzPkgStringsTexts& Texts() { return FTexts; }
    const TQzPkgStringsTexts& Texts() const { return FTexts; }
    TQzPkgStringsList& List(TQzStringKind kind);

    Integer EditorSetting(Integer index) const { return FEditorSettings.at(static_cast<size_t>(index)); }
    void SetEditorSetting(Integer index, Integer value) { FEditorSettings.at(static_cast<size_t>(index)) = value; }

    // Removes every entry; the description and editor settings stay.
    void Clear() override;
    void LoadInitial() override;

protected:
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;

private:
    friend class TQzPkgLanguage;
    friend void LoadStandardSystemStrings(TQzPkgStrings& package);

    // Puts what a stream held in place of the entries, in the package's
    // update.
    void Install(TQzPkgStringsData&& data);
    // The body that the language package nests in its own.
    void WriteBody(TWriter& writer) const;

    TQzPkgStringsLabels FLabels{*this};
    TQzPkgStringsMessages FMessages{*this};
    TQzPkgStringsTexts FTexts{*this};
    std::array<Integer, EditorSettingCount> FEditorSettings{2147483647, 2147483647, 2147483647, 2147483647, 0};
};

// The strings package of that name: "System" and "User" (any letter case)
// are those of the active application's language package, none without one;
// another name is searched among the stand-alone packages, and the one
// found moves to the front, so that the packages used last are found first.
TQzPkgStrings* FindStringsPackage(const String& pkgName);

// The caption or hint of a label, or a text, of a package; '' when the
// package or the entry is missing.
String GetPkgLabelCaption(const String& pkgName, Integer id);
String GetPkgLabelHint(const String& pkgName, Integer id);
String GetPkgText(const String& pkgName, Integer id);
