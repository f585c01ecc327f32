// Compiles a resource script to the bytes of each resource it lists. Statements understood:
// LANGUAGE; resources from files (ICON, CURSOR, BITMAP, and any integer or named type);
// DIALOGEX with STYLE, EXSTYLE, CAPTION, FONT and an empty body; VERSIONINFO with its fixed
// fields and nested BLOCK/VALUE body; "#define NAME number", in the script or in a local header
// of such lines that it includes ("#include \"resource.h\""), so that the script and the code
// share one list of ids. Anything else is refused with file:line.
#pragma once

#include "tools/rc_compiler/rc_lexer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct CompiledResource {
    std::uint16_t typeId = 0; // 0 when typeName is set
    std::string typeName;     // upper case
    std::uint16_t nameId = 0;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> bytes;
    int line = 0;    // where its statement starts
    int endLine = 0; // and ends
};

struct CompiledScript {
    std::vector<CompiledResource> resources;
    std::vector<std::filesystem::path> inputs; // the files the resources were read from
};

class RcParser {
  public:
    // Files named by the script are found relative to the script's directory.
    RcParser(const std::filesystem::path& scriptPath, std::string source);

    CompiledScript Parse();

  private:
    const RcToken& Peek() const { return m_tok; }
    RcToken Take();
    bool TakeIf(RcToken::Kind kind, std::string_view text);
    bool TakeKeyword(std::string_view word);
    void Expect(RcToken::Kind kind, std::string_view text, const char* what);
    std::string ExpectString(const char* what);
    std::uint32_t Expression(const char* what);
    // An expression that must lie in lo..hi, else an error at its line.
    std::uint32_t Bounded(const char* what, std::uint32_t lo, std::uint32_t hi);
    std::uint32_t Term(const char* what);
    bool AtBegin() const;
    bool AtEnd() const;
    void ExpectBegin();
    void ExpectEnd();
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(int line, const std::string& message) const;

    void Directive(CompiledScript& out);
    void IncludeDefines(const std::string& name, int line, CompiledScript& out);
    void Define(const std::string& file, const RcToken& directive);
    bool IsSymbol(const std::string& name) const;
    void Language();
    void Resource(CompiledScript& out);
    std::vector<std::uint8_t> FileResource(CompiledScript& out, std::uint16_t typeId);
    std::vector<std::uint8_t> Dialog();
    std::vector<std::uint8_t> VersionInfo();

    std::filesystem::path m_dir;
    RcLexer m_lexer;
    RcToken m_tok;
    int m_takenLine = 0; // of the last token taken
    std::uint16_t m_language = 0;
    std::map<std::string, std::uint32_t, std::less<>> m_defines;
};
