/*
 * Turns JSON text into a tree of JsonValue and back, taking a narrower JSON than the standard:
 * whole numbers within a limit, bounded nesting, no repeated key. readJson() checks the UTF-8
 * first, then a Reader walks the text once by recursive descent, its methods sharing the position
 * at_. A failure anywhere gives no value at all. writeJson() appends a tree to one string without
 * blanks.
 */
#include "rooms/room_json.h"

#include <cstdio>

#include "platform/utf8.h"

namespace brax {

JsonValue JsonValue::ofBool(bool value) {
  JsonValue v;
  v.type = Type::boolean;
  v.boolean = value;
  return v;
}

JsonValue JsonValue::ofNumber(std::int64_t value) {
  JsonValue v;
  v.type = Type::number;
  v.number = value;
  return v;
}

JsonValue JsonValue::ofString(std::string value) {
  JsonValue v;
  v.type = Type::string;
  v.text = std::move(value);
  return v;
}

JsonValue JsonValue::array() {
  JsonValue v;
  v.type = Type::array;
  return v;
}

JsonValue JsonValue::object() {
  JsonValue v;
  v.type = Type::object;
  return v;
}

JsonValue& JsonValue::add(JsonValue value) {
  items.push_back(std::move(value));
  return *this;
}

// Appends without looking for the key, so a caller sets each key once: readObject refuses a text
// that repeats one.
JsonValue& JsonValue::set(std::string key, JsonValue value) {
  members.push_back(JsonMember{std::move(key), std::move(value)});
  return *this;
}

// The pointer leads into members, so adding a member can leave it dangling. A value that is no
// object has no members and gives null.
const JsonValue* JsonValue::member(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> whole() {
    JsonValue value;
    // A failed read may leave value half filled; it is dropped here and never reaches the caller.
    if (!read(value, 0)) return std::nullopt;
    skipBlanks();
    // Anything but blanks after the value refuses the whole text, as in "1 2".
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // substr shortens itself at the end of the text, so a word cut off compares unequal. at_ moves
  // only on a match, which lets read() try one word after another.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool read(JsonValue& value, int depth) {
    // The outermost value is at depth 0 and each object or array adds one. The limit bounds the
    // recursion, so deeply nested input cannot exhaust the stack.
    if (depth > kMaxJsonDepth) return false;
    skipBlanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return readObject(value, depth);
    if (c == '[') return readArray(value, depth);
    if (c == '"') {
      value.type = JsonValue::Type::string;
      return readString(value.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return readNumber(value);
    if (word("true")) {
      value = JsonValue::ofBool(true);
      return true;
    }
    if (word("false")) {
      value = JsonValue::ofBool(false);
      return true;
    }
    if (word("null")) {
      value = JsonValue{};
      return true;
    }
    return false;
  }

  bool readObject(JsonValue& value, int depth) {
    value.type = JsonValue::Type::object;
    ++at_;
    if (take('}')) return true;
    do {
      skipBlanks();
      std::string key;
      // readString steps over the opening quote unchecked, so the quote is tested first. This also
      // refuses a trailing comma, since '}' is no quote.
      if (at_ >= text_.size() || text_[at_] != '"' || !readString(key)) return false;
      if (value.member(key) != nullptr) return false;  // a key twice: which one would count?
      if (!take(':')) return false;
      JsonValue member;
      if (!read(member, depth + 1)) return false;
      value.members.push_back(JsonMember{std::move(key), std::move(member)});
    } while (take(','));
    return take('}');
  }

  bool readArray(JsonValue& value, int depth) {
    value.type = JsonValue::Type::array;
    ++at_;
    if (take(']')) return true;
    do {
      JsonValue item;
      // After a comma an item must follow: in "[1,]" read() meets ']' and fails.
      if (!read(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
    } while (take(','));
    return take(']');
  }

  bool readNumber(JsonValue& value) {
    const bool negative = text_[at_] == '-';
    if (negative) ++at_;
    // Set after the sign, so the digit rules below hold for negative numbers too: "-" has no
    // digits and "-01" a leading zero, both refused, while "0" passes.
    const std::size_t start = at_;
    std::int64_t number = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      number = number * 10 + (text_[at_] - '0');
      // Tested at every digit, so a long run of digits stops here instead of multiplying on. The
      // sign is applied later, which makes the limit the same both ways.
      if (number > kMaxJsonNumber) return false;
      ++at_;
    }
    const std::size_t digits = at_ - start;
    if (digits == 0 || (digits > 1 && text_[start] == '0')) return false;
    // Whole numbers only: a fraction or an exponent is no field of a message.
    if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) return false;
    value = JsonValue::ofNumber(negative ? -number : number);
    return true;
  }

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool readHex4(unsigned int& code) {
    if (at_ + 4 > text_.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = hexDigit(text_[at_ + static_cast<std::size_t>(i)]);
      if (digit < 0) return false;
      code = code * 16 + static_cast<unsigned int>(digit);
    }
    at_ += 4;
    return true;
  }

  // Puts the top bits in the lead byte and six in each byte after it: 0xE9 becomes 0xC3 (0xC0 | 3)
  // and 0xA9 (0x80 | 0x29).
  static void appendUtf8(std::string& out, unsigned int code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Entered with at_ just past the backslash.
  bool readEscape(std::string& out) {
    if (at_ >= text_.size()) return false;
    const char c = text_[at_++];
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    unsigned int code = 0;
    if (!readHex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned int low = 0;
      if (!word("\\u") || !readHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
    return true;
  }

  bool readString(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        ++at_;
        return true;
      }
      // Control characters must come escaped. Without the cast, bytes of 0x80 and above would be
      // negative where char is signed, and refused too.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      ++at_;
      if (c == '\\') {
        if (!readEscape(out)) return false;
      } else {
        out += c;
      }
    }
    // The text ended before the closing quote.
    return false;
  }

  // A view, not a copy: the text must outlive the Reader.
  std::string_view text_;
  std::size_t at_ = 0;
};

void writeString(const std::string& text, std::string& out) {
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Members go out in the order they were set, so equal trees built alike give equal text. Depth is
// not checked here, only when reading.
void write(const JsonValue& value, std::string& out) {
  switch (value.type) {
    case JsonValue::Type::null: out += "null"; return;
    case JsonValue::Type::boolean: out += value.boolean ? "true" : "false"; return;
    case JsonValue::Type::number: out += std::to_string(value.number); return;
    case JsonValue::Type::string: writeString(value.text, out); return;
    case JsonValue::Type::array:
      out += '[';
      for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out += ',';
        write(value.items[i], out);
      }
      out += ']';
      return;
    case JsonValue::Type::object:
      out += '{';
      for (std::size_t i = 0; i < value.members.size(); ++i) {
        if (i > 0) out += ',';
        writeString(value.members[i].key, out);
        out += ':';
        write(value.members[i].value, out);
      }
      out += '}';
      return;
  }
}

}  // namespace

std::optional<JsonValue> readJson(std::string_view text) {
  // readString copies bytes of 0x80 and above as they come, so this check is what keeps broken
  // UTF-8 out of the strings.
  if (!isValidUtf8(text)) return std::nullopt;
  return Reader(text).whole();
}

std::string writeJson(const JsonValue& value) {
  std::string out;
  write(value, out);
  return out;
}

}  // namespace brax
