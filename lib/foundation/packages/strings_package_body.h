#pragma once
// The body of a strings package stream, read aside before it replaces a
// package's contents, so that a stream that cannot be read leaves the
// package as it was. Language packages nest two such bodies in theirs.
//   Description; the counts of labels, messages and texts; the labels (Id,
//   Caption, Hint), the messages and the texts (Id, Text), each from version
//   5 on with Protected; from version 3 on four editor settings, from 4 on a
//   fifth.
#include <array>
#include <vector>

#include "lib/foundation/packages/strings_package.h"

struct TQzPkgStringsItem {
    Integer Id = -1;
    String Text;  // a label's caption
    String Hint;  // labels only
    bool Protected = false;
};

struct TQzPkgStringsData {
    String Description;
    std::vector<TQzPkgStringsItem> Labels;
    std::vector<TQzPkgStringsItem> Messages;
    std::vector<TQzPkgStringsItem> Texts;
    std::array<Integer, TQzPkgStrings::EditorSettingCount> EditorSettings{};
};

// The body that follows the header of a stream of `version`. Label Ids
// outside 0..QzMaxStringId, a stream that ends early and values of the wrong
// kind raise EReadError; message and text Ids are taken as they are.
TQzPkgStringsData ReadPkgStringsBody(TReader& reader, Word version, const TQzPkgStringsData& defaults);
