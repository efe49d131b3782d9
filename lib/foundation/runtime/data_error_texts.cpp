/*
 * Turns a database exception into the text shown to a user. A missing required value is recognised
 * by the wording of the dataset's message, while engine errors are told apart by the code of their
 * first entry. Recognised errors become a numbered "System" message.
 */
#include "lib/foundation/runtime/data_error_texts.h"

#include <vector>

#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "platform/data/db_errors.h"
#include "platform/data/engine_errors.h"

namespace {

// The "System" messages told for them.
constexpr Integer IncorrectData = 81;
constexpr Integer RequiredValue = 93;
constexpr Integer ValueExists = 96;
constexpr Integer RecordChanged = 97;
constexpr Integer DataInUse = 98;

// The message after its fields, as RaiseErrorId words it.
String SystemErrorText(const String& fields, Integer id) {
    String text;
    if (!FindMessageText("System", id, text)) text = MessageUnknownText("System", id);
    if (fields.empty()) return text;
    // Fields "Name" with the message "Value exists" give "(Name) Value exists."; under a design
    // host the period goes again.
    text = "(" + fields + ") " + EnsureFinalPeriod(text);
    if (DesignHostActive() && text.back() == '.') text.pop_back();
    return text;
}

// The field a dataset's post found without the value it requires; false for
// any other error.
bool RequiredField(const Exception& error, String& name) {
    if (!dynamic_cast<const EDatabaseError*>(&error)) return false;
    const String format = SFieldRequired;
    const size_t gap = format.find("%s");
    const String head = format.substr(0, gap), tail = format.substr(gap + 2);
    const String& text = error.Message();
    // The strict size test rules out an empty name and keeps head and tail from overlapping. With
    // head "A " and tail " B", the text "A Name B" has 8 characters, so 8 - 2 - 2 = 4 are cut out
    // from position 2: "Name".
    if (text.size() <= head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    name = text.substr(head.size(), text.size() - head.size() - tail.size());
    return true;
}

String JoinedFields(const EDBEngineError& error) {
    String text;
    // Two names give "A, B"; none gives an empty text, and SystemErrorText then leaves out the
    // parentheses.
    for (const String& name : ErrorFieldNames(error)) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

String UserErrorText(const Exception& error) {
    if (String field; RequiredField(error, field)) return SystemErrorText(field, RequiredValue);
    const auto* engine = dynamic_cast<const EDBEngineError*>(&error);
    // Without an entry there is no code to choose a message by.
    if (!engine || engine->ErrorCount() == 0) return error.Message();
    switch (engine->Errors(0).ErrorCode()) {
        case eeKeyViolation: return SystemErrorText(JoinedFields(*engine), ValueExists);
        case eeRequiredValue: return SystemErrorText(JoinedFields(*engine), RequiredValue);
        case eeCheckFailed: return SystemErrorText(JoinedFields(*engine), IncorrectData);
        case eeRecordChanged: return SystemErrorText(String(), RecordChanged);
        case eeDatabaseLocked:
        case eeTableInUse:
        case eeTableExclusive: return SystemErrorText(String(), DataInUse);
        default: return error.Message();
    }
}
