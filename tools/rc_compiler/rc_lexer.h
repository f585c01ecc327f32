// Splits a resource script into tokens. The script is ASCII; comments are skipped and a
// preprocessor line comes as one Directive token.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

struct RcToken {
    enum class Kind { Number, String, Identifier, Punct, Directive, End };
    Kind kind = Kind::End;
    std::string text;        // identifier, string contents, punctuation or directive line
    std::uint32_t value = 0; // numbers
    int line = 0;
};

class RcLexer {
  public:
    RcLexer(std::string file, std::string source)
        : m_file(std::move(file)), m_src(std::move(source)) {}

    RcToken Next();
    const std::string& File() const { return m_file; }

  private:
    void SkipBlanksAndComments();
    RcToken ReadNumber();
    RcToken ReadString();
    [[noreturn]] void Fail(const std::string& message) const;

    std::string m_file;
    std::string m_src;
    std::size_t m_pos = 0;
    int m_line = 1;
};
