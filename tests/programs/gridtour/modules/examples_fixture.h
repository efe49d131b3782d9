#pragma once
// The data-grid and lookup examples opened from the main form's menu, with
// what their tests share: a statement run on the program's database, a
// drop-down or modal window handled while it runs, and the pictures kept.
#include <functional>

#include "module_forms_fixture.h"

class TCustomForm;

class GridTourExamples : public GridTourModuleForms {
protected:
    void TearDown() override;

    // `sql` run on the program's database.
    static void Execute(const String& sql);
    // `action` run; `whileShown` runs once as soon as a form of class `T`
    // shows (a drop-down or modal form, whose loop runs meanwhile). Answers
    // whether it ran.
    template <class T>
    bool WhileShown(const std::function<void()>& action, const std::function<void(T&)>& whileShown) {
        return RunWhileShown(action, [&whileShown](TCustomForm* form) {
            T* shown = dynamic_cast<T*>(form);
            if (shown) whileShown(*shown);
            return shown != nullptr;
        });
    }
    // The picture of `formName` compared with the reference `picture`.
    void ExpectPicture(const String& formName, const String& picture);

private:
    bool RunWhileShown(const std::function<void()>& action, const std::function<bool(TCustomForm*)>& handle);
};
