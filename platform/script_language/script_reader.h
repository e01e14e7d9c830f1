#pragma once
// Reads the script language: a whole script is read and checked before
// anything runs, so that a bad line stops the run before the program starts.
//
// One command per line (commands.h holds them, with what each does); blank
// lines and lines starting with # are skipped. A line that is not valid
// UTF-8, holds a NUL byte or is longer than kMaxScriptLineBytes is refused,
// and so is a poll a recording cannot reach (pollsWithinReach). Every
// message is "NAME:LINE: what", with the line's own text shown by printable().

#include <string>
#include <string_view>

#include "platform/script_language/script.h"

namespace brax {

/// Parses script text. `name` is used in messages ("NAME:LINE: what").
/// Returns false with `error` set at the first bad line.
bool parseScript(std::string_view text, const std::string& name, Script& script, std::string& error);

/// Reads the file at `path` and parses it. Refuses a missing or unreadable
/// file, a directory, a file over kMaxScriptBytes, NUL bytes, invalid UTF-8
/// and lines over kMaxScriptLineBytes, with `error` naming the file (and line).
bool readScript(const std::string& path, Script& script, std::string& error);

}  // namespace brax
