/*
 * Checks what a class reports about itself at run time, how the Assign inherited from TPersistent
 * refuses a source, and when two events count as equal, with TThing and THandler kept almost empty
 * so that only the platform's behaviour shows.
 */
#include <gtest/gtest.h>

#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"

namespace {

class TThing : public TPersistent {
    QZ_OBJECT(TThing, TPersistent)
};
QZ_DEFINE_CLASS(TThing)

struct THandler {
    int calls = 0;
    void OnEvent(TObject*) { ++calls; }
    void Other(TObject*) {}
};

TEST(ClassReference, KnowsItsNameAndAncestry) {
    TThing thing;
    EXPECT_EQ(thing.ClassName(), "TThing");
    EXPECT_EQ(thing.ClassParent(), TPersistent::StaticClass());
    EXPECT_TRUE(thing.Is<TPersistent>());
    EXPECT_TRUE(Is<TObject>(&thing));
    EXPECT_FALSE(TPersistent::StaticClass()->InheritsFrom(TThing::StaticClass()));
}

TEST(Persistent, AssignWithoutAKnownWayRaises) {
    TThing a, b;
    try {
        a.Assign(&b);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TThing to a TThing");
    }
    // A null source raises the same exception type as a source of an unsupported class.
    EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(Event, ComparesByObjectAndMethodAndKeepsItsName) {
    THandler h1, h2;
    TNotifyEvent a(&h1, &THandler::OnEvent, "OnEvent");
    // Made without a name, yet equal to a: the name takes no part in the comparison.
    TNotifyEvent same(&h1, &THandler::OnEvent);
    TNotifyEvent otherObject(&h2, &THandler::OnEvent);
    TNotifyEvent otherMethod(&h1, &THandler::Other);
    EXPECT_EQ(a, same);
    EXPECT_FALSE(a == otherObject);
    EXPECT_FALSE(a == otherMethod);
    EXPECT_EQ(a.Name(), "OnEvent");
    a(nullptr);
    EXPECT_EQ(h1.calls, 1);
    TNotifyEvent empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
}

TEST(Event, PlainCallableEqualsOnlyItsCopies) {
    int calls = 0;
    TNotifyEvent a([&](TObject*) { ++calls; });
    // The same body as in a, but a separate lambda, so the two events differ.
    TNotifyEvent b([&](TObject*) { ++calls; });
    TNotifyEvent copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_FALSE(a == b);
    // The lambda captured calls by reference, so calling the copy still counts in the local
    // variable.
    copy(nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
