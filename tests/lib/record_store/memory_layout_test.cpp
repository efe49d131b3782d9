/*
 * Fixes the byte layout of a record and how the store keeps held records valid while its field
 * list changes. A cell is an 8-byte slot and a flag byte, so a field's offset is nine times its
 * index and all records of a store have the same size. Adding or removing a field changes that
 * layout, so the records the holder keeps are rebuilt, and buffer addresses taken before the
 * change must be fetched again. The remaining tests cover the current record, freeing, and errors
 * that leave the store unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lib/record_store/memory_data.h"
#include "platform/rtl/streams.h"
#include "record_holder.h"

namespace {

// Seven types and one object field give eight cells of nine bytes, 72 in all. The object field
// takes a cell of the same width and reports dtyInteger, so only IsObject tells it apart.
TEST(MemoryLayout, FieldsLieInListOrderEachSlotFollowedByItsFlag) {
    TQzMemoryData data;
    for (TQzDataType type : AllTypes) data.Fields().Add(type);
    data.Fields().AddObject();
    ASSERT_EQ(data.Fields().Count(), 8);
    for (Integer i = 0; i < data.Fields().Count(); ++i) {
        EXPECT_EQ(data.Fields().Items(i)->Offset(), 9 * i);
        EXPECT_EQ(data.Fields().Items(i)->Index(), i);
    }
    EXPECT_EQ(data.RecordSize(), 72);
    EXPECT_TRUE(data.Fields().Items(7)->IsObject());
    EXPECT_EQ(data.Fields().Items(7)->DataType(), dtyInteger);

    TQzRecordBuffer record = data.AllocRecord();
    data.SetCurrentRecord(record);
    data.Fields().Items(1)->SetAsLargeInt(-2);
    Int64 slot;
    // Field 1 starts at byte 9, which isn't aligned for a 64-bit integer, so the slot is copied
    // out instead of read through a cast pointer.
    std::memcpy(&slot, record + 9, 8);
    EXPECT_EQ(slot, -20000);   // the amount times 10000
    EXPECT_EQ(record[17], 1);  // the flag right after the slot
    EXPECT_EQ(record[8], 0);   // the first field is still Null
    data.FreeRecord(record);
}

// Getters give zero or empty text for Null, so a caller who must tell Null from 0 has to ask
// IsNull or Value.
TEST(MemoryLayout, NewRecordIsNullAndZeroInEveryField) {
    TQzMemoryData data;
    for (TQzDataType type : AllTypes) data.Fields().Add(type);
    TQzRecordBuffer record = data.AllocRecord();
    data.SetCurrentRecord(record);
    for (Integer i = 0; i < data.Fields().Count(); ++i) {
        TQzMemoryField* field = data.Fields().Items(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(field->IsNull());
        // Blob fields have no stream yet, and their number getters raise, so the checks below
        // don't apply to them.
        if (field->DataType() == dtyBinary || field->DataType() == dtyMemo) {
            EXPECT_EQ(field->GetBlobStream(), nullptr);
            continue;
        }
        EXPECT_EQ(field->AsLargeInt(), 0);
        EXPECT_EQ(field->AsCurrency(), 0);
        EXPECT_EQ(field->AsFloat(), 0.0);
        EXPECT_EQ(field->AsString(), "");
        EXPECT_TRUE(VarIsNull(field->Value()));
    }
    data.FreeRecord(record);
    // Freeing the current record also unselects it, so no field is left pointing into released
    // memory.
    EXPECT_EQ(data.CurrentRecord(), nullptr);
}

// The records grow from 18 to 27 bytes, and the owned texts must survive the move into the larger
// buffers.
TEST(MemoryLayout, FieldsAddedToHeldRecordsAreNullAndKeepOldValues) {
    TRecordHolder data;
    TQzMemoryField* number = data.Fields().Add(dtyInteger);
    TQzMemoryField* text = data.Fields().Add(dtyString);
    for (int i = 0; i < 1000; ++i) {
        data.Append();
        number->SetAsLargeInt(i);
        text->SetAsString("row " + std::to_string(i));
    }
    TQzMemoryField* added = data.Fields().Add(dtyDouble);
    EXPECT_EQ(added->Offset(), 18);
    EXPECT_EQ(data.RecordSize(), 27);
    for (int i = 0; i < 1000; ++i) {
        // The buffers are taken from the holder again because the ones returned by Append may have
        // been replaced.
        data.SetCurrentRecord(data.Records[i]);
        ASSERT_TRUE(added->IsNull()) << i;
        ASSERT_EQ(number->AsLargeInt(), i);
        ASSERT_EQ(text->AsString(), "row " + std::to_string(i));
    }
}

// When a held record gets a new buffer, the store's current pointer must follow it. The write and
// read afterwards show that both old and new fields work through it.
TEST(MemoryLayout, ACurrentRecordThatMovesStaysCurrent) {
    TRecordHolder data;
    TQzMemoryField* first = data.Fields().Add(dtyInteger);
    data.Append();
    data.Append();
    first->SetAsLargeInt(8);
    TQzMemoryField* added = data.Fields().Add(dtyString);
    EXPECT_EQ(data.CurrentRecord(), data.Records[1]);
    added->SetAsString("new");
    EXPECT_EQ(first->AsLargeInt(), 8);
}

// A null entry in the holder's list is given a record of its own when the layout changes, with its
// fields Null.
TEST(MemoryLayout, AnEmptyCellReceivesANewRecord) {
    TRecordHolder data;
    data.Records.push_back(nullptr);
    TQzMemoryField* field = data.Fields().Add(dtyString);
    ASSERT_NE(data.Records[0], nullptr);
    data.SetCurrentRecord(data.Records[0]);
    EXPECT_TRUE(field->IsNull());
}

// Deleting a field takes it out of the list, frees what its cells owned in every held record and
// closes the gap in the layout.
TEST(MemoryLayout, RemovingAFieldKeepsTheOthersAndFreesWhatItOwned) {
    TRecordHolder data;
    TQzMemoryField* first = data.Fields().Add(dtyInteger);
    TQzMemoryField* objects = data.Fields().AddObject();
    objects->SetOwnsObject(true);
    TQzMemoryField* memo = data.Fields().Add(dtyMemo);
    TQzMemoryField* last = data.Fields().Add(dtyString);
    const int aliveBefore = TCountedObject::Alive;
    for (int i = 0; i < 10; ++i) {
        data.Append();
        first->SetAsLargeInt(i);
        objects->SetAsObject(new TCountedObject);
        memo->SetAsString("line\r\n");
        last->SetAsString(std::to_string(i));
    }
    EXPECT_EQ(TCountedObject::Alive, aliveBefore + 10);

    delete objects;
    EXPECT_EQ(TCountedObject::Alive, aliveBefore);
    delete memo;  // the leak checker sees any stream left behind
    // In contrast to adding a field, removing one leaves no record selected, so the loop below
    // must select each before reading.
    EXPECT_EQ(data.CurrentRecord(), nullptr);
    ASSERT_EQ(data.Fields().Count(), 2);
    // Two cells of nine bytes in front of it are gone, so its offset drops from 27 to 9 and its
    // index from 3 to 1.
    EXPECT_EQ(last->Offset(), 9);
    EXPECT_EQ(last->Index(), 1);
    EXPECT_EQ(data.RecordSize(), 18);
    for (int i = 0; i < 10; ++i) {
        data.SetCurrentRecord(data.Records[i]);
        EXPECT_EQ(first->AsLargeInt(), i);
        EXPECT_EQ(last->AsString(), std::to_string(i));
    }
}

// The index is checked at both ends and the type before anything is added: afterwards there is
// still one field and a record size of 9.
TEST(MemoryLayout, BadFieldIndexAndBadTypeRaise) {
    TQzMemoryData data;
    data.Fields().Add(dtyInteger);
    try {
        data.Fields().Items(5);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    EXPECT_THROW(data.Fields().Items(-1), EListError);
    try {
        data.Fields().Add(static_cast<TQzDataType>(7));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid DataType");
    }
    EXPECT_EQ(data.Fields().Count(), 1);
    EXPECT_EQ(data.RecordSize(), 9);
}

// With no record selected there is no memory to read, so both directions raise instead of
// reporting Null.
TEST(MemoryLayout, AFieldWithoutCurrentRecordRaisesInsteadOfReadingNothing) {
    TQzMemoryData data;
    TQzMemoryField* field = data.Fields().Add(dtyInteger);
    EXPECT_THROW(field->IsNull(), EInvalidOperation);
    EXPECT_THROW(field->SetAsLargeInt(1), EInvalidOperation);
}

// AllocRecord selects the new record while the handler runs, so the handler can set defaults
// through the fields, and then restores the previous selection.
TEST(MemoryLayout, InitRecordSeesTheNewRecordAsCurrent) {
    TQzMemoryData data;
    TQzMemoryField* field = data.Fields().Add(dtyInteger);
    TQzRecordBuffer other = data.AllocRecord();
    // A selected record beforehand is what makes the restoring visible.
    data.SetCurrentRecord(other);
    TQzRecordBuffer seen = nullptr;
    data.OnInitRecord = [&](TObject* sender) {
        EXPECT_EQ(sender, &data);
        seen = data.CurrentRecord();
        field->SetAsLargeInt(42);
    };
    TQzRecordBuffer record = data.AllocRecord();
    EXPECT_EQ(seen, record);
    EXPECT_EQ(data.CurrentRecord(), other);
    data.SetCurrentRecord(record);
    EXPECT_EQ(field->AsLargeInt(), 42);
    data.FreeRecord(record);
    data.FreeRecord(other);
    // Freeing null is allowed and does nothing.
    data.FreeRecord(nullptr);
}

// Ownership is decided per field: the object in the owning field goes with the record, the one in
// the other field stays.
TEST(MemoryLayout, FreeRecordFreesOwnedObjectsOnly) {
    TQzMemoryData data;
    TQzMemoryField* owned = data.Fields().AddObject();
    owned->SetOwnsObject(true);
    TQzMemoryField* borrowed = data.Fields().AddObject();
    // It lives on the stack, so a delete by the store would be an error; the baseline below
    // already counts it.
    TCountedObject kept;
    const int alive = TCountedObject::Alive;
    TQzRecordBuffer record = data.AllocRecord();
    data.SetCurrentRecord(record);
    owned->SetAsObject(new TCountedObject);
    borrowed->SetAsObject(&kept);
    EXPECT_EQ(TCountedObject::Alive, alive + 1);
    data.FreeRecord(record);
    EXPECT_EQ(TCountedObject::Alive, alive);
}

// The object field arrives as a plain integer field. Since both cells have the same width, the
// record size still matches the source.
TEST(MemoryLayout, CreateLikeCopiesTypesWithoutObjectFlags) {
    TQzMemoryData source;
    source.Fields().Add(dtyMemo);
    source.Fields().AddObject();
    source.Fields().Add(dtyDateTime);
    auto copy = TQzMemoryData::CreateLike(source);
    ASSERT_EQ(copy->Fields().Count(), 3);
    EXPECT_EQ(copy->Fields().Items(0)->DataType(), dtyMemo);
    EXPECT_EQ(copy->Fields().Items(1)->DataType(), dtyInteger);
    EXPECT_FALSE(copy->Fields().Items(1)->IsObject());
    EXPECT_EQ(copy->Fields().Items(2)->DataType(), dtyDateTime);
    EXPECT_EQ(copy->RecordSize(), source.RecordSize());
}

// Clearing must also release the stream, not just reset the flag.
TEST(MemoryLayout, ClearValuesMakesEveryFieldOfTheCurrentRecordNull) {
    TRecordHolder data;
    TQzMemoryField* a = data.Fields().Add(dtyString);
    TQzMemoryField* b = data.Fields().Add(dtyBinary);
    data.Append();
    a->SetAsString("x");
    b->CreateBlobStream()->WriteBuffer("abc", 3);
    data.Fields().ClearValues();
    EXPECT_TRUE(a->IsNull());
    EXPECT_TRUE(b->IsNull());
    EXPECT_EQ(b->GetBlobStream(), nullptr);
}

}  // namespace
