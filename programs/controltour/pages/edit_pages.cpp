/*
 * Enters the form classes of the edit, list, memo, bar, timer, data and picker pages in the class
 * registry, all in a single call. The registry is the only link between these pages and the code
 * that opens them: a page is looked up by class name, so nothing else here needs to know how a
 * page is built. Several of the included headers declare more than one of the classes, which is
 * why the list is longer than the includes.
 */
#include "platform/classes/class_registry.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/wd_check_boxes.h"
#include "programs/controltour/pages/wd_colour_pickers.h"
#include "programs/controltour/pages/wd_compo_db1.h"
#include "programs/controltour/pages/wd_edit1.h"
#include "programs/controltour/pages/wd_font_pickers.h"
#include "programs/controltour/pages/wd_list_boxes.h"
#include "programs/controltour/pages/wd_memos.h"
#include "programs/controltour/pages/wd_pkg_image_pickers.h"
#include "programs/controltour/pages/wd_progress_bar1.h"
#include "programs/controltour/pages/wd_radio_groups.h"
#include "programs/controltour/pages/wd_ruler1.h"
#include "programs/controltour/pages/wd_sets_pickers.h"
#include "programs/controltour/pages/wd_splitter1.h"
#include "programs/controltour/pages/wd_status_bar1.h"
#include "programs/controltour/pages/wd_text_bars.h"
#include "programs/controltour/pages/wd_timers.h"

// RegisterExamplePages calls this after the component and container groups. It takes no arguments
// and keeps no state of its own; its whole effect is on the registry.
void RegisterEditPages() {
    // StaticClass() hands over a class reference, so no form is constructed here. A new page of
    // this group needs both its header above and an entry in this list, since including the header
    // alone does not make the class findable by name.
    RegisterClasses({TFrEdit1::StaticClass(),
                     TFrListBox1::StaticClass(),
                     TFrListBox2::StaticClass(),
                     TFrListBox3::StaticClass(),
                     TFrListBox4::StaticClass(),
                     TFrListBox5::StaticClass(),
                     TFrComboBox1::StaticClass(),
                     TFrComboBox2::StaticClass(),
                     TFrRadioGroup1::StaticClass(),
                     TFrRadioGroup2::StaticClass(),
                     TFrRadioGroup3::StaticClass(),
                     TFrCheckBox1::StaticClass(),
                     TFrCheckBox2::StaticClass(),
                     TFrCheckBox3::StaticClass(),
                     TFrRadioButton1::StaticClass(),
                     TFrMemo1::StaticClass(),
                     TFrRichEdit1::StaticClass(),
                     TFrMemoBar1::StaticClass(),
                     TFrRichEditBar1::StaticClass(),
                     TFrProgressBar1::StaticClass(),
                     TFrSplitter1::StaticClass(),
                     TFrStatusBar1::StaticClass(),
                     TFrRuler1::StaticClass(),
                     TFrTimer1::StaticClass(),
                     TFrThreadTimer1::StaticClass(),
                     TFrCompoDB1::StaticClass(),
                     TFrFontComboBox1::StaticClass(),
                     TFrFontListBox1::StaticClass(),
                     TFrCBColors1::StaticClass(),
                     TFrLBColors1::StaticClass(),
                     TFrCBSetsBackGround1::StaticClass(),
                     TFrLBSetsBackGround1::StaticClass(),
                     TFrCBSetsColor1::StaticClass(),
                     TFrLBSetsColor1::StaticClass(),
                     TFrCBSetsFont1::StaticClass(),
                     TFrLBSetsFont1::StaticClass(),
                     TFrCBPkgImages1::StaticClass(),
                     TFrLBPkgImages1::StaticClass()});
}
