#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <string>
#include <thread>

#include "platform/graphics/layout_cache.h"

namespace {

using gdi::TLayoutCache;

// Runs `body` with the cache of a thread of its own, which starts empty.
template <class F>
void WithFreshCache(F body) {
    std::thread worker([&body] {
        PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        body(TLayoutCache::ForThisThread(), context);
        g_object_unref(context);
    });
    worker.join();
}

PangoLayout* LayoutFor(TLayoutCache& cache, PangoContext* context) {
    PangoLayout* spare = cache.TakeSpare(context);
    return spare ? spare : pango_layout_new(context);
}

}  // namespace

TEST(LayoutCache, TextsAskedForOnEveryPageOutlastThoseThatPassThrough) {
    // A few texts asked for between every new one, as a grid's recurring
    // cells are among texts it shows once, stay kept however many pass
    // through; those that passed through long ago are let go of.
    WithFreshCache([](TLayoutCache& cache, PangoContext* context) {
        const std::string recurring[] = {"Region 7", "12/30/1999", "1,234"};
        for (const std::string& text : recurring) cache.Keep(text, LayoutFor(cache, context));
        for (int i = 0; i < 20000; ++i) {
            cache.Keep("Customer " + std::to_string(i), LayoutFor(cache, context));
            for (const std::string& text : recurring) ASSERT_NE(cache.Find(text), nullptr) << text << " after " << i;
        }
        EXPECT_EQ(cache.Find("Customer 0"), nullptr);
        EXPECT_NE(cache.Find("Customer 19999"), nullptr);
    });
}

TEST(LayoutCache, TextsLetGoOfAreKeptAgainWhenTheyNextCome) {
    // Once let go of, a text that comes again is kept at once instead of
    // being laid out twice more, unless another text took its place among
    // those seen since.
    WithFreshCache([](TLayoutCache& cache, PangoContext* context) {
        auto text = [](int i) { return "Customer " + std::to_string(i); };
        for (int i = 0; i < 10000; ++i) cache.Keep(text(i), LayoutFor(cache, context));
        int letGo = 0;
        int seen = 0;
        for (int i = 0; i < 10000; ++i) {
            if (cache.Find(text(i))) continue;
            ++letGo;
            seen += cache.SeenBefore(text(i)) ? 1 : 0;
        }
        EXPECT_GT(letGo, 1000);
        EXPECT_GT(seen, letGo / 2);
    });
}

TEST(LayoutCache, TextsSeenOnceAreRememberedThoughOthersShareTheirPlace) {
    // A few thousand texts each asked for once, then all again: nearly every
    // one is known the second time, though many share their place among the
    // texts seen with a later one.
    WithFreshCache([](TLayoutCache& cache, PangoContext*) {
        constexpr int Count = 3000;
        auto text = [](int i) { return "Customer " + std::to_string(i); };
        for (int i = 0; i < Count; ++i) ASSERT_FALSE(cache.SeenBefore(text(i))) << text(i);
        int seen = 0;
        for (int i = 0; i < Count; ++i) seen += cache.SeenBefore(text(i)) ? 1 : 0;
        EXPECT_GT(seen, Count * 9 / 10);
    });
}
