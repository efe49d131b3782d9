#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lib/foundation/masks/mask.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/values/format_locale.h"
#include "platform/classes/component.h"
#include "platform/classes/properties.h"

namespace {

// Remembers every mask it was given, as a control's mask re-parses on Apply.
class TRecordingMask : public TQzMask {
public:
    using TQzMask::TQzMask;
    bool IsLoading() const override { return Loading; }
    const TQzMaskFormSettings* FormSettings() const override { return Form; }
    TQzDataType GetDataType() const override { return DataType; }
    void SetDataType(TQzDataType value) override { DataType = value; }
    void Apply(const String& text, Integer size, TQzDateYear dateYear, Integer decimals) override {
        Applied.push_back({text, size, dateYear, decimals});
        TQzMask::Apply(text, size, dateYear, decimals);
    }

    struct TApplied {
        String Text;
        Integer Size;
        TQzDateYear DateYear;
        Integer Decimals;
        bool operator==(const TApplied&) const = default;
    };
    bool Loading = false;
    const TQzMaskFormSettings* Form = nullptr;
    TQzDataType DataType = dtyString;
    std::vector<TApplied> Applied;
};

class TFormMaskSettings : public TQzMaskFormSettings {
public:
    Integer MaskDecimals() const override { return 3; }
    TQzDateYear MaskDateYear() const override { return dyeYear2; }
    Integer MaskDateYearFix() const override { return 1999; }
};

// An active application whose language locale the test sets.
class ActiveLocale : public ::testing::Test {
protected:
    ActiveLocale() : FLanguage(nullptr) {
        SetActiveLocaleLookup([this] { return &FLanguage.Locale(); });
    }
    ~ActiveLocale() override { SetActiveLocaleLookup(nullptr); }
    TQzPkgLanguageLocale& Locale() { return FLanguage.Locale(); }

private:
    TQzPkgLanguage FLanguage;
};

TEST(Mask, StartsEmptyWithOwnSettings) {
    TComponent owner(nullptr);
    TQzMask mask(&owner);
    EXPECT_EQ(mask.Owner(), &owner);
    EXPECT_EQ(mask.Take(), mtaNone);
    EXPECT_EQ(mask.Size(), 0);
    EXPECT_EQ(mask.Decimals(), 0);
    EXPECT_EQ(mask.DateYear(), dyeYear4);
    EXPECT_EQ(mask.Text(), "");
    EXPECT_EQ(mask.FixedYear(), 0);
}

TEST(Mask, SettersApplyTheWholeMaskOnlyOnAChange) {
    TRecordingMask mask(nullptr);
    mask.SetText("d;##");
    mask.SetText("d;##");
    mask.SetSize(5);
    mask.SetDecimals(2);
    mask.SetDateYear(dyeNone);
    using A = TRecordingMask::TApplied;
    const std::vector<A> expected = {
        {"d;##", 0, dyeYear4, 0}, {"d;##", 5, dyeYear4, 0}, {"d;##", 5, dyeYear4, 2}, {"d;##", 5, dyeNone, 2}};
    EXPECT_EQ(mask.Applied, expected);
    EXPECT_EQ(mask.Decimals(), 2);
    EXPECT_EQ(mask.DateYear(), dyeNone);
}

TEST(Mask, WhileLoadingSettersOnlyStore) {
    TRecordingMask mask(nullptr);
    mask.Loading = true;
    mask.SetText("u");
    mask.SetSize(9);
    mask.SetDecimals(4);
    mask.SetTake(mtaForm);
    EXPECT_TRUE(mask.Applied.empty());
    EXPECT_EQ(mask.Text(), "u");
    EXPECT_EQ(mask.Size(), 9);
}

TEST(Mask, FormTakeReadsTheFormCompanionAndIgnoresOwnSettings) {
    TFormMaskSettings form;
    TRecordingMask mask(nullptr);
    mask.SetDecimals(2);
    mask.Form = &form;
    mask.Applied.clear();
    mask.SetTake(mtaForm);
    ASSERT_EQ(mask.Applied.size(), 1u);  // the new source takes effect at once
    EXPECT_EQ(mask.Applied[0].Decimals, 3);
    EXPECT_EQ(mask.Applied[0].DateYear, dyeYear2);
    mask.SetDecimals(7);
    mask.SetDateYear(dyeNone);
    EXPECT_EQ(mask.Applied.size(), 1u);
    EXPECT_EQ(mask.Decimals(), 3);
    EXPECT_EQ(mask.DateYear(), dyeYear2);
    EXPECT_EQ(mask.FixedYear(), 1999);
    mask.Form = nullptr;  // no companion: the plain defaults
    EXPECT_EQ(mask.Decimals(), 0);
    EXPECT_EQ(mask.DateYear(), dyeYear4);
    EXPECT_EQ(mask.FixedYear(), 0);
}

TEST(Mask, OwnSettingsAreWrittenOnlyWithoutATakeSource) {
    TQzMask mask(nullptr);
    const TPropInfo* decimals = GetPropInfo(&mask, "Decimals");
    const TPropInfo* dateYear = GetPropInfo(&mask, "DateYear");
    ASSERT_NE(decimals, nullptr);
    ASSERT_NE(dateYear, nullptr);
    EXPECT_TRUE(mask.StoresOwnSettings());
    mask.SetTake(mtaForm);
    EXPECT_FALSE(mask.StoresOwnSettings());
    for (const char* name : {"Take", "Size", "Decimals", "DateYear", "Text"})
        EXPECT_NE(GetPropInfo(&mask, name), nullptr) << name;
}

TEST_F(ActiveLocale, ApplicationTakeReadsTheLanguageLocale) {
    Locale().SetCurrencyDecimals(2);
    Locale().SetDateYear(dyeYear2);
    Locale().SetDateYearFix(2020);
    TQzMask mask(nullptr);
    EXPECT_EQ(mask.FixedYear(), 2020);  // the application's fixed year serves own masks too
    mask.SetTake(mtaApplication);
    EXPECT_EQ(mask.Decimals(), 2);
    EXPECT_EQ(mask.DateYear(), dyeYear2);
}

TEST(Mask, ApplicationTakeWithoutAnApplicationGivesTheDefaults) {
    TQzMask mask(nullptr);
    mask.SetDecimals(5);
    mask.SetTake(mtaApplication);
    EXPECT_EQ(mask.Decimals(), 0);
    EXPECT_EQ(mask.DateYear(), dyeYear4);
}

TEST(Mask, AssignTakesDataTypeTextSizeAndEffectiveSettingsButNotTake) {
    TFormMaskSettings form;
    TRecordingMask source(nullptr);
    source.DataType = dtyDateTime;
    source.SetText("dmy");
    source.SetSize(10);
    source.Form = &form;
    source.SetTake(mtaForm);
    TRecordingMask dest(nullptr);
    dest.Assign(&source);
    EXPECT_EQ(dest.DataType, dtyDateTime);
    EXPECT_EQ(dest.Take(), mtaNone);
    EXPECT_EQ(dest.Text(), "dmy");
    EXPECT_EQ(dest.Size(), 10);
    EXPECT_EQ(dest.Decimals(), 3);
    EXPECT_EQ(dest.DateYear(), dyeYear2);
}

TEST(Mask, HasDatePartParsesForTheOwnersType) {
    TRecordingMask mask(nullptr);
    mask.DataType = dtyDateTime;
    mask.SetText("hn");
    EXPECT_FALSE(mask.HasDatePart());
    mask.SetText("");
    EXPECT_TRUE(mask.HasDatePart());  // the default "<dmy"
    mask.SetText("y");
    EXPECT_TRUE(mask.HasDatePart());
    mask.DataType = dtyString;
    mask.SetText("d");
    EXPECT_FALSE(mask.HasDatePart());
}

}  // namespace
