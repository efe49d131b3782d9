#pragma once
// A fresh GridTour database for each test, in a folder of its own, opened
// as the program opens it; the message boxes its rules show, recorded; and
// a way to make the n-th row written fail, to show that a change fails
// whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/types.h"
#include "programs/gridtour/data/data_connection.h"

class TSQLiteDatabase;

class GridTourDatabase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL on the database directly, beside the modules.
    void Exec(const String& sql);
    // The first column of the first row, as text ("" for none or Null).
    String Scalar(const String& sql);
    // Every row of every table, as text: equal snapshots, equal content.
    String Snapshot();
    // The rows of one table, "|" after each value, one row a line.
    String TableText(const String& table);
    // A few cities, countries, customers, payment types, products, two
    // invoices with lines and their statistics.
    void FillSmallSample();

    // The n-th row written (1 is the first) from now on fails, until
    // ClearWriteFault.
    void FailWriteNumber(int n);
    void ClearWriteFault();
    // For n = 1, 2, ...: makes the n-th write of `change` fail and expects
    // the database as it was, until `change` writes fewer rows than n and
    // succeeds. `change` must make its own modules, as a form would.
    // Returns how many writes the successful run made.
    int ExpectEachFailureLeavesDatabase(const std::function<void()>& change);

    // The message numbers of the "User" message boxes shown, in order.
    std::vector<Integer> UserMessages;
    std::filesystem::path ProgramFolder;
    std::unique_ptr<TFrDataMod1> DataMod;
};
