#pragma once
// The configuration groups of the application that give the look of the
// library's built-in dialogs (message box, help window, calculator,
// calendar, rich-text, memo and picture editors), and the captions and
// images of the OK and Cancel buttons of forms.
#include <memory>

#include "lib/groups/config_groups.h"

class TQzCApplication;
class TQzMemoryImage;
class TQzMemoryLabel;

// What every dialog group below shares: its background, and the changes of
// its parts reported through OnChange.
class TQzCfgDialogLook : public TPersistent {
    QZ_OBJECT(TQzCfgDialogLook, TPersistent)
public:
    ~TQzCfgDialogLook() override;

    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);

    void Changed();

    TNotifyEvent OnChange;

protected:
    // `backGround` names the default set of the background.
    explicit TQzCfgDialogLook(const char* backGround);

private:
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
};

// A dialog group that writes text: its text colour and font too.
class TQzCfgDialogTextLook : public TQzCfgDialogLook {
    QZ_OBJECT(TQzCfgDialogTextLook, TQzCfgDialogLook)
public:
    ~TQzCfgDialogTextLook() override;

    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);
    TQzSetFont* SetFont() const { return FSetFont.get(); }
    void SetSetFont(TQzSetFont* value);

protected:
    explicit TQzCfgDialogTextLook(const char* backGround);

private:
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzSetFont> FSetFont;
};

// The message box: frame, text and buttons.
class TQzCfgMessages : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgMessages, TQzCfgDialogTextLook)
public:
    TQzCfgMessages();
    ~TQzCfgMessages() override;

    TQzCfgAccelButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzCfgAccelButtons* value);
    // At least 75.
    Integer ButtonsWidth() const { return FButtonsWidth; }
    void SetButtonsWidth(Integer value);

private:
    std::unique_ptr<TQzCfgAccelButtons> FButtons;
    Integer FButtonsWidth = 75;
};

// The help window of message boxes.
class TQzCfgHelps : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgHelps, TQzCfgDialogTextLook)
public:
    TQzCfgHelps();
};

// The calculator's display.
class TQzCfgCalculatorDisplay : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgCalculatorDisplay, TQzCfgDialogTextLook)
public:
    TQzCfgCalculatorDisplay();
};

// The calculator dialog.
class TQzCfgCalculator : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgCalculator, TQzCfgDialogTextLook)
public:
    TQzCfgCalculator();
    ~TQzCfgCalculator() override;

    TQzCfgTextButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzCfgTextButtons* value);
    TQzCfgMainTextButtons* MainButtons() const { return FMainButtons.get(); }
    void SetMainButtons(TQzCfgMainTextButtons* value);
    TQzCfgCalculatorDisplay* Display() const { return FDisplay.get(); }
    void SetDisplay(TQzCfgCalculatorDisplay* value);

private:
    std::unique_ptr<TQzCfgTextButtons> FButtons;
    std::unique_ptr<TQzCfgMainTextButtons> FMainButtons;
    std::unique_ptr<TQzCfgCalculatorDisplay> FDisplay;
};

// The day grid of the calendar dialog.
class TQzCfgCalendarCalendar : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgCalendarCalendar, TQzCfgDialogTextLook)
public:
    TQzCfgCalendarCalendar();
    ~TQzCfgCalendarCalendar() override;

    TQzSetBackGround* SetBGFixed() const { return FSetBGFixed.get(); }
    void SetSetBGFixed(TQzSetBackGround* value);
    TQzSetColor* SetColFixed() const { return FSetColFixed.get(); }
    void SetSetColFixed(TQzSetColor* value);
    TQzSetBackGround* SetBGSelected() const { return FSetBGSelected.get(); }
    void SetSetBGSelected(TQzSetBackGround* value);
    TQzSetColor* SetColSelected() const { return FSetColSelected.get(); }
    void SetSetColSelected(TQzSetColor* value);
    TQzSetColor* SetColSunday() const { return FSetColSunday.get(); }
    void SetSetColSunday(TQzSetColor* value);

