#pragma once
// MdiSample's three children: "Customers", "Suppliers" and "Items", forms of
// edits, a combo box with images and OK and Cancel buttons, without code.
#include "platform/controls/core/form.h"

class TForm2 : public TForm {
    QZ_OBJECT(TForm2, TForm)
public:
    explicit TForm2(TComponent* owner);
};

class TForm3 : public TForm {
    QZ_OBJECT(TForm3, TForm)
public:
    explicit TForm3(TComponent* owner);
};

class TForm4 : public TForm {
    QZ_OBJECT(TForm4, TForm)
public:
    explicit TForm4(TComponent* owner);
};
