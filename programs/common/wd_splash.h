#pragma once
// TFrSplash: shown while a program loads its packages. Enter ends the wait
// at once; closing it with Cancel ends the program. Both sample programs
// show it, each with its own look.
#include <array>

#include "platform/controls/core/form.h"

class TQzCForm;
class TQzImageForm;
class TQzLabel;

// What a program's splash looks like: its size, the background set of its
// frame, whether it carries the version, notice and credit labels, the
// picture its frame is skinned with (none without a package), and the
// "User" labels of the notice and the two credits, which the splash shows in
// the language the program has read (-1: the English text).
struct TSplashLook {
    Integer Width;
    Integer Height;
    const char* BackGround;
    bool WithLabels;
    const char* SkinPackage = nullptr;
    Integer SkinImage = -1;
    std::array<Integer, 3> TextLabels = {-1, -1, -1};
};
// The look every splash made afterwards takes.
void SetSplashLook(const TSplashLook& look);

// The version the splash and the about box show.
inline constexpr char DemoVersionText[] = "V: 04.12.05";

class TFrSplash : public TForm {
    QZ_OBJECT(TFrSplash, TForm)
public:
    explicit TFrSplash(TComponent* owner);

    TQzCForm* CForm;
    TQzImageForm* QzImageForm1;
    // Only with labels.
    TQzLabel* LabVersion = nullptr;

protected:
    void DoCreate() override;

private:
    void AddLabels();
};
