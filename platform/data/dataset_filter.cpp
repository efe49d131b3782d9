// Filter, Filtered, FilterOptions and OnFilterRecord.
#include "platform/data/dataset.h"
#include "platform/data/dataset_state.h"
#include "platform/data/filter_expression.h"
#include "platform/rtl/text.h"

std::unique_ptr<TFilterExpression> TDataSet::ParseFilter(const String& text, TFilterOptions options) const {
    if (Trim(text).empty()) return nullptr;
    // The reference holds the field's index in FFields, which FilterAccepts uses to read the
    // value, so the expression depends on the order of the fields staying the same.
    const auto resolve = [this](const String& name) -> std::optional<TFilterExpression::TFieldRef> {
        for (Integer i = 0; i < FieldCount(); ++i)
            if (AnsiSameText(FFields[i]->FieldName(), name))
                return TFilterExpression::TFieldRef{i, FFields[i]->DataType()};
        return std::nullopt;
    };
    return std::make_unique<TFilterExpression>(text, options, resolve);
}

void TDataSet::UpdateFilterExpression() { FFilterExpression = ParseFilter(FFilterText, FFilterOptions); }

bool TDataSet::FilterActive() const { return FFiltered && (FFilterExpression || FOnFilterRecord); }

bool TDataSet::FilterAccepts(TRecordBuffer& buffer) {
    TStateSaver filtering(*this, dsFilter, &buffer);
    bool accept = true;
    if (FFilterExpression)
        accept = FFilterExpression->Matches([this](Integer index) { return FFields[index]->AsVariant(); });
    // The handler is asked only about records the expression accepted, and accept reaches it as
    // true.
    if (accept && FOnFilterRecord) FOnFilterRecord(this, accept);
    return accept;
}

void TDataSet::PassFilterToSource() {
    // With filtering off the source is given a null expression, so that it drops the filter it
    // had.
    FFilterInSource = SourceTakesFilter(FFiltered ? FFilterExpression.get() : nullptr);
}

void TDataSet::FilterChanged() {
    if (!Active()) return;
    PassFilterToSource();
    First();
}

void TDataSet::SetFilter(const String& value) {
    if (value == FFilterText) return;
    if (Active() && FFiltered) {
        // A pending edit is posted or cancelled while the old filter still applies.
        CheckBrowseMode();
        // Parsed before the text is stored: if parsing throws, the old text and expression both
        // stay in force.
        FFilterExpression = ParseFilter(value, FFilterOptions);
        FFilterText = value;
        FilterChanged();
    } else {
        // Not parsed here; SetFiltered parses the text when it turns filtering on in an active
        // dataset.
        FFilterText = value;
    }
}

void TDataSet::SetFiltered(bool value) {
    if (value == FFiltered) return;
    if (Active()) {
        CheckBrowseMode();
        // FFiltered changes only after the parse has succeeded.
        FFilterExpression = value ? ParseFilter(FFilterText, FFilterOptions) : nullptr;
        FFiltered = value;
        FilterChanged();
    } else {
        FFiltered = value;
    }
}

void TDataSet::SetFilterOptions(TFilterOptions value) {
    if (value == FFilterOptions) return;
    if (Active() && FFiltered) {
        CheckBrowseMode();
        FFilterExpression = ParseFilter(FFilterText, value);
        FFilterOptions = value;
        FilterChanged();
    } else {
        FFilterOptions = value;
    }
}

void TDataSet::SetOnFilterRecord(const TFilterRecordEvent& value) {
    if (value == FOnFilterRecord) return;
    if (Active() && FFiltered) CheckBrowseMode();
    FOnFilterRecord = value;
    if (FFiltered) FilterChanged();
}
