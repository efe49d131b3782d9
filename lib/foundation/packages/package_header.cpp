/*
 * Writes and checks the fixed header in front of a package body. Both directions build the
 * expected signature from the format's tag. ReadPkgStream checks the header first, hands the body
 * reader the version it found, and turns stream errors from the body into the format's bad-file
 * message.
 */
#include "lib/foundation/packages/package_header.h"

#include <algorithm>
#include <cstring>

#include "lib/foundation/runtime/errors.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {

constexpr int SignatureCapacity = 31;  // the signature is a string of at most 31 characters
constexpr int VersionOffset = 32;

// The literals stay apart because a hex escape would swallow the digits after it. A three-letter
// tag gives 1 + 9 + 1 + 3 = 14 characters.
String Signature(const char* tag) { return String("\x01") + "123456789" + "\x01" + tag; }

[[noreturn]] void RaiseBadFile(const TQzPkgFormat& format, const String& context, const String& fileName) {
    RaiseErrorIdFmt(context, "System", format.BadFileMsgId, {fileName});
}

}  // namespace

void WritePkgHeader(TWriter& writer, const TQzPkgFormat& format) {
    const String signature = Signature(format.Tag);
    // A 32nd character would land on byte 32, the low byte of the version.
    if (signature.size() > SignatureCapacity) throw EWriteError("Stream write error");
    Byte header[PkgHeaderSize] = {};
    header[0] = static_cast<Byte>(signature.size());
    std::memcpy(header + 1, signature.data(), signature.size());
    header[VersionOffset] = static_cast<Byte>(format.Version & 0xFF);
    header[VersionOffset + 1] = static_cast<Byte>(format.Version >> 8);
    writer.Write(header, PkgHeaderSize);
}

Word ReadPkgHeader(TReader& reader, const TQzPkgFormat& format, const String& context, const String& fileName) {
    Byte header[PkgHeaderSize] = {};
    // Tested ahead of the read so that a short stream raises the bad-file message instead of a
    // stream error.
    if (reader.BytesLeft() < PkgHeaderSize) RaiseBadFile(format, context, fileName);
    reader.Read(header, PkgHeaderSize);
    const int length = header[0];
    // The clamp keeps a length byte such as 200 from reading past the signature field; the next
    // line then rejects it.
    const String signature(reinterpret_cast<const char*>(header + 1), std::min(length, SignatureCapacity));
    if (length > SignatureCapacity || CompareText(signature, Signature(format.Tag)) != 0)
        RaiseBadFile(format, context, fileName);
    const Word version = static_cast<Word>(header[VersionOffset] | header[VersionOffset + 1] << 8);
    if (version > format.Version) RaiseErrorIdFmt(context, "System", format.BadVersionMsgId, {fileName});
    return version;
}

Word ReadPkgStream(TReader& reader, const TQzPkgFormat& format, const String& context, const String& fileName,
                   const std::function<void(Word version)>& readBody) {
    const Word version = ReadPkgHeader(reader, format, context, fileName);
    try {
        readBody(version);
    } catch (const EStreamError&) {
        RaiseBadFile(format, context, fileName);
    }
    return version;
}
