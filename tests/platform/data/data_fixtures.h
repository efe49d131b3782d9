#pragma once
// Datasets the data-access tests share.
#include <memory>

#include "platform/rtl/conversions.h"
#include "tests/support/memory_dataset.h"

// `count` records: ID 1..count, NAME "Name 1".., AMOUNT ID * 1.5.
inline std::unique_ptr<TMemoryDataSet> MakeNumbers(int count, TComponent* owner = nullptr) {
    auto data = std::make_unique<TMemoryDataSet>(owner);
    data->SetName("Numbers");
    data->AddColumn("ID", ftInteger);
    data->AddColumn("NAME", ftString, 20);
    data->AddColumn("AMOUNT", ftFloat);
    for (int i = 1; i <= count; ++i) data->AddRow({i, "Name " + IntToStr(i), i * 1.5});
    return data;
}

inline Integer CurrentId(const TDataSet& data) { return data.FieldByName("ID")->AsInteger(); }
