#pragma once
// The layout report of the programs: every fault printed on a line of its
// own, once however often its form is checked, and the test failing while
// any is left.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "programs/common/layout_check.h"

class TLayoutReport {
public:
    TLayoutReport() = default;
    TLayoutReport(const TLayoutReport&) = delete;
    TLayoutReport& operator=(const TLayoutReport&) = delete;
    ~TLayoutReport() { EXPECT_EQ(FSeen.size(), 0u) << "layout faults are left (the lines \"layout:\" above)"; }

    // `where` says how the form was reached ("page TFrLabel1").
    void Check(TCustomForm& form, const String& where) {
        for (const TLayoutFault& fault : CheckLayout(form)) {
            const String line = DescribeLayoutFault(fault);
            if (FSeen.insert(line).second) std::cout << "layout: " << line << "  [" << where << "]\n";
        }
    }

private:
    std::set<String> FSeen;
};
