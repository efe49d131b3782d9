/*
 * Reads the active record's bookmark, compares bookmarks and moves the dataset to one. A move ends
 * any pending edit before testing the bookmark, then places the engine's cursor and rebuilds the
 * window around it.
 */
#include "platform/data/dataset.h"

TBookmarkStr TDataSet::Bookmark() const {
    if (!Active() || FRecordCount == 0 || ActiveBuffer().BookmarkFlag != bfCurrent) return TBookmarkStr();
    return ActiveBuffer().Bookmark;
}

void TDataSet::SetBookmark(const TBookmarkStr& value) {
    CheckBrowseMode();
    if (!InternalBookmarkValid(value)) DatabaseError(SRecordNotFound, this);
    DoBeforeScroll();
    InternalGotoBookmark(value);
    Resync({rmExact, rmCenter});
    DoAfterScroll();
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    if (!bookmark.empty()) SetBookmark(bookmark);
}

Integer TDataSet::CompareBookmarks(const TBookmarkStr& a, const TBookmarkStr& b) const {
    // Empty sorts first: two empties give 0, an empty a gives -1.
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : a.empty() ? -1 : 1;
    const Integer result = InternalCompareBookmarks(a, b);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

bool TDataSet::BookmarkValid(const TBookmarkStr& bookmark) const {
    return Active() && !bookmark.empty() && InternalBookmarkValid(bookmark);
}
