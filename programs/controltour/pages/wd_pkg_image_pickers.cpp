/*
 * Defines the class records of two pages whose code is inline.
 */
#include "programs/controltour/pages/wd_pkg_image_pickers.h"

QZ_DEFINE_CLASS(TFrCBPkgImages1)
QZ_DEFINE_CLASS(TFrLBPkgImages1)
