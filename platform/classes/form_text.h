#pragma once
// Form files as text and as binary. The text form reads
//
//   object Form1: TForm1
//     Caption = 'Hello'#13#10'world'
//     Font.Style = [fsBold, fsItalic]
//     object Button1: TButton
//     end
//   end
//
// with `inherited` or `inline` in place of `object` for those components, and
// " [n]" after the class for a component with a child position. Values: integers,
// floats (suffix s for Single, c for Currency, d for a date), strings,
// identifiers, sets in [...], lists in (...), binary data as hexadecimal in
// {...}, and collections as < item ... end ... >, an item with an order value
// written "item [n]". Text written from binary reads back to the same bytes.
class TStream;

// Reads one component ("TPF0" and the component) from the input's position
// and writes its text to the output, which is left alone on an error.
void ObjectBinaryToText(TStream& input, TStream& output);
// Reads the text of one component from the input's position and writes it as
// binary to the output, which is left alone on an error. Errors in the text
// raise EParserError "<message> on line <n>".
void ObjectTextToBinary(TStream& input, TStream& output);
