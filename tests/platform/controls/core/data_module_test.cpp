/*
 * Loads a data module from form file text, frees it through its owner and writes it back as text.
 * The names published for TClockModule link the text to its field and methods, and the fixture
 * registers the text under the class before CreateNewForm reads it. The module reports its life
 * through EventLog, which the tests compare in order.
 */
#include "platform/classes/properties.h"
#include "platform/controls/core/data_module.h"
#include "platform/controls/core/timer.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

// A designed data module: a timer read from its text form file, with its
// handler and the module's own events bound by name.
class TClockModule : public TDataModule {
    QZ_OBJECT(TClockModule, TDataModule)
public:
    explicit TClockModule(TComponent* owner) : TDataModule(owner) {}
    ~TClockModule() override { EventLog().push_back("module gone"); }
    TTimer* Clock = nullptr;
    void ClockTimer(TObject*) {}
    // Records whether the Clock field was already filled, which shows that OnCreate fires after
    // the components are read.
    void ModuleCreate(TObject*) { EventLog().push_back(Clock ? "create with clock" : "create without clock"); }
    void ModuleDestroy(TObject*) { EventLog().push_back("destroy"); }
};

// These strings must match the names in the form text: "Clock" fills the field from the object of
// that name, and the method names are what OnCreate, OnDestroy and OnTimer refer to.
QZ_PUBLISHED(TClockModule, TDataModule) {
    field("Clock", &T::Clock);
    method("ClockTimer", &T::ClockTimer);
    method("ModuleCreate", &T::ModuleCreate);
    method("ModuleDestroy", &T::ModuleDestroy);
}

namespace {

const char* const clockModuleText = R"(object ClockModule: TClockModule
  OldCreateOrder = False
  OnCreate = ModuleCreate
  OnDestroy = ModuleDestroy
  Left = 120
  Top = 80
  Height = 150
  Width = 215
  object Clock: TTimer
    Enabled = False
    Interval = 250
    OnTimer = ClockTimer
  end
end
)";

class DataModuleTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        RegisterFormText(TClockModule::StaticClass(), clockModuleText);
    }
};

}  // namespace

TEST_F(DataModuleTest, ReadsItsComponentsAndHandlersFromItsFormFile) {
    std::unique_ptr<TClockModule> module(CreateNewForm<TClockModule>(nullptr));
    ASSERT_NE(module->Clock, nullptr);
    EXPECT_EQ(module->Name(), "ClockModule");
    // The timer belongs to the module, so freeing the module frees it too.
    EXPECT_EQ(module->Clock->Owner(), module.get());
    EXPECT_FALSE(module->Clock->Enabled());
    EXPECT_EQ(module->Clock->Interval(), 250u);
    EXPECT_EQ(module->Clock->OnTimer.Name(), "ClockTimer");
    EXPECT_EQ(module->Width(), 215);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"create with clock"}));
}

TEST_F(DataModuleTest, IsFreedWithTheFormThatMadeItAndSaysSoFirst) {
    TForm* form = NewForm();
    auto* module = CreateNewForm<TClockModule>(form);
    EXPECT_EQ(module->Owner(), form);
    // The form is deleted by hand here, so it first leaves the fixture's list, which would
    // otherwise keep a dangling pointer.
    Forms.clear();
    delete form;
    // "destroy" has to come before "module gone": the handler is a method of TClockModule, so it
    // must run before that class's destructor does.
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"create with clock", "destroy", "module gone"}));
}

TEST_F(DataModuleTest, WritesItsComponentsBackToAFormFile) {
    std::unique_ptr<TClockModule> module(CreateNewForm<TClockModule>(nullptr));
    const String written = WriteFormText(module.get());
    EXPECT_NE(written.find("object Clock: TTimer"), String::npos) << written;
    EXPECT_NE(written.find("OnTimer = ClockTimer"), String::npos) << written;
    EXPECT_NE(written.find("Width = 215"), String::npos) << written;
}
