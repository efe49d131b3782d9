/*
 * Defines the link class and publishes the combo box's field-edit properties.
 */
#include "lib/data_aware/db_combo_box.h"

#include "platform/classes/properties.h"

QZ_DEFINE_CLASS(TQzDbComboBoxDataLink)

QZ_PUBLISHED(TQzDbComboBox, TQzDbComboBoxBase) { PublishFieldEditProperties(*this); }
