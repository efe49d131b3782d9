#pragma once
// TCtComponentPage: what the pages of the component groups share: a
// borderless companion whose caption is the page title, a panel filling the
// page, explanations from "User" labels (so they follow the language and stay
// empty without the packages) and buttons that open a screenshot.
#include <initializer_list>

#include "platform/controls/core/form.h"
#include "platform/rtl/geometry.h"

class TQzCForm;
class TQzLabel;
class TQzPanel;
class TQzSpeedButton;

// One screenshot: picture `Picture` of "DisplayApp" under `Caption`, with
// "User" text `Text` beside it.
struct TCtScreenshot {
    const char* Caption;
    Integer Picture;
    Integer Text;
};

class TCtComponentPage : public TForm {
    QZ_OBJECT(TCtComponentPage, TForm)
public:
    TCtComponentPage(TComponent* owner, const String& name, const String& title);
    void AfterConstruction() override;

    TQzCForm* CForm() const { return FCForm; }
    TQzPanel* Panel() const { return FPanel; }

protected:
    // A word-wrapped explanation on the panel taking "User" label `labelId`.
    TQzLabel* AddText(const String& name, Integer labelId, TRect bounds);
    // Explanations one below the other from `first` down, each as high as
    // `first`, named "LabText" and their label number.
    void AddTexts(std::initializer_list<Integer> labelIds, TRect first);
    // A button on the panel; `labelId` >= 0 takes its caption from that "User" label.
    TQzSpeedButton* AddButton(const String& name, const String& caption, Integer labelId, TRect bounds);
    // Through the program's screenshot viewer.
    void ShowScreenshot(const TCtScreenshot& shot);

private:
    TQzCForm* FCForm;
    TQzPanel* FPanel;
};

// The size every component page is laid out for.
inline constexpr int CtPageWidth = 620;
inline constexpr int CtPageHeight = 440;
