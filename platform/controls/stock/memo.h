#pragma once
// TCustomMemo: the multi-line edit, with its text as a list of lines
// (Lines), scroll bars, word wrap, alignment, and whether Enter and Tab are
// typed into it or left to the form. TMemo publishes it.
#include <memory>

#include "platform/classes/alignment.h"
#include "platform/classes/string_list.h"
#include "platform/controls/stock/custom_edit.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
QZ_ENUM_NAMES(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TCustomMemo;

// The memo's text as lines: the lines between line breaks (a final line
// break starts no line). Every change goes to the memo's text at once and
// notifies a change as typing would; Text is the memo's text as it is.
class TMemoStrings : public TStrings {
    QZ_OBJECT(TMemoStrings, TStrings)
public:
    explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}

    void Clear() override;
    void Delete(Integer index) override;
    void InsertObject(Integer index, const String& s, TObject* object) override;

protected:
    String Get(Integer index) const override;
    Integer GetCount() const override;
    void Put(Integer index, const String& s) override;
    String GetTextStr() const override;
    void SetTextStr(const String& text) override;

private:
    // The first character of a line and the end of its text (before its break).
    void LineRange(Integer index, int& start, int& end) const;
    void Replace(int start, int end, const String& text);

    TCustomMemo* FMemo;
};

class TCustomMemo : public TCustomEdit {
    QZ_OBJECT(TCustomMemo, TCustomEdit)
public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;

    TStrings* Lines() const { return FLines.get(); }
    void SetLines(TStrings* value) { FLines->Assign(value); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // False: Enter goes to the form (a default button) unless Ctrl is held.
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    // True: Tab types a tab instead of moving the focus on.
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
    void KeyPress(char32_t& key) override;

private:
    friend class TMemoStrings;
    std::unique_ptr<TMemoStrings> FLines;
    TAlignment FAlignment = taLeftJustify;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
};

class TMemo : public TCustomMemo {
    QZ_OBJECT(TMemo, TCustomMemo)
public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};
