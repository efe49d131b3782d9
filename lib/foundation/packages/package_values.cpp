/*
 * Reads counts and length-prefixed byte blocks from a package body and writes such blocks,
 * checking each length before it is used.
 */
#include "lib/foundation/packages/package_values.h"

#include <algorithm>
#include <cstdint>

#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"

Integer ReadPkgCount(TReader& reader, Integer minItemSize) {
    const Integer count = reader.ReadInteger();
    // The product is taken in 64 bits so that a huge count cannot wrap past the test. With 10
    // bytes left and items of 4, a count of 3 needs 12 and raises.
    if (count < 0 || Int64{count} * std::max(minItemSize, 1) > reader.BytesLeft())
        throw EReadError("Stream read error");
    return count;
}

std::vector<Byte> ReadPkgBlock(TReader& reader) {
    const Integer length = ReadPkgCount(reader, 1);
    std::vector<Byte> block(static_cast<size_t>(length));
    if (length > 0) reader.Read(block.data(), length);
    return block;
}

void WritePkgBlock(TWriter& writer, const std::vector<Byte>& block) {
    if (block.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError("Stream write error");
    writer.WriteInteger(static_cast<Integer>(block.size()));
    if (!block.empty()) writer.Write(block.data(), static_cast<Int64>(block.size()));
}
