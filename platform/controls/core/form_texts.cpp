/*
 * Keeps form texts by class and, on request, applies those of a component's whole class chain to
 * it, converting each text to binary first.
 */
#include "platform/controls/core/form_texts.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/classes/form_text.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/streams.h"

namespace {

std::map<TClass, String>& FormTexts() {
    // A local static exists from its first use, so static initializers elsewhere can register in
    // any order.
    static std::map<TClass, String> texts;
    return texts;
}

}  // namespace

void RegisterFormText(TClass formClass, String text) { FormTexts()[formClass] = std::move(text); }

bool ReadRegisteredFormTexts(TComponent* root, TClass base) {
    std::vector<const String*> texts;
    // TForm adds nothing to TCustomForm, so neither has a file of its own.
    for (TClass c = root->ClassType(); c && c != base && c != TForm::StaticClass(); c = c->Parent) {
        auto it = FormTexts().find(c);
        // The walk goes from descendant to ancestor; inserting at the front turns the order round.
        if (it != FormTexts().end()) texts.insert(texts.begin(), &it->second);
    }
    if (texts.empty()) return false;
    std::vector<std::unique_ptr<TMemoryStream>> binaries;
    // Plain pointers for the reader; binaries owns the streams and must outlive the read.
    std::vector<TStream*> streams;
    for (const String* text : texts) {
        TStringStream input(*text);
        auto binary = std::make_unique<TMemoryStream>();
        ObjectTextToBinary(input, *binary);
        binary->SetPosition(0);
        streams.push_back(binary.get());
        binaries.push_back(std::move(binary));
    }
    ReadInheritedComponent(root, streams);
    return true;
}
