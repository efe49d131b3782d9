/*
 * Holds the settings of a panel's progress bar and tells their owner when they change. Setters
 * that alter a value and changes inside the owned fill all end in one event, while copying a whole
 * group holds that event back until the end. The panel reads the settings when it paints and
 * animates.
 */
#pragma once
// The progress settings of a status-bar panel whose Style is spsProgressBar.
#include <memory>

#include "lib/drawing/draw_progress.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzSetBackGround;

class TQzStatusPanelProgressBar : public TPersistent {
    QZ_OBJECT(TQzStatusPanelProgressBar, TPersistent)
public:
    TQzStatusPanelProgressBar();
    ~TQzStatusPanelProgressBar() override;

    Integer Min() const { return FMin; }
    void SetMin(Integer value);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    TQzTypeBar TypeBar() const { return FTypeBar; }
    void SetTypeBar(TQzTypeBar value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    // Below 1 counts as 1.
    Integer WidthBlock() const { return FWidthBlock; }
    void SetWidthBlock(Integer value);
    // Has the same lower limit of 1 as the block width.
    Integer SpacingBlock() const { return FSpacingBlock; }
    void SetSpacingBlock(Integer value);
    // Negative counts as 0.
    Integer Margin() const { return FMargin; }
    void SetMargin(Integer value);

    // Everything of another group, reported once.
    void Assign(const TPersistent* source) override;

    // Not copied by Assign: each object keeps its own listener.
    TNotifyEvent OnChange;

private:
    void Changed();

    Integer FMin = 0;
    Integer FMax = 100;
    TQzTypeBar FTypeBar = tbaBlock;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    Integer FWidthBlock = 4;
    Integer FSpacingBlock = 2;
    Integer FMargin = 2;
};
