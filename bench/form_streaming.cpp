// Reading and writing a form of 2,000 components, as binary and as text.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/classes/class_registry.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/rtl/streams.h"

namespace {

// Times a form of 2,000 linked controls written and read through memory streams. MakeBenchForm
// registers the classes and builds the form, and WriteFormBinary turns it into bytes. Text always
// passes through the binary form: writing text first writes binary and converts it, and reading
// text converts back before a TReader builds the components. The text cases therefore include the
// cost of the binary step. A stream must be set back to its start between being written and being
// read.
constexpr int componentCount = 2000;

enum TBenchAlign { baNone, baTop, baClient };
QZ_ENUM_NAMES(TBenchAlign, baNone, baTop, baClient)

enum TBenchOption { boTabStop, boBorder, boShadow };
QZ_ENUM_NAMES(TBenchOption, boTabStop, boBorder, boShadow)

class TBenchControl : public TComponent {
    QZ_OBJECT(TBenchControl, TComponent)
public:
    using TComponent::TComponent;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    Integer Left() const { return FLeft; }
    void SetLeft(Integer value) { FLeft = value; }
    Integer Top() const { return FTop; }
    void SetTop(Integer value) { FTop = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TBenchAlign Align() const { return FAlign; }
    void SetAlign(TBenchAlign value) { FAlign = value; }
    TSet<TBenchOption> Options() const { return FOptions; }
    void SetOptions(TSet<TBenchOption> value) { FOptions = value; }
    TBenchControl* Next() const { return FNext; }
    void SetNext(TBenchControl* value) { FNext = value; }

private:
    String FCaption;
    Integer FLeft = 0;
    Integer FTop = 0;
    bool FVisible = true;
    TBenchAlign FAlign = baNone;
    TSet<TBenchOption> FOptions;
    // Points to a sibling without owning it; the form owns the controls. It stays null in the last
    // one.
    TBenchControl* FNext = nullptr;
};
// The values given to def equal the fields' initial ones and must change together with them: a
// default left out of a stream is right only if a new object starts with it. Left, Top and Next
// name no default.
QZ_PUBLISHED(TBenchControl, TComponent) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("Left", &T::Left, &T::SetLeft);
    prop("Top", &T::Top, &T::SetTop);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Align", &T::Align, &T::SetAlign).def(baNone);
    prop("Options", &T::Options, &T::SetOptions).def({});
    prop("Next", &T::Next, &T::SetNext);
}

class TBenchForm : public TComponent {
    QZ_OBJECT(TBenchForm, TComponent)
public:
    using TComponent::TComponent;
    // Hands every owned component to proc in index order, whatever the root, because the controls
    // are tied to the form by ownership alone.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }
};
QZ_DEFINE_CLASS(TBenchForm)

std::unique_ptr<TBenchForm> MakeBenchForm() {
    // Reading finds a class by its name in the stream, so this must come before any read; the
    // reading cases get it by calling this function.
    RegisterClasses({TBenchForm::StaticClass(), TBenchControl::StaticClass()});
    auto form = std::make_unique<TBenchForm>(nullptr);
    form->SetName("BenchForm");
    TBenchControl* previous = nullptr;
    for (int i = 0; i < componentCount; ++i) {
        auto* c = new TBenchControl(form.get());
        c->SetName("Control" + std::to_string(i));
        c->SetCaption("Caption of control " + std::to_string(i));
        c->SetLeft(i * 3);
        // The values vary so that properties differ between controls. Control 10 gets Left 30, Top
        // 70, is hidden as every fifth one is, and has Align 1 (baTop) and option bits 2.
        c->SetTop(i * 7 % 500);
        c->SetVisible(i % 5 != 0);
        c->SetAlign(static_cast<TBenchAlign>(i % 3));
        c->SetOptions(TSet<TBenchOption>::FromBits(i % 8));
        // Links each control to the one after it, so a reader meets Control0's reference to
        // Control1 before Control1 itself.
        if (previous) previous->SetNext(c);
        previous = c;
    }
    return form;
}

void WriteFormBinary(TComponent* root, TMemoryStream& out) {
    // Rewinds without emptying the stream. Each caller writes the same unchanged form again, so
    // the new bytes cover the old ones; a shorter form would leave a tail behind.
    out.SetPosition(0);
    TWriter writer(out);
    writer.WriteRootComponent(root);
}

void CountComponents(benchmark::State& state) {
    // The rate divides by the measured time: 10 rounds in 0.1 s give 2,000 * 10 / 0.1 = 200,000
    // components a second.
    state.counters["components/s"] =
        benchmark::Counter(double(componentCount) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WriteBinary(benchmark::State& state) {
    auto form = MakeBenchForm();
    TMemoryStream out;
    for (auto _ : state) {
        WriteFormBinary(form.get(), out);
        benchmark::DoNotOptimize(out.Memory());
    }
    CountComponents(state);
}
BENCHMARK(BM_WriteBinary)->Unit(benchmark::kMillisecond);

void BM_ReadBinary(benchmark::State& state) {
    TMemoryStream binary;
    // The form is a temporary, freed once this statement ends; only its bytes and the registered
    // classes remain.
    WriteFormBinary(MakeBenchForm().get(), binary);
    for (auto _ : state) {
        binary.SetPosition(0);
        TReader reader(binary);
        // With no root passed in, the reader creates it. The pointer frees the whole form at the
        // end of each round, so the time covers destruction too.
        std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
        benchmark::DoNotOptimize(root.get());
    }
    CountComponents(state);
}
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);

void BM_WriteText(benchmark::State& state) {
    auto form = MakeBenchForm();
    TMemoryStream binary;
    for (auto _ : state) {
        WriteFormBinary(form.get(), binary);
        binary.SetPosition(0);
        // New in each round, so the text starts empty instead of following the last one.
        TStringStream text;
        ObjectBinaryToText(binary, text);
        benchmark::DoNotOptimize(text.DataString().data());
    }
    CountComponents(state);
}
BENCHMARK(BM_WriteText)->Unit(benchmark::kMillisecond);

void BM_ReadText(benchmark::State& state) {
    TMemoryStream binary;
    WriteFormBinary(MakeBenchForm().get(), binary);
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    for (auto _ : state) {
        // The input is made afresh from the finished text, so each round also pays for setting up
        // this stream.
        TStringStream input(text.DataString());
        TMemoryStream converted;
        ObjectTextToBinary(input, converted);
        // The conversion leaves the position at the end; the reader needs the beginning.
        converted.SetPosition(0);
        TReader reader(converted);
        std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
        benchmark::DoNotOptimize(root.get());
    }
    CountComponents(state);
}
BENCHMARK(BM_ReadText)->Unit(benchmark::kMillisecond);

}  // namespace
