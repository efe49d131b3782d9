#pragma once
// TStrings: the abstract list of strings, each with an associated object, and
// its text forms (lines, comma text, delimited text, name=value pairs).
// TStringList: the list that stores them, optionally sorted.
#include <functional>
#include <vector>

#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"
#include "platform/rtl/types.h"

class TFiler;
class TReader;
class TStream;
class TWriter;

class TStrings : public TPersistent {
    QZ_OBJECT(TStrings, TPersistent)
public:
    virtual Integer Add(const String& s);
    virtual Integer AddObject(const String& s, TObject* object);
    void AddStrings(const TStrings& strings);
    // Copies the strings and objects of any TStrings; anything else goes to
    // the inherited Assign.
    void Assign(const TPersistent* source) override;
    virtual void Clear() = 0;
    virtual void Delete(Integer index) = 0;
    virtual void Insert(Integer index, const String& s);
    virtual void InsertObject(Integer index, const String& s, TObject* object) = 0;
    virtual void Exchange(Integer index1, Integer index2);
    virtual void Move(Integer curIndex, Integer newIndex);
    // -1 when not found. Strings compare as CompareStrings does.
    virtual Integer IndexOf(const String& s) const;
    Integer IndexOfName(const String& name) const;
    // The same strings in the same order, case included (objects are not compared).
    bool Equals(const TStrings& strings) const;

    // Batches changes: a change notification goes out only when the outermost
    // EndUpdate runs, and only if something changed meanwhile.
    void BeginUpdate();
    void EndUpdate();

    Integer Count() const { return GetCount(); }
    String Strings(Integer index) const { return Get(index); }
    void SetStrings(Integer index, const String& s) { Put(index, s); }
    String operator[](Integer index) const { return Get(index); }
    TObject* Objects(Integer index) const { return GetObject(index); }
    void SetObjects(Integer index, TObject* object) { PutObject(index, object); }

    // Every line followed by CR LF. Setting splits at CR, LF or CR LF; a final
    // line break does not start another line.
    String Text() const { return GetTextStr(); }
    void SetText(const String& text) { SetTextStr(text); }
    // The items joined by ','; an item holding a blank, a control character,
    // the comma or '"' is quoted with '"' (quotes inside doubled). A list of
    // one empty item is two quotes.
    String CommaText() const;
    void SetCommaText(const String& text);
    // Splits at Delimiter and at blanks and control characters that are not
    // inside QuoteChar quotes (quotes inside doubled).
    void SetDelimitedText(const String& text);
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char value) { FDelimiter = value; }
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char value) { FQuoteChar = value; }

    // name=value items: the name is the text before the first '='.
    String Names(Integer index) const;
    String Values(const String& name) const;
    // An empty value deletes the item; a new name is added at the end.
    void SetValues(const String& name, const String& value);
    String ValueFromIndex(Integer index) const;
    void SetValueFromIndex(Integer index, const String& value);

    // The stream's remaining bytes (the whole file) become the text.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream) const;
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName) const;

protected:
    virtual String Get(Integer index) const = 0;
    virtual Integer GetCount() const = 0;
    virtual TObject* GetObject(Integer index) const { return nullptr; }
    virtual void Put(Integer index, const String& s);
    virtual void PutObject(Integer index, TObject* object) {}
    virtual String GetTextStr() const;
    virtual void SetTextStr(const String& text);
    // Called with true when the outermost BeginUpdate starts and with false
    // when the outermost EndUpdate ends.
    virtual void SetUpdateState(bool updating) {}
    // Case-insensitive by the locale (AnsiCompareText) unless overridden.
    virtual int CompareStrings(const String& s1, const String& s2) const;
    Integer UpdateCount() const { return FUpdateCount; }
    // Form files keep the list as the property "Strings", a list of string
    // values, left out when empty or equal to the ancestor's list.
    void DefineProperties(TFiler& filer) override;

private:
    void ReadData(TReader& reader);
    void WriteData(TWriter& writer) const;
    String JoinDelimited(char delimiter, char quote) const;
    void SplitDelimited(const String& text, char delimiter, char quote);

    Integer FUpdateCount = 0;
    char FDelimiter = ',';
    char FQuoteChar = '"';
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// <0, 0 or >0 as the item at index1 sorts before, with or after the one at index2.
using TStringListSortCompare = std::function<int(TStringList* list, Integer index1, Integer index2)>;

class TStringList : public TStrings {
    QZ_OBJECT(TStringList, TStrings)
public:
    TStringList() = default;
    ~TStringList() override;

    // In a sorted list the string goes to its place; a duplicate is ignored
    // (returning the existing index), accepted, or refused with
    // EStringListError "String list does not allow duplicates".
    Integer Add(const String& s) override;
    Integer AddObject(const String& s, TObject* object) override;
    void Clear() override;
    void Delete(Integer index) override;
    void Exchange(Integer index1, Integer index2) override;
    // Not allowed on a sorted list.
    void Move(Integer curIndex, Integer newIndex) override;
    Integer IndexOf(const String& s) const override;
    // Not allowed on a sorted list: raises EStringListError "Operation not
    // allowed on sorted list".
    void InsertObject(Integer index, const String& s, TObject* object) override;

    // Binary search of a sorted list: true when s is there, with index at its
    // first occurrence; false with index where s would go.
    virtual bool Find(const String& s, Integer& index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& compare);

    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    String Get(Integer index) const override;
    Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
    TObject* GetObject(Integer index) const override;
    void Put(Integer index, const String& s) override;
    void PutObject(Integer index, TObject* object) override;
    void SetUpdateState(bool updating) override;
    int CompareStrings(const String& s1, const String& s2) const override;
    // Around every change: OnChanging before, OnChange after; inside an update
    // OnChanging fires before the first change and OnChange at its end.
    virtual void Changing();
    virtual void Changed();

private:
    struct TStringItem {
        String FString;
        TObject* FObject = nullptr;
    };

    void CheckIndex(Integer index) const;
    void InsertItem(Integer index, const String& s, TObject* object);
    void SortBy(const TStringListSortCompare& compare);
    void SortByText();

    std::vector<TStringItem> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FChangedInUpdate = false;
    bool FChangingInUpdate = false;
};