private:
    std::unique_ptr<TQzSetBackGround> FSetBGFixed;
    std::unique_ptr<TQzSetColor> FSetColFixed;
    std::unique_ptr<TQzSetBackGround> FSetBGSelected;
    std::unique_ptr<TQzSetColor> FSetColSelected;
    std::unique_ptr<TQzSetColor> FSetColSunday;
};

// The calendar dialog.
class TQzCfgCalendar : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgCalendar, TQzCfgDialogTextLook)
public:
    TQzCfgCalendar();
    ~TQzCfgCalendar() override;

    TQzCfgButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzCfgButtons* value);
    TQzCfgMainButtons* MainButtons() const { return FMainButtons.get(); }
    void SetMainButtons(TQzCfgMainButtons* value);
    TQzCfgCalendarCalendar* Calendar() const { return FCalendar.get(); }
    void SetCalendar(TQzCfgCalendarCalendar* value);

private:
    std::unique_ptr<TQzCfgButtons> FButtons;
    std::unique_ptr<TQzCfgMainButtons> FMainButtons;
    std::unique_ptr<TQzCfgCalendarCalendar> FCalendar;
};

// The rich-text editor dialog and its font-colour tool.
class TQzCfgRichEdit : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgRichEdit, TQzCfgDialogTextLook)
public:
    TQzCfgRichEdit();
    ~TQzCfgRichEdit() override;

    TQzCfgButtons* Buttons() const { return FButtons.get(); }
    void SetButtons(TQzCfgButtons* value);
    TQzCfgEdits* Edits() const { return FEdits.get(); }
    void SetEdits(TQzCfgEdits* value);

private:
    std::unique_ptr<TQzCfgButtons> FButtons;
    std::unique_ptr<TQzCfgEdits> FEdits;
};

// The memo editor dialog.
class TQzCfgMemoEditor : public TQzCfgDialogTextLook {
    QZ_OBJECT(TQzCfgMemoEditor, TQzCfgDialogTextLook)
public:
    TQzCfgMemoEditor();
};

// The picture editor dialog.
class TQzCfgImageEditor : public TQzCfgDialogLook {
    QZ_OBJECT(TQzCfgImageEditor, TQzCfgDialogLook)
public:
    TQzCfgImageEditor();
};
class TQzCfgMainBtnsForm;

// One role of the main buttons: the caption typed in, the caption reference
// that stands for it while defined, and the image. The caption is a plain
// value; a changed reference goes straight to the main-buttons broadcast.
class TQzCfgBtnRole {
public:
    // `labelId` and `imageId`: the System package's defaults.
    TQzCfgBtnRole(TQzCfgMainBtnsForm* mainBtnsForm, Integer labelId, Integer imageId);
    ~TQzCfgBtnRole();

    const String& Str() const { return FStr; }
    void SetStr(const String& value) { FStr = value; }
    TQzMemoryLabel* StrId() const { return FStrId.get(); }
    void SetStrId(TQzMemoryLabel* value);
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);

private:
    String FStr;
    std::unique_ptr<TQzMemoryLabel> FStrId;
    std::unique_ptr<TQzMemoryImage> FImage;
};

// What a button shows in the OK role, and in the save-record role of
// data-aware buttons.
class TQzCfgBtnOk : public TPersistent {
    QZ_OBJECT(TQzCfgBtnOk, TPersistent)
public:
    explicit TQzCfgBtnOk(TQzCfgMainBtnsForm* mainBtnsForm);
    ~TQzCfgBtnOk() override;

