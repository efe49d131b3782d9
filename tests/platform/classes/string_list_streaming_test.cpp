// A string list held by a component, as form files carry it: "Items.Strings".
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/classes/string_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/platform/classes/stream_bytes.h"

namespace {

class TSLHolder : public TComponent {
    QZ_OBJECT(TSLHolder, TComponent)
public:
    explicit TSLHolder(TComponent* owner) : TComponent(owner) {}
    TStringList* Items() const { return FItems.get(); }
    // Copies the contents into the holder's own list. The caller keeps its list, and a handler set
    // on the holder's list stays in place.
    void SetItems(TStringList* value) { FItems->Assign(value); }

private:
    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
};
QZ_PUBLISHED(TSLHolder, TComponent) { prop("Items", &T::Items, &T::SetItems); }

// Without an ancestor the component is written in full; with one, what equals the ancestor is left
// out. The writer ends before the bytes are taken, so whatever it does on closing is included.
TBytes WriteStringListRoot(TComponent* root, TComponent* ancestor = nullptr) {
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteDescendent(root, ancestor);
    }
    return BytesOf(stream);
}

void ReadStringListRoot(TComponent* root, const TBytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Writing left the position at the end, where the reader would find nothing.
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadRootComponent(root);
}

// The doubled quote in the text form stands for one quote, so the second string is b'c with three
// characters.
const String holderText =
    "object H: TSLHolder\n"
    "  Items.Strings = (\n"
    "    'a'\n"
    "    'b''c')\n"
    "end\n";

TEST(StringListStreaming, ReadsTheListAndWritesTheSameBytesAndText) {
    const TBytes binary = ToBinary(holderText);
    // Names and strings carry their length in front: 9 for TSLHolder, 1 for H, 13 for
    // Items.Strings and 3 for b'c. The list has no count of its own and runs up to vaNull.
    const TBytes expected = {
        'T',    'P', 'F', '0', 9,      'T',      'S', 'L', 'H',      'o', 'l', 'd',  'e',
        'r',    1,   'H', 13,  'I',    't',      'e', 'm', 's',      '.', 'S', 't',  'r',
        'i',    'n', 'g', 's', vaList, vaString, 1,   'a', vaString, 3,   'b', '\'', 'c',
        vaNull,  // end of the list
        0,       // end of properties
        0,       // no children
    };
    ASSERT_EQ(binary, expected);

    TSLHolder holder(nullptr);
    ReadStringListRoot(&holder, binary);
    ASSERT_EQ(holder.Items()->Count(), 2);
    EXPECT_EQ(holder.Items()->Strings(0), "a");
    EXPECT_EQ(holder.Items()->Strings(1), "b'c");

    const TBytes written = WriteStringListRoot(&holder);
    // The holder was created without a name, so the H in these bytes shows that reading the root
    // also set its name.
    EXPECT_EQ(written, binary);
    EXPECT_EQ(ToText(written), holderText);
}

TEST(StringListStreaming, ReadingReplacesTheListInOneChange) {
    TSLHolder holder(nullptr);
    holder.Items()->Add("old");
    holder.Items()->Add("older");
    int changes = 0;
    // Attached after the two adds, so the count covers the reading alone. Emptying the list and
    // adding two strings must come out as a single change.
    holder.Items()->OnChange = [&changes](TObject*) { ++changes; };
    ReadStringListRoot(&holder, ToBinary(holderText));
    EXPECT_EQ(holder.Items()->Text(), "a\r\nb'c\r\n");
    EXPECT_EQ(changes, 1);
}

TEST(StringListStreaming, AnEmptyListIsNotWritten) {
    TSLHolder holder(nullptr);
    // Nothing is read into this holder before it is written, so the name the expected text needs
    // is set by hand.
    holder.SetName("H");
    EXPECT_EQ(ToText(WriteStringListRoot(&holder)), "object H: TSLHolder\nend\n");
    // An empty list in the stream empties the list.
    holder.Items()->Add("x");
    ReadStringListRoot(&holder, ToBinary("object H: TSLHolder\n  Items.Strings = ()\nend\n"));
    EXPECT_EQ(holder.Items()->Count(), 0);
}

TEST(StringListStreaming, ADescendantWritesItsListOnlyWhenItDiffers) {
    struct TCase {
        std::vector<String> ancestor, own;
        String expected;
    };
    // The list is compared and written as a whole: with ancestor a and own list a, b, both strings
    // are written and not just the added one.
    const TCase cases[] = {
        {{"a", "b"}, {"a", "b"}, "inherited H: TSLHolder\nend\n"},
        {{}, {}, "inherited H: TSLHolder\nend\n"},
        // Strings compare case and all.
        {{"a", "b"}, {"a", "B"}, "inherited H: TSLHolder\n  Items.Strings = (\n    'a'\n    'B')\nend\n"},
        {{"a"}, {"a", "b"}, "inherited H: TSLHolder\n  Items.Strings = (\n    'a'\n    'b')\nend\n"},
        {{}, {"z"}, "inherited H: TSLHolder\n  Items.Strings = (\n    'z')\nend\n"},
        // An empty list is never written, even over a full one.
        {{"a"}, {}, "inherited H: TSLHolder\nend\n"},
    };
    for (const TCase& c : cases) {
        // Both components get the same name, so the list is the one thing in which they can
        // differ.
        TSLHolder ancestor(nullptr), own(nullptr);
        ancestor.SetName("H");
        own.SetName("H");
        for (const String& s : c.ancestor) ancestor.Items()->Add(s);
        for (const String& s : c.own) own.Items()->Add(s);
        EXPECT_EQ(ToText(WriteStringListRoot(&own, &ancestor)), c.expected) << c.expected;
    }
}

TEST(StringListStreaming, ANonStringInTheListRaises) {
    TSLHolder holder(nullptr);
    int changes = 0;
    holder.Items()->OnChange = [&changes](TObject*) { ++changes; };
    // The first text fails at its second element, after the string has been read; the second has a
    // single string where a list must start. Both have to raise EReadError.
    EXPECT_THROW(ReadStringListRoot(&holder, ToBinary("object H: TSLHolder\n  Items.Strings = ('a' 12)\nend\n")),
                 EReadError);
    EXPECT_THROW(ReadStringListRoot(&holder, ToBinary("object H: TSLHolder\n  Items.Strings = 'a'\nend\n")),
                 EReadError);
    // The failed read ended its update: the next change is announced.
    changes = 0;
    holder.Items()->Add("q");
    EXPECT_EQ(changes, 1);
}

}  // namespace
