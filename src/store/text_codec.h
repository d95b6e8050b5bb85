// Text encoding at the file edge. Inside the program text is UTF-8; the data files
// (group files, the account file, config.ini, the IP database, connection profiles)
// hold 8-bit Chinese text in code page 936. We read and write them as GB18030, a
// superset of code page 936, with our own tables so the result does not depend on the
// machine's locale or on a platform converter.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Bytes of a data file to UTF-8. Invalid sequences become U+FFFD; never over-reads.
std::string AnsiToUtf8(std::string_view ansi);
// The same appended to out, for a caller that reuses one buffer for many texts.
void AppendAnsiToUtf8(std::string& out, std::string_view ansi);

// UTF-8 to the bytes a data file holds: two bytes where code page 936 has the
// character, four GB18030 bytes otherwise; the euro sign is the single byte 0x80.
// Invalid UTF-8 input becomes the bytes of U+FFFD.
std::string Utf8ToAnsi(std::string_view utf8);
// out = Utf8ToAnsi(utf8), written into out's own memory while it is large enough.
void Utf8ToAnsi(std::string_view utf8, std::string& out);

}  // namespace tarnwick