    const String& StrOk() const { return FOk.Str(); }
    void SetStrOk(const String& value) { FOk.SetStr(value); }
    TQzMemoryLabel* StrOkId() const { return FOk.StrId(); }
    void SetStrOkId(TQzMemoryLabel* value) { FOk.SetStrId(value); }
    TQzMemoryImage* ImageOk() const { return FOk.Image(); }
    void SetImageOk(TQzMemoryImage* value) { FOk.SetImage(value); }
    const String& StrSaveRecord() const { return FSaveRecord.Str(); }
    void SetStrSaveRecord(const String& value) { FSaveRecord.SetStr(value); }
    TQzMemoryLabel* StrSaveRecordId() const { return FSaveRecord.StrId(); }
    void SetStrSaveRecordId(TQzMemoryLabel* value) { FSaveRecord.SetStrId(value); }
    TQzMemoryImage* ImageSaveRecord() const { return FSaveRecord.Image(); }
    void SetImageSaveRecord(TQzMemoryImage* value) { FSaveRecord.SetImage(value); }

private:
    TQzCfgBtnRole FOk;
    TQzCfgBtnRole FSaveRecord;
};

// What a button shows in the Cancel role, the Close role and the
// cancel-changes role of data-aware buttons.
class TQzCfgBtnCancel : public TPersistent {
    QZ_OBJECT(TQzCfgBtnCancel, TPersistent)
public:
    explicit TQzCfgBtnCancel(TQzCfgMainBtnsForm* mainBtnsForm);
    ~TQzCfgBtnCancel() override;

    const String& StrCancel() const { return FCancel.Str(); }
    void SetStrCancel(const String& value) { FCancel.SetStr(value); }
    TQzMemoryLabel* StrCancelId() const { return FCancel.StrId(); }
    void SetStrCancelId(TQzMemoryLabel* value) { FCancel.SetStrId(value); }
    TQzMemoryImage* ImageCancel() const { return FCancel.Image(); }
    void SetImageCancel(TQzMemoryImage* value) { FCancel.SetImage(value); }
    const String& StrClose() const { return FClose.Str(); }
    void SetStrClose(const String& value) { FClose.SetStr(value); }
    TQzMemoryLabel* StrCloseId() const { return FClose.StrId(); }
    void SetStrCloseId(TQzMemoryLabel* value) { FClose.SetStrId(value); }
    TQzMemoryImage* ImageClose() const { return FClose.Image(); }
    void SetImageClose(TQzMemoryImage* value) { FClose.SetImage(value); }
    const String& StrCancelChanges() const { return FCancelChanges.Str(); }
    void SetStrCancelChanges(const String& value) { FCancelChanges.SetStr(value); }
    TQzMemoryLabel* StrCancelChangesId() const { return FCancelChanges.StrId(); }
    void SetStrCancelChangesId(TQzMemoryLabel* value) { FCancelChanges.SetStrId(value); }
    TQzMemoryImage* ImageCancelChanges() const { return FCancelChanges.Image(); }
    void SetImageCancelChanges(TQzMemoryImage* value) { FCancelChanges.SetImage(value); }

private:
    TQzCfgBtnRole FCancel;
    TQzCfgBtnRole FClose;
    TQzCfgBtnRole FCancelChanges;
};

// The OK and Cancel buttons of forms. A change is broadcast to every form
// (code 41) instead of being reported through OnChange, which never fires.
class TQzCfgMainBtnsForm : public TPersistent {
    QZ_OBJECT(TQzCfgMainBtnsForm, TPersistent)
public:
    explicit TQzCfgMainBtnsForm(TQzCApplication* application);
    ~TQzCfgMainBtnsForm() override;

    TQzCApplication* Application() const { return FApplication; }
    TQzCfgBtnOk* BtnOk() const { return FBtnOk.get(); }
    void SetBtnOk(TQzCfgBtnOk* value);
    TQzCfgBtnCancel* BtnCancel() const { return FBtnCancel.get(); }
    void SetBtnCancel(TQzCfgBtnCancel* value);

    void Changed();

    TNotifyEvent OnChange;

private:
    TQzCApplication* FApplication;
    std::unique_ptr<TQzCfgBtnOk> FBtnOk;
    std::unique_ptr<TQzCfgBtnCancel> FBtnCancel;
};
