#pragma once
// TFrExamples1: three combined examples: the mini-notebook, and the built-in
// calculator and calendar, which remember their last value.
#include "programs/controltour/pages/component_page.h"

class TFrExamples1 : public TCtComponentPage {
    QZ_OBJECT(TFrExamples1, TCtComponentPage)
public:
    explicit TFrExamples1(TComponent* owner);

    void SBEx1Click(TObject* sender);
    void SBEx2Click(TObject* sender);
    void SBEx3Click(TObject* sender);
};

// Where the examples keep their last values in the application's variables.
inline constexpr const char* SaveNumberPath = "FrCalcu/SaveNumber";
inline constexpr const char* SaveDatePath = "FrCalen/SaveDate";
