// A million currency amounts through the default currency mask with its
// currency string: written as display text, and read back from their edit
// text. Next to each, the floor: snprintf("%.2f") and strtod of the same
// amounts, which know no locale, grouping, currency or rounding rules.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "lib/foundation/masks/mask_convert.h"

namespace {

// Times four loops over the same million amounts, in two pairs: writing text through the mask
// against snprintf, and reading it back through the mask against strtod. The inputs sit in
// function-local statics, each built on its first call and kept until the program ends, so the
// cases share them in whatever order they run. The edit texts are made from the amounts with the
// mask and the locale, so asking for them builds those first; the printed texts need only the
// amounts.
constexpr size_t AmountCount = 1'000'000;
constexpr Integer Decimals = 2;

const std::vector<Currency>& Amounts() {
    static const std::vector<Currency> amounts = [] {
        // The fixed seed repeats the same amounts on every run. A raw amount counts
        // ten-thousandths, so dividing by 100 and multiplying back drops the digits beyond the
        // cents: 1234567 becomes 1234500, which is 123.45. The cast to a signed type comes before
        // the factor of -1, which would otherwise be converted to unsigned.
        std::mt19937_64 random(42);
        std::vector<Currency> result(AmountCount);
        // Up to ten million with cents, a third of them negative.
        for (Currency& amount : result)
            amount = Currency::FromRaw(static_cast<Int64>(random() % 100'000'000'000ULL / 100 * 100) *
                                       (random() % 3 == 0 ? -1 : 1));
        return result;
    }();
    return amounts;
}

const TQzFormatLocale& Locale() {
    static const TQzFormatLocale locale;
    return locale;
}

const TQzMaskInfo& CurrencyMask() {
    static const TQzMaskInfo info = [] {
        TQzMaskInfo parsed;
        BuildMaskInfo(nullptr, parsed, dtyCurrency, "&>.-@", dyeYear4, Locale());
        return parsed;
    }();
    return info;
}

const std::vector<String>& EditTexts() {
    static const std::vector<String> texts = [] {
        std::vector<String> result;
        result.reserve(AmountCount);
        for (Currency amount : Amounts())
            result.push_back(FormatMaskEdit(CurrencyMask(), amount, 0, dyeYear4, Decimals, Locale()));
        return result;
    }();
    return texts;
}

const std::vector<String>& PrintedTexts() {
    static const std::vector<String> texts = [] {
        std::vector<String> result;
        result.reserve(AmountCount);
        // The longest text, "-9999999.99", takes 12 bytes with its terminator, so it fits.
        char buffer[64];
        for (Currency amount : Amounts()) {
            std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(amount));
            result.emplace_back(buffer);
        }
        return result;
    }();
    return texts;
}

void MaskDisplayText(benchmark::State& state) {
    for (auto _ : state) {
        for (Currency amount : Amounts()) {
            String text = FormatMaskCurrency(CurrencyMask(), amount, 0, 0, "$", dyeYear4, Decimals, Locale());
            benchmark::DoNotOptimize(text);
        }
    }
    // Counts amounts, not passes: 5 iterations report 5,000,000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * AmountCount));
}
BENCHMARK(MaskDisplayText)->Unit(benchmark::kMillisecond);

void SnprintfFloor(benchmark::State& state) {
    char buffer[64];
    for (auto _ : state) {
        for (Currency amount : Amounts()) {
            std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(amount));
            // Built so that the floor also pays for producing a String, as the mask's case does.
            String text(buffer);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * AmountCount));
}
BENCHMARK(SnprintfFloor)->Unit(benchmark::kMillisecond);

void MaskTextToAmount(benchmark::State& state) {
    // Fetched before the loop, so that formatting the million texts, and building the mask they
    // need, stays out of the measured time.
    const std::vector<String>& texts = EditTexts();
    for (auto _ : state) {
        for (const String& text : texts) {
            Variant value = MaskTextToValue(CurrencyMask(), Null(), text, 0, dyeYear4, Decimals, 0, Locale());
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * AmountCount));
}
BENCHMARK(MaskTextToAmount)->Unit(benchmark::kMillisecond);

void StrtodFloor(benchmark::State& state) {
    // These are the snprintf texts, not the mask's edit texts: strtod stops at the first character
    // that cannot belong to a number, and with a null end pointer nothing would show that it had
    // stopped early.
    const std::vector<String>& texts = PrintedTexts();
    for (auto _ : state) {
        for (const String& text : texts) {
            double value = std::strtod(text.c_str(), nullptr);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * AmountCount));
}
BENCHMARK(StrtodFloor)->Unit(benchmark::kMillisecond);

}  // namespace
