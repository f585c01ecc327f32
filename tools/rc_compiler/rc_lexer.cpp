/*
 * Turns the script's text into tokens on demand: Next() skips blanks and comments, picks the kind
 * of token from its first character and reads to its end. m_pos and m_line only move forward, and
 * code that steps over a newline must count it, as tokens and errors take their line from m_line.
 * A fault ends the scan with an RcError; once the source is used up, Next() returns End however
 * often it is called.
 */
#include "tools/rc_compiler/rc_lexer.h"

#include "tools/rc_compiler/rc_error.h"

#include <cctype>
#include <cstring>

namespace {

// The cast is needed because char may be signed and isalpha is undefined for negative values other
// than EOF.
bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// Next() can end on a call to this without returning a token, because it throws in all cases.
void RcLexer::Fail(const std::string& message) const {
    throw RcError(m_file, m_line, message);
}

void RcLexer::SkipBlanksAndComments() {
    while (m_pos < m_src.size()) {
        const char c = m_src[m_pos];
        if (c == '\n') {
            ++m_line;
            ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_pos;
        } else if (m_src.compare(m_pos, 2, "//") == 0) {
            while (m_pos < m_src.size() && m_src[m_pos] != '\n') {
                ++m_pos;
            }
        } else if (m_src.compare(m_pos, 2, "/*") == 0) {
            // The search starts behind the opening mark, so that its asterisk cannot also serve as
            // the closing one. On failure m_line is still the line where the comment starts.
            const std::size_t end = m_src.find("*/", m_pos + 2);
            if (end == std::string::npos) {
                Fail("unterminated comment");
            }
            // Newlines inside the comment must count, or later tokens would report lines that are
            // too small.
            for (std::size_t i = m_pos; i < end; ++i) {
                m_line += m_src[i] == '\n';
            }
            m_pos = end + 2;
        } else {
            return;
        }
    }
}

RcToken RcLexer::Next() {
    SkipBlanksAndComments();
    RcToken t;
    t.line = m_line;
    if (m_pos >= m_src.size()) {
        return t;
    }
    const char c = m_src[m_pos];
    if (static_cast<unsigned char>(c) >= 0x80) {
        Fail("the script must be ASCII");
    }
    if (c == '#') {
        const std::size_t end = m_src.find('\n', m_pos);
        t.kind = RcToken::Kind::Directive;
        // On a last line without a newline, end is npos and substr stops at the end of the source.
        t.text = m_src.substr(m_pos, end - m_pos);
        // RcParser compares directive lines as exact text, so a CR or blanks at the end would
        // break the match.
        while (!t.text.empty() && (t.text.back() == '\r' || t.text.back() == ' ')) {
            t.text.pop_back();
        }
        // The newline stays unread so that the next skip counts it.
        m_pos = end == std::string::npos ? m_src.size() : end;
        return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
        return ReadNumber();
    }
    if (c == '"') {
        return ReadString();
    }
    if (IsIdentStart(c)) {
        const std::size_t start = m_pos;
        while (m_pos < m_src.size() && IsIdentChar(m_src[m_pos])) {
            ++m_pos;
        }
        t.kind = RcToken::Kind::Identifier;
        t.text = m_src.substr(start, m_pos - start);
        return t;
    }
    if (c == ',' || c == '|' || c == '+' || c == '-' || c == '{' || c == '}') {
        ++m_pos;
        t.kind = RcToken::Kind::Punct;
        t.text = std::string(1, c);
        return t;
    }
    Fail(std::string("unexpected character '") + c + "'");
}

RcToken RcLexer::ReadNumber() {
    RcToken t;
    t.kind = RcToken::Kind::Number;
    t.line = m_line;
    int base = 10;
    if (m_src.compare(m_pos, 2, "0x") == 0 || m_src.compare(m_pos, 2, "0X") == 0) {
        base = 16;
        m_pos += 2;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    // Hexadecimal digits are read in base 10 as well, so 12AB fails as one bad number instead of
    // splitting into 12 and AB.
    while (m_pos < m_src.size() && std::isxdigit(static_cast<unsigned char>(m_src[m_pos]))) {
        const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(m_src[m_pos])));
        const int digit = d <= '9' ? d - '0' : d - 'a' + 10;
        if (digit >= base) {
            Fail("bad digit in number");
        }
        // The old value is at most 0xFFFFFFFF, so this step cannot overflow 64 bits and
        // 0x100000000 is refused below, not wrapped to 0.
        value = value * base + digit;
        if (value > 0xFFFFFFFFu) {
            Fail("number does not fit in 32 bits");
        }
        ++digits;
        ++m_pos;
    }
    if (digits == 0) {
        Fail("number without digits");
    }
    // The long and unsigned suffixes change nothing in 32 bits.
    while (m_pos < m_src.size() && std::strchr("lLuU", m_src[m_pos]) != nullptr) {
        ++m_pos;
    }
    // Refuses 10px, which would otherwise pass as the number 10 and the identifier px.
    if (m_pos < m_src.size() && IsIdentChar(m_src[m_pos])) {
        Fail("bad number");
    }
    t.value = static_cast<std::uint32_t>(value);
    return t;
}

RcToken RcLexer::ReadString() {
    RcToken t;
    t.kind = RcToken::Kind::String;
    t.line = m_line;
    ++m_pos; // the opening quote
    for (;;) {
        // A string has to close on the line where it opens.
        if (m_pos >= m_src.size() || m_src[m_pos] == '\n') {
            Fail("unterminated string");
        }
        const char c = m_src[m_pos++];
        if (static_cast<unsigned char>(c) >= 0x80) {
            Fail("the script must be ASCII");
        }
        if (c == '"') {
            if (m_pos < m_src.size() && m_src[m_pos] == '"') { // "" stands for one quote
                t.text += '"';
                ++m_pos;
                continue;
            }
            return t;
        }
        if (c == '\\' && m_pos < m_src.size()) {
            const char e = m_src[m_pos++];
            switch (e) {
            case 'n':
                t.text += '\n';
                break;
            case 't':
                t.text += '\t';
                break;
            case '\\':
            case '"':
                t.text += e;
                break;
            case 'x': {
                // A byte of code page 1251, as windres reads it with -c 1251: the script
                // itself stays ASCII.
                // windres takes every hexadecimal digit that follows, so a third is refused.
                int byte = 0;
                // Two rounds read a digit each and the third only peeks: \xC0 gives 12 * 16 + 0 =
                // 192, while \xC0A fails in the third round because A is a digit as well.
                for (int i = 0; i < 3; ++i) {
                    const char d = m_pos < m_src.size() ? m_src[m_pos] : '\0';
                    if ((std::isxdigit(static_cast<unsigned char>(d)) != 0) != (i < 2)) {
                        Fail("\\x takes exactly two hexadecimal digits");
                    }
                    if (i == 2) {
                        break;
                    }
                    const int lower = std::tolower(static_cast<unsigned char>(d));
                    byte = byte * 16 + (std::isdigit(lower) ? lower - '0' : lower - 'a' + 10);
                    ++m_pos;
                }
                // This escape is the only way for a string to hold a byte of 0x80 or above.
                t.text += static_cast<char>(byte);
                break;
            }
            default:
                Fail(std::string("unknown escape \\") + e);
            }
            continue;
        }
        t.text += c;
    }
}
