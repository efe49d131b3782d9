#pragma once
// The labels of a page made with an English text and no "User" label:
// those whose text the language packages hold are given that label, so
// that they follow the language.
class TComponent;

// Every label `owner` holds, its controls' captions among them.
void LabelEnglishTexts(TComponent& owner);
