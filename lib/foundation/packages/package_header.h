#pragma once
// The 34-byte header that starts every package stream, in a form file or on
// disk:
//   0      1  signature length L
//   1      L  the byte 1, "123456789", the byte 1, then the package tag
//   1+L 31-L  zero padding (ignored when reading)
//   32     2  version, unsigned 16-bit little-endian
// The body follows at 34.
#include <functional>

#include "platform/rtl/types.h"

class TReader;
class TWriter;

// One kind of package stream: its tag, the version its writer writes (its
// reader takes every version up to it) and the numbered "System" messages
// its reader raises for a stream of another kind and for a newer version.
struct TQzPkgFormat {
    const char* Tag;
    Word Version;
    Integer BadFileMsgId;
    Integer BadVersionMsgId;
};

inline constexpr int PkgHeaderSize = 34;

// The header of `format`, at its version.
void WritePkgHeader(TWriter& writer, const TQzPkgFormat& format);

// Reads the header and returns the stream's version. A stream too short for
// a header, a signature other than that of `format` (letter case aside) or a
// version above format.Version raise format's messages with `fileName` as
// their argument, in `context`. Nothing but the header is read.
Word ReadPkgHeader(TReader& reader, const TQzPkgFormat& format, const String& context, const String& fileName);

// Reads a whole package stream: the header, then the body through `readBody`
// (given the stream's version), which should build the new contents aside
// and put them in place only at its end. A body that the stream cannot hold
// (it ends early, a value has the wrong kind, a length or count exceeds what
// is left) raises format's bad-file message; other errors of `readBody`
// travel on unchanged.
Word ReadPkgStream(TReader& reader, const TQzPkgFormat& format, const String& context, const String& fileName,
                   const std::function<void(Word version)>& readBody);
