#pragma once
// The eight sheets of ControlSheet's page control and what lies on them.
class TForm1;
class TQzPageControl;

void FillControlSheetPages(TForm1& form, TQzPageControl& pages);
