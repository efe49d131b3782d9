/*
 * Defines the link class and publishes the edit's field-edit properties.
 */
#include "lib/data_aware/db_edit.h"

#include "platform/classes/properties.h"

QZ_DEFINE_CLASS(TQzDbEditDataLink)

QZ_PUBLISHED(TQzDbEdit, TQzDbEditBase) { PublishFieldEditProperties(*this); }
