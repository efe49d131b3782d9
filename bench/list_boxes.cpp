// List and combo boxes of many items: filling a list box of 100,000 items,
// scrolling it from top to bottom with every page painted, type-ahead search
// through a combo box of 100,000 items, and opening a combo box's drop-down
// of 1,000 items up to its first complete paint (which should fit in one
// display refresh, 16 ms, on one core).
#include <benchmark/benchmark.h>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "platform/controls/core/form.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

constexpr int ManyItems = 100000;
constexpr int DropDownItems = 1000;

TForm* NewBenchForm() {
    UseHeadlessBackend();
    InitializeQzMain();
    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 400);
    form->Show();
    ProcessPendingMessages();
    return form;
}

void FillItems(TQzStateItems& items, int count) {
    items.BeginUpdate();
    for (int i = 0; i < count; ++i) items.Add()->SetDescription("Item " + std::to_string(i));
    items.EndUpdate();
}

void FillAListBoxOf100000Items(benchmark::State& state) {
    TForm* form = NewBenchForm();
    auto* list = new TQzListBox(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 300, 300);
    for (auto _ : state) {
        list->Items()->Clear();
        FillItems(*list->Items(), ManyItems);
        ProcessPendingMessages();
    }
    state.SetItemsProcessed(state.iterations() * ManyItems);
    delete form;
}
BENCHMARK(FillAListBoxOf100000Items)->Unit(benchmark::kMillisecond);

void ScrollAListBoxOf100000ItemsPageByPage(benchmark::State& state) {
    TForm* form = NewBenchForm();
    auto* list = new TQzListBox(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 300, 300);
    FillItems(*list->Items(), ManyItems);
    ProcessPendingMessages();
    const Integer page = std::max<Integer>(1, list->RowsPerColumn());
    int64_t pages = 0;
    for (auto _ : state) {
        list->SetTopIndex(0);
        for (Integer top = 0; top < ManyItems; top += page) {
            list->SetTopIndex(top);
            UpdateWindow(list->Handle());
            ++pages;
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    delete form;
}
BENCHMARK(ScrollAListBoxOf100000ItemsPageByPage)->Unit(benchmark::kMillisecond);

void TypeAheadInAComboBoxOf100000Items(benchmark::State& state) {
    TForm* form = NewBenchForm();
    auto* combo = new TQzComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 200, 22);
    combo->SetIncSearch(true);
    FillItems(*combo->Items(), ManyItems);
    combo->SetFocus();
    ProcessPendingMessages();
    for (auto _ : state) {
        combo->SetValue(Null());
        // Each character narrows the prefix; the last ones find the end of the list.
        for (const char* key = "Item 99999"; *key; ++key) combo->Perform(WM_CHAR, WPARAM(*key), 0);
        ProcessPendingMessages();
    }
    if (combo->Text() != "Item 99999") state.SkipWithError("the search did not find the last item");
    delete form;
}
BENCHMARK(TypeAheadInAComboBoxOf100000Items)->Unit(benchmark::kMillisecond);

void OpenAComboDropDownOf1000Items(benchmark::State& state) {
    TForm* form = NewBenchForm();
    auto* combo = new TQzComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 200, 22);
    FillItems(*combo->Items(), DropDownItems);
    combo->SetFocus();
    ProcessPendingMessages();
    for (auto _ : state) {
        combo->DropDown();
        UpdateWindow(combo->DropDownList()->Handle());
        state.PauseTiming();
        combo->CloseUp(false);
        ProcessPendingMessages();
        state.ResumeTiming();
    }
    delete form;
}
BENCHMARK(OpenAComboDropDownOf1000Items)->Unit(benchmark::kMillisecond);

}  // namespace
