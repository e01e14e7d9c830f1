#pragma once
// UTF-8 as files and messages hold it: where a character ends, whether a
// text is valid, what character a sequence is. Overlong forms, surrogates
// and code points past U+10FFFF are not valid.

#include <cstddef>
#include <string_view>

namespace brax {

/// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view text);
/// Whether all of `text` is valid UTF-8.
bool isValidUtf8(std::string_view text);
/// The code point of `character`, one whole valid sequence (utf8SequenceLength of it is its size).
unsigned int utf8CodePoint(std::string_view character);

}  // namespace brax
