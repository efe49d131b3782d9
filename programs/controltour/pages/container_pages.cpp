/*
 * Enters the example pages for containers, buttons, menus, labels and images in the class registry
 * with a single call, so that they can be looked up by class name. Nothing is created here: the
 * call hands over only the static class of each page, and the pages are made later by whoever
 * looks them up. The call has to come before the first such lookup.
 */
#include "platform/classes/class_registry.h"
#include "programs/controltour/pages/page_registration.h"
#include "programs/controltour/pages/wd_bit_btn1.h"
#include "programs/controltour/pages/wd_bit_btn2.h"
#include "programs/controltour/pages/wd_group_box1.h"
#include "programs/controltour/pages/wd_image1.h"
#include "programs/controltour/pages/wd_image_bar1.h"
#include "programs/controltour/pages/wd_label1.h"
#include "programs/controltour/pages/wd_main_menu1.h"
#include "programs/controltour/pages/wd_outlook_bar2.h"
#include "programs/controltour/pages/wd_page_control1.h"
#include "programs/controltour/pages/wd_page_control2.h"
#include "programs/controltour/pages/wd_panel1.h"
#include "programs/controltour/pages/wd_panel_menu1.h"
#include "programs/controltour/pages/wd_popup_menu1.h"
#include "programs/controltour/pages/wd_scroll_box1.h"
#include "programs/controltour/pages/wd_scroll_box3.h"
#include "programs/controltour/pages/wd_scroll_box_simple.h"
#include "programs/controltour/pages/wd_scroll_box_simple_da.h"
#include "programs/controltour/pages/wd_speed_button1.h"
#include "programs/controltour/pages/wd_speed_button2.h"
#include "programs/controltour/pages/wd_speed_button3.h"
#include "programs/controltour/pages/wd_speed_button4.h"
#include "programs/controltour/pages/wd_tool1.h"

// The list holds 35 classes while 22 page headers are included, so a header can bring in several
// pages. TFrShape1 and TFrUpDown1, for instance, have no header of their own name above. Before
// removing an include that seems unused, check which classes of the list it declares.
void RegisterContainerPages() {
    // A class missing here still compiles and links but stays unknown to the registry, so the
    // mistake shows only when the page is looked up by name.
    RegisterClasses({TFrPanel1::StaticClass(),
                     TFrGroupBox1::StaticClass(),
                     TFrScrollBox1::StaticClass(),
                     TFrScrollBox2::StaticClass(),
                     TFrPageControl2::StaticClass(),
                     TFrScrollBoxSimple1da::StaticClass(),
                     TFrScrollBoxSimple2da::StaticClass(),
                     TFrBitBtn1::StaticClass(),
                     TFrSpeedButton2::StaticClass(),
                     TFrPopupMenu1::StaticClass(),
                     TFrOutLookBar2::StaticClass(),
                     TFrScrollBox3::StaticClass(),
                     TFrScrollBoxSimple1::StaticClass(),
                     TFrScrollBoxSimple2::StaticClass(),
                     TFrScrollBoxSimple3::StaticClass(),
                     TFrScrollBoxSimple4::StaticClass(),
                     TFrImageBar1::StaticClass(),
                     TFrSpeedButton1::StaticClass(),
                     TFrSpeedButton5::StaticClass(),
                     TFrPanel2::StaticClass(),
                     TFrTool1::StaticClass(),
                     TFrTool2::StaticClass(),
                     TFrTool3::StaticClass(),
                     TFrLabel1::StaticClass(),
                     TFrPkgImage1::StaticClass(),
                     TFrShape1::StaticClass(),
                     TFrUpDown1::StaticClass(),
                     TFrOutLookBar1::StaticClass(),
                     TFrImage1::StaticClass(),
                     TFrMainMenu1::StaticClass(),
                     TFrPanelMenu1::StaticClass(),
                     TFrPageControl1::StaticClass(),
                     TFrBitBtn2::StaticClass(),
                     TFrSpeedButton3::StaticClass(),
                     TFrSpeedButton4::StaticClass()});
}
