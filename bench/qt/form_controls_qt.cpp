// The Qt 6 Widgets side of bench_form_controls: the same form of 500 framed
// panels, each holding a label with a caption of its own, made, shown with
// every pending event handled (so each panel and label paints once into the
// window's back buffer) and freed. Panels are alien widgets painted into
// their form's buffer, or native child windows of their own. A measuring
// tool only: the build adds it to bench_form_controls where Qt 6 Widgets is
// installed, so both sides run in one program, one after the other.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <memory>

namespace {

constexpr int QtFormPanels = 500;

// Qt allows one application object per program, made before the first
// widget; the offscreen platform paints into memory like our headless back
// end, unless another platform is chosen.
void MakeApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "bench_form_controls_qt";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);  // lives as long as the program
}

void CreateShowAndFreeQtForm(benchmark::State& state, bool nativePanels) {
    MakeApplication();
    for (auto _ : state) {
        auto form = std::make_unique<QWidget>();
        form->setGeometry(0, 0, 1000, 800);
        for (int i = 0; i < QtFormPanels; ++i) {
            auto* panel = new QFrame(form.get());
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setGeometry((i % 25) * 40, (i / 25) * 40, 38, 38);
            if (nativePanels) panel->setAttribute(Qt::WA_NativeWindow);
            auto* label = new QLabel(QString("L%1").arg(i), panel);
            label->setGeometry(2, 2, 30, 14);
        }
        form->show();
        QApplication::processEvents();
        form.reset();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * QtFormPanels * 2);
}

void CreateShowAndFreeAQtFormOfAlienWidgets(benchmark::State& state) { CreateShowAndFreeQtForm(state, false); }
BENCHMARK(CreateShowAndFreeAQtFormOfAlienWidgets)->Unit(benchmark::kMillisecond);

void CreateShowAndFreeAQtFormOfNativeChildWindows(benchmark::State& state) { CreateShowAndFreeQtForm(state, true); }
BENCHMARK(CreateShowAndFreeAQtFormOfNativeChildWindows)->Unit(benchmark::kMillisecond);

}  // namespace
