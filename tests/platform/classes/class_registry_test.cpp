/*
 * Checks the class registry, which finds a class by its name: lookup in any letter case, unknown
 * names, name clashes, removal, and making a component from a class found by name. Two distinct
 * classes named TRegWidget, one in a nested namespace, supply the clash. The registry outlives a
 * test, so the fixture removes the three classes afterwards.
 */
#include <gtest/gtest.h>

#include "platform/classes/class_registry.h"
#include "platform/classes/component.h"
#include "platform/rtl/exceptions.h"

namespace {

class TRegWidget : public TComponent {
    QZ_OBJECT(TRegWidget, TComponent)
public:
    using TComponent::TComponent;
};
QZ_DEFINE_CLASS(TRegWidget)

// Another class under the same name, as a second module might declare it.
namespace other {
class TRegWidget : public TComponent {
    QZ_OBJECT(TRegWidget, TComponent)
public:
    using TComponent::TComponent;
};
QZ_DEFINE_CLASS(TRegWidget)
}  // namespace other

class TRegGadget : public TComponent {
    QZ_OBJECT(TRegGadget, TComponent)
public:
    using TComponent::TComponent;
};
QZ_DEFINE_CLASS(TRegGadget)

class Registry : public ::testing::Test {
protected:
    // Runs even after a failed test and also names classes the test never registered. Without it a
    // leftover TRegWidget would break the test that expects the name to be unknown.
    void TearDown() override {
        UnRegisterClass(TRegWidget::StaticClass());
        UnRegisterClass(TRegGadget::StaticClass());
        UnRegisterClass(other::TRegWidget::StaticClass());
    }
};

TEST_F(Registry, FindsRegisteredClassesInAnyLetterCase) {
    RegisterClasses({TRegWidget::StaticClass(), TRegGadget::StaticClass()});
    EXPECT_EQ(GetClass("TRegWidget"), TRegWidget::StaticClass());
    EXPECT_EQ(GetClass("tregwidget"), TRegWidget::StaticClass());
    EXPECT_EQ(FindClass("TREGGADGET"), TRegGadget::StaticClass());
}

TEST_F(Registry, UnknownClassIsNullOrRaises) {
    EXPECT_EQ(GetClass("TRegWidget"), nullptr);
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared too.
    try {
        FindClass("TRegWidget");
        FAIL() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TRegWidget not found");
    }
}

TEST_F(Registry, RegisteringTwiceIsHarmlessButANameTakenByAnotherClassRaises) {
    RegisterClass(TRegWidget::StaticClass());
    RegisterClass(TRegWidget::StaticClass());
    try {
        RegisterClass(other::TRegWidget::StaticClass());
        FAIL() << "no exception";
    } catch (const EFilerError& e) {
        EXPECT_STREQ(e.what(), "A class named TRegWidget already exists");
    }
    // The refused registration must leave the first class in place.
    EXPECT_EQ(GetClass("TRegWidget"), TRegWidget::StaticClass());
}

TEST_F(Registry, UnregisteredClassIsForgotten) {
    RegisterClass(TRegWidget::StaticClass());
    UnRegisterClass(TRegWidget::StaticClass());
    EXPECT_EQ(GetClass("TRegWidget"), nullptr);
    // The same call raises while the first TRegWidget is registered; here the name is free again.
    RegisterClass(other::TRegWidget::StaticClass());
    EXPECT_EQ(GetClass("TRegWidget"), other::TRegWidget::StaticClass());
}

TEST_F(Registry, ClassFoundByNameMakesItsComponents) {
    RegisterClass(TRegGadget::StaticClass());
    TComponent owner(nullptr);
    // The new component belongs to owner, so the test does not delete it.
    TComponent* made = CreateComponent(FindClass("TRegGadget"), &owner);
    EXPECT_EQ(made->ClassType(), TRegGadget::StaticClass());
    EXPECT_EQ(made->Owner(), &owner);
}

}  // namespace
