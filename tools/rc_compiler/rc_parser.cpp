/*
 * A recursive-descent parser that turns a resource script into a CompiledScript whose resources
 * carry their finished bytes. m_tok holds the next token not yet taken; the methods decide by
 * looking at it, move on through Take() and throw an RcError at the first fault. Parse() hands
 * each statement to Directive(), Language() or Resource(), and the first two leave their results
 * in m_defines and m_language for the statements that follow. Resource() gets its bytes from
 * FileResource(), which loads a file, or from Dialog() and VersionInfo(), which build them with a
 * BinaryWriter.
 */
#include "tools/rc_compiler/rc_parser.h"

#include "tools/rc_compiler/binary_writer.h"
#include "tools/rc_compiler/rc_error.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

constexpr std::uint16_t kRtCursorGroup = 12;
constexpr std::uint16_t kRtBitmap = 2;
constexpr std::uint16_t kRtIconGroup = 14;
constexpr std::uint16_t kRtDialog = 5;
constexpr std::uint16_t kRtVersion = 16;

constexpr std::uint32_t kWsPopup = 0x80000000u;
constexpr std::uint32_t kWsBorder = 0x00800000u;
constexpr std::uint32_t kWsSysMenu = 0x00080000u;
constexpr std::uint32_t kWsCaption = 0x00C00000u;
constexpr std::uint32_t kDsSetFont = 0x40;

// The symbols of the system headers that scripts use.
const std::map<std::string, std::uint32_t, std::less<>> kConstants = {
    {"WS_POPUP", kWsPopup},
    {"WS_CHILD", 0x40000000u},
    {"WS_VISIBLE", 0x10000000u},
    {"WS_CAPTION", kWsCaption},
    {"WS_BORDER", kWsBorder},
    {"WS_SYSMENU", kWsSysMenu},
    {"WS_MINIMIZEBOX", 0x00020000u},
    {"WS_EX_APPWINDOW", 0x00040000u},
    {"DS_FIXEDSYS", 0x08},
    {"DS_SETFONT", kDsSetFont},
    {"DS_MODALFRAME", 0x80},
    {"DS_SHELLFONT", kDsSetFont | 0x08},
    {"LANG_NEUTRAL", 0x00},
    {"LANG_RUSSIAN", 0x19},
    {"SUBLANG_NEUTRAL", 0x00},
    {"SUBLANG_DEFAULT", 0x01},
    {"VS_FF_DEBUG", 0x01},
    {"VS_FFI_FILEFLAGSMASK", 0x3F},
    {"VOS_NT_WINDOWS32", 0x00040004u},
    {"VFT_APP", 0x01},
    {"VFT2_UNKNOWN", 0x00},
    {"RT_MANIFEST", 24},
};

// One node of a VS_VERSIONINFO tree.
struct VersionNode {
    std::string key;
    // Written as the node's type word, 1 or 0; it also settles the unit of valueLength.
    bool text = false;
    std::uint16_t valueLength = 0; // WCHARs for text, bytes for binary
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;
};

// Writes a node and, by recursion, its children. The padding in front of a node is added before
// start is taken, so it counts in the parent's length but not in the node's own. Alignment is
// measured from the start of the buffer, so the root has to be written at offset 0.
void WriteVersionNode(BinaryWriter& w, const VersionNode& node) {
    w.AlignTo4();
    const std::size_t start = w.Size();
    w.Word(0); // the length, patched below
    w.Word(node.valueLength);
    w.Word(node.text ? 1 : 0);
    w.WideString(node.key);
    // The key's length varies, so the value needs its own padding. A node without a value gets the
    // same padding, ahead of its children.
    w.AlignTo4();
    w.Append(node.value);
    for (const VersionNode& child : node.children) {
        WriteVersionNode(w, child);
    }
    // Only now is the length known, as it covers header, key, value and all children. The cast may
    // cut it; VersionInfo() checks the total size afterwards.
    w.PatchWord(start, static_cast<std::uint16_t>(w.Size() - start));
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

RcParser::RcParser(const std::filesystem::path& scriptPath, std::string source)
    : m_dir(scriptPath.parent_path()), m_lexer(scriptPath.string(), std::move(source)) {
    // Fills the lookahead that the other methods rely on. A fault in the very first token is
    // therefore thrown from the constructor.
    m_tok = m_lexer.Next();
}

void RcParser::Fail(const std::string& message) const {
    FailAt(m_tok.line, message);
}

void RcParser::FailAt(int line, const std::string& message) const {
    throw RcError(m_lexer.File(), line, message);
}

// Reads one token ahead, so a lexical fault in the following token already surfaces while this one
// is taken. m_takenLine remembers where the last taken token stood, since m_tok has moved on by
// then.
RcToken RcParser::Take() {
    RcToken t = m_tok;
    m_takenLine = t.line;
    m_tok = m_lexer.Next();
    return t;
}

// Leaves the token in place when it does not match, so callers can try one alternative after
// another. Comparing the kind keeps a quoted "BEGIN" from passing as the keyword; the text must
// match in case too.
bool RcParser::TakeIf(RcToken::Kind kind, std::string_view text) {
    if (m_tok.kind == kind && m_tok.text == text) {
        Take();
        return true;
    }
    return false;
}

bool RcParser::TakeKeyword(std::string_view word) {
    return TakeIf(RcToken::Kind::Identifier, word);
}

void RcParser::Expect(RcToken::Kind kind, std::string_view text, const char* what) {
    if (!TakeIf(kind, text)) {
        Fail(std::string("expected ") + what);
    }
}

std::string RcParser::ExpectString(const char* what) {
    if (m_tok.kind != RcToken::Kind::String) {
        Fail(std::string("expected ") + what + " (a quoted string)");
    }
    return Take().text;
}

// Reads a number, a known symbol or a negated term. Arithmetic is modulo 2^32: -1 comes back as
// 0xFFFFFFFF, and a caller that accepts negative values has to convert it to signed.
std::uint32_t RcParser::Term(const char* what) {
    if (TakeIf(RcToken::Kind::Punct, "-")) {
        return 0u - Term(what);
    }
    if (m_tok.kind == RcToken::Kind::Number) {
        return Take().value;
    }
    if (m_tok.kind == RcToken::Kind::Identifier) {
        if (const auto it = kConstants.find(m_tok.text); it != kConstants.end()) {
            // The iterator points into the map, not at m_tok, so it stays valid after the token is
            // taken.
            Take();
            return it->second;
        }
        if (const auto it = m_defines.find(m_tok.text); it != m_defines.end()) {
            Take();
            return it->second;
        }
        Fail("unknown symbol " + m_tok.text);
    }
    Fail(std::string("expected ") + what);
}

// The comparison is unsigned, so -1 arrives as 4294967295 and fails against the upper limits used
// here. These are at most 0xFFFF, which is why callers can narrow the result to 16 bits without
// loss.
std::uint32_t RcParser::Bounded(const char* what, std::uint32_t lo, std::uint32_t hi) {
    // Kept because the expression moves m_tok on, possibly to a later line.
    const int line = m_tok.line;
    const std::uint32_t value = Expression(what);
    if (value < lo || value > hi) {
        FailAt(line, std::string(what) + " out of range " + std::to_string(lo) + ".." +
                         std::to_string(hi));
    }
    return value;
}

// Evaluates from left to right with equal rank for both operators, unlike C: 1 | 1 + 1 gives 2
// here, not 3. There is no binary minus, so 5 - 3 returns 5 and leaves the minus sign for the
// caller.
std::uint32_t RcParser::Expression(const char* what) {
    std::uint32_t value = Term(what);
    for (;;) {
        if (TakeIf(RcToken::Kind::Punct, "|")) {
            value |= Term(what);
        } else if (TakeIf(RcToken::Kind::Punct, "+")) {
            value += Term(what);
        } else {
            return value;
        }
    }
}

// Scripts may write BEGIN and END or braces; the two forms are not matched against each other, so
// BEGIN may be closed by a brace.
bool RcParser::AtBegin() const {
    return (m_tok.kind == RcToken::Kind::Identifier && m_tok.text == "BEGIN") ||
           (m_tok.kind == RcToken::Kind::Punct && m_tok.text == "{");
}

bool RcParser::AtEnd() const {
    return (m_tok.kind == RcToken::Kind::Identifier && m_tok.text == "END") ||
           (m_tok.kind == RcToken::Kind::Punct && m_tok.text == "}");
}

void RcParser::ExpectBegin() {
    if (!AtBegin()) {
        Fail("expected BEGIN");
    }
    Take();
}

void RcParser::ExpectEnd() {
    if (!AtEnd()) {
        Fail(m_tok.kind == RcToken::Kind::End ? "missing END" : "expected END");
    }
    Take();
}

// Order in the script matters: a symbol must be defined before its use, and a LANGUAGE line
// applies to the resources after it, up to the next one. Each round takes at least one token or
// throws, so the loop ends.
CompiledScript RcParser::Parse() {
    CompiledScript out;
    while (m_tok.kind != RcToken::Kind::End) {
        if (m_tok.kind == RcToken::Kind::Directive) {
            Directive(out);
        } else if (TakeKeyword("LANGUAGE")) {
            Language();
        } else {
            Resource(out);
        }
    }
    return out;
}

void RcParser::Directive(CompiledScript& out) {
    const RcToken directive = Take();
    const std::string& text = directive.text;
    // The system headers only bring the symbols this compiler already knows.
    if (text == "#include <windows.h>" || text == "#include <winres.h>") {
        return;
    }
    // The quoted form names a header beside the script. At least one character must stand between
    // the quotes: #include "a.h" has 14 characters, of which 10 come before the name and 1 after
    // it, leaving 3.
    constexpr std::string_view kInclude = "#include \"";
    if (text.rfind(kInclude, 0) == 0 && text.size() > kInclude.size() + 1 && text.back() == '"') {
        IncludeDefines(text.substr(kInclude.size(), text.size() - kInclude.size() - 1),
                       directive.line, out);
        return;
    }
    if (text.rfind("#define ", 0) == 0) {
        Define(m_lexer.File(), directive);
        return;
    }
    FailAt(directive.line, "unsupported preprocessor line: " + text);
}

// Reads the header with a lexer of its own, so the script's position and lookahead are untouched
// while its symbols go into the same m_defines.
void RcParser::IncludeDefines(const std::string& name, int line, CompiledScript& out) {
    const std::filesystem::path path = m_dir / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        FailAt(line, "cannot read " + path.string());
    }
    const std::string source((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // A header of ids holds nothing but comments and #define lines (and its #pragma once).
    RcLexer header(path.string(), source);
    for (RcToken t = header.Next(); t.kind != RcToken::Kind::End; t = header.Next()) {
        if (t.kind == RcToken::Kind::Directive && t.text == "#pragma once") {
            continue;
        }
        if (t.kind != RcToken::Kind::Directive || t.text.rfind("#define ", 0) != 0) {
            throw RcError(path.string(), t.line, "a header of ids holds only #define lines");
        }
        Define(path.string(), t);
    }
    // Recorded only after the whole header has been accepted. A header included twice is listed
    // twice, as its repeated definitions are no conflict.
    out.inputs.push_back(path);
}

void RcParser::Define(const std::string& file, const RcToken& directive) {
    // The directive came as one token, so the rest of its line is split by a second lexer, which
    // also drops a comment behind the number. That lexer counts lines from 1, hence directive.line
    // in the errors below.
    RcLexer words(file, directive.text.substr(std::strlen("#define ")));
    const RcToken name = words.Next();
    const RcToken value = words.Next();
    // Just one plain number is accepted: #define A -1 is refused, because the minus sign is a
    // token of its own.
    if (name.kind != RcToken::Kind::Identifier || value.kind != RcToken::Kind::Number ||
        words.Next().kind != RcToken::Kind::End) {
        throw RcError(file, directive.line, "expected #define NAME number");
    }
    // Term() looks in kConstants first, so a definition of the same name would be ignored without
    // a word.
    if (kConstants.count(name.text) != 0) {
        throw RcError(file, directive.line, name.text + " is a system symbol");
    }
    // emplace keeps an existing entry. Repeating a name with an equal value is allowed, as with 10
    // and then 0x0A; another value is an error.
    const auto [it, added] = m_defines.emplace(name.text, value.value);
    if (!added && it->second != value.value) {
        throw RcError(file, directive.line, name.text + " is already defined otherwise");
    }
}

bool RcParser::IsSymbol(const std::string& name) const {
    return kConstants.count(name) != 0 || m_defines.count(name) != 0;
}

void RcParser::Language() {
    const std::uint32_t primary = Bounded("primary language", 0, 0x3FF);
    Expect(RcToken::Kind::Punct, ",", "',' after the primary language");
    const std::uint32_t sub = Bounded("sub-language", 0, 0x3F);
    // The primary language fills the low 10 bits and the sub-language the high 6: LANG_RUSSIAN
    // with SUBLANG_DEFAULT gives 0x19 | 1 << 10 = 0x0419.
    m_language = static_cast<std::uint16_t>(primary | (sub << 10));
}

// Parses the id, the type and the type's own body, then adds the resource unless its key is
// already taken. It starts with the id as the lookahead and ends with the token after the
// statement.
void RcParser::Resource(CompiledScript& out) {
    CompiledResource res;
    res.line = m_tok.line;
    res.language = m_language;
    // Checked ahead of the id so that a misspelt statement gets this message rather than one about
    // an unknown symbol.
    if (m_tok.kind == RcToken::Kind::Identifier && !IsSymbol(m_tok.text)) {
        Fail("unknown statement " + m_tok.text + " (resource names are integers)");
    }
    if (m_tok.kind != RcToken::Kind::Number && m_tok.kind != RcToken::Kind::Identifier) {
        Fail("expected a statement");
    }
    res.nameId = static_cast<std::uint16_t>(Bounded("resource id", 1, 0xFFFF));

    // A copy, because Take() replaces m_tok while the name is still needed. The order of the tests
    // below matters: the built-in keywords come first, then numbers and known symbols, and any
    // identifier left over becomes a type of its own.
    const RcToken type = m_tok;
    if (type.kind == RcToken::Kind::Identifier && type.text == "DIALOGEX") {
        Take();
        res.typeId = kRtDialog;
        res.bytes = Dialog();
    } else if (type.kind == RcToken::Kind::Identifier && type.text == "VERSIONINFO") {
        Take();
        res.typeId = kRtVersion;
        res.bytes = VersionInfo();
    } else if (type.kind == RcToken::Kind::Identifier && type.text == "ICON") {
        Take();
        res.typeId = kRtIconGroup;
        res.bytes = FileResource(out, res.typeId);
    } else if (type.kind == RcToken::Kind::Identifier && type.text == "CURSOR") {
        Take();
        res.typeId = kRtCursorGroup;
        res.bytes = FileResource(out, res.typeId);
    } else if (type.kind == RcToken::Kind::Identifier && type.text == "BITMAP") {
        Take();
        res.typeId = kRtBitmap;
        res.bytes = FileResource(out, res.typeId);
    } else if (type.kind == RcToken::Kind::Number ||
               (type.kind == RcToken::Kind::Identifier && IsSymbol(type.text))) {
        // Covers types given by number, such as RT_MANIFEST, which kConstants turns into 24. The
        // range starts at 1, so a typeId set here cannot be mistaken for that of a named type.
        res.typeId = static_cast<std::uint16_t>(Bounded("resource type", 1, 0xFFFF));
        res.bytes = FileResource(out, res.typeId);
    } else if (type.kind == RcToken::Kind::Identifier) {
        Take();
        // Uppercase makes wave and WAVE one type, which the search for duplicates below depends
        // on. typeId is not set in this branch; the name identifies the type.
        res.typeName = Upper(type.text);
        res.bytes = FileResource(out, 0);
    } else {
        Fail("expected a resource type");
    }

    // Type, id and language form the key together, so one id may appear once per language.
    for (const CompiledResource& other : out.resources) {
        if (other.typeId == res.typeId && other.typeName == res.typeName &&
            other.nameId == res.nameId && other.language == res.language) {
            FailAt(res.line, "resource " + std::to_string(res.nameId) +
                                 " of this type is already defined at line " +
                                 std::to_string(other.line));
        }
    }
    // m_tok already belongs to the next statement, so the end comes from the last token taken.
    res.endLine = m_takenLine;
    out.resources.push_back(std::move(res));
}

// Returns the file's bytes unchanged, headers included. The path is relative to the script's
// directory, not to the working directory.
std::vector<std::uint8_t> RcParser::FileResource(CompiledScript& out, std::uint16_t typeId) {
    // Errors about the file should point at its name, which is already taken when they are found.
    const int line = m_tok.line;
    const std::filesystem::path path = m_dir / ExpectString("a file name");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        FailAt(line, "cannot read " + path.string());
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        FailAt(line, path.string() + " is empty");
    }
    // A file of the wrong kind is caught here rather than when the program loads it.
    const auto startsWith = [&bytes](std::initializer_list<std::uint8_t> magic) {
        return bytes.size() >= magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    // The test goes by number, so a bitmap given as type 2 is checked like one given as BITMAP.
    // Icon and cursor files differ in the third byte, which catches one used for the other; files
    // of other types pass with any content.
    if ((typeId == kRtBitmap && !startsWith({'B', 'M'})) ||
        (typeId == kRtIconGroup && !startsWith({0, 0, 1, 0})) ||
        (typeId == kRtCursorGroup && !startsWith({0, 0, 2, 0}))) {
        FailAt(line, path.string() + " is not a file of this resource type");
    }
    out.inputs.push_back(path);
    return bytes;
}

// Parses what follows DIALOGEX and writes an extended dialog template. The values are collected
// first, because the statements may come in any order while the template's fields have a fixed
// one.
std::vector<std::uint8_t> RcParser::Dialog() {
    short rect[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            Expect(RcToken::Kind::Punct, ",", "',' between position and size");
        }
        const int line = m_tok.line;
        // Bounded() would refuse negative coordinates, as it compares unsigned. Here -10 arrives
        // as 0xFFFFFFF6 and the cast to signed gives -10 back.
        const std::uint32_t v = Expression("a dialog coordinate");
        if (static_cast<std::int32_t>(v) < -32768 || static_cast<std::int32_t>(v) > 32767) {
            FailAt(line, "dialog coordinate out of range -32768..32767");
        }
        rect[i] = static_cast<short>(static_cast<std::int32_t>(v));
    }

    // Used when the script has no STYLE statement; STYLE replaces this value rather than adding to
    // it.
    std::uint32_t style = kWsPopup | kWsBorder | kWsSysMenu;
    std::uint32_t exStyle = 0;
    std::string caption;
    bool hasFont = false;
    std::uint32_t pointSize = 0, weight = 0, italic = 0, charSet = 0;
    std::string typeface;
    while (!AtBegin()) {
        if (TakeKeyword("STYLE")) {
            style = Expression("a style");
        } else if (TakeKeyword("EXSTYLE")) {
            exStyle = Expression("an extended style");
        } else if (TakeKeyword("CAPTION")) {
            caption = ExpectString("a caption");
            // The caption style includes the border bit: with the defaults above the result is
            // 0x80C80000.
            style |= kWsCaption;
        } else if (TakeKeyword("FONT")) {
            hasFont = true;
            pointSize = Bounded("point size", 0, 0xFFFF);
            Expect(RcToken::Kind::Punct, ",", "',' after the point size");
            typeface = ExpectString("a typeface");
            // Weight, italic flag and character set come as a group: after a comma all three are
            // required, without one they stay 0.
            if (TakeIf(RcToken::Kind::Punct, ",")) {
                weight = Bounded("font weight", 0, 0xFFFF);
                Expect(RcToken::Kind::Punct, ",", "',' after the weight");
                italic = Bounded("italic flag", 0, 1);
                Expect(RcToken::Kind::Punct, ",", "',' after the italic flag");
                charSet = Bounded("character set", 0, 0xFF);
            }
        } else if (m_tok.kind == RcToken::Kind::End) {
            Fail("missing BEGIN");
        } else {
            Fail("unknown dialog statement " + m_tok.text);
        }
    }
    // The style bit announces the font fields at the end of the template, so the two must agree.
    // DS_SHELLFONT contains the bit as well and thus needs a FONT statement too.
    if (hasFont) {
        style |= kDsSetFont;
    } else if ((style & kDsSetFont) != 0) {
        Fail("DS_SETFONT needs a FONT statement");
    }
    ExpectBegin();
    // Only an empty body gets through, which is why the template's control count can be a constant
    // 0.
    if (!AtEnd()) {
        Fail("dialog controls are not supported: the program creates its children in code");
    }
    ExpectEnd();

    BinaryWriter w;
    w.Word(1);      // template version
    w.Word(0xFFFF); // extended template signature
    w.Dword(0);     // help id
    w.Dword(exStyle);
    w.Dword(style);
    w.Word(0); // controls
    // Position and size in the script's order; a negative value is stored in two's complement, -10
    // as 0xFFF6.
    for (short v : rect) {
        w.Word(static_cast<std::uint16_t>(v));
    }
    w.Word(0); // no menu
    w.Word(0); // the default dialog class
    // Without a CAPTION statement this writes just the terminating zero, which still has to be
    // there.
    w.WideString(caption);
    if (hasFont) {
        w.Word(static_cast<std::uint16_t>(pointSize));
        w.Word(static_cast<std::uint16_t>(weight));
        w.Byte(static_cast<std::uint8_t>(italic));
        w.Byte(static_cast<std::uint8_t>(charSet));
        w.WideString(typeface);
    }
    return w.Bytes();
}

// Parses the fixed statements into 13 DWORDs and the blocks into a tree of VersionNode, then
// writes both as one resource. Fixed statements may come in any order, and one left out leaves its
// field 0.
std::vector<std::uint8_t> RcParser::VersionInfo() {
    std::uint32_t fixed[13] = {};
    fixed[0] = 0xFEEF04BDu; // signature
    fixed[1] = 0x00010000u; // structure version 1.0
    const auto version = [this](std::uint32_t& ms, std::uint32_t& ls) {
        std::uint32_t parts[4] = {};
        for (int i = 0; i < 4; ++i) {
            if (i > 0 && !TakeIf(RcToken::Kind::Punct, ",")) {
                break; // missing parts are 0
            }
            parts[i] = Bounded("version number", 0, 0xFFFF);
        }
        // Two 16-bit parts share a DWORD, the earlier one in the high half: 1,2,3,4 becomes
        // 0x00010002 and 0x00030004, and 1,5 becomes 0x00010005 and 0.
        ms = parts[0] << 16 | parts[1];
        ls = parts[2] << 16 | parts[3];
    };
    while (!AtBegin()) {
        if (TakeKeyword("FILEVERSION")) {
            version(fixed[2], fixed[3]);
        } else if (TakeKeyword("PRODUCTVERSION")) {
            version(fixed[4], fixed[5]);
        } else if (TakeKeyword("FILEFLAGSMASK")) {
            fixed[6] = Expression("a flags mask");
        } else if (TakeKeyword("FILEFLAGS")) {
            fixed[7] = Expression("file flags");
        } else if (TakeKeyword("FILEOS")) {
            fixed[8] = Expression("a file OS");
        } else if (TakeKeyword("FILETYPE")) {
            fixed[9] = Expression("a file type");
        } else if (TakeKeyword("FILESUBTYPE")) {
            fixed[10] = Expression("a file subtype");
        } else if (m_tok.kind == RcToken::Kind::End) {
            Fail("missing BEGIN");
        } else {
            Fail("unknown version statement " + m_tok.text);
        }
    }

    VersionNode root;
    root.key = "VS_VERSION_INFO";
    BinaryWriter fixedBytes;
    for (std::uint32_t v : fixed) {
        fixedBytes.Dword(v);
    }
    root.value = fixedBytes.Bytes();
    // The root's value is binary, so its length is in bytes: 13 * 4 = 52.
    root.valueLength = static_cast<std::uint16_t>(root.value.size());

    // BLOCK "key" BEGIN ... END nests; VALUE "key", "text" or VALUE "key", word, word...
    const auto body = [this](auto& self, std::vector<VersionNode>& children) -> void {
        // The lambda receives itself as self, because it cannot use its own name while its type is
        // still being deduced.
        ExpectBegin();
        while (!AtEnd()) {
            VersionNode node;
            if (TakeKeyword("BLOCK")) {
                node.key = ExpectString("a block name");
                // A block has no value, so valueLength stays 0, but its type word is still the one
                // for text.
                node.text = true;
                self(self, node.children);
            } else if (TakeKeyword("VALUE")) {
                node.key = ExpectString("a value name");
                Expect(RcToken::Kind::Punct, ",", "',' after the value name");
                BinaryWriter w;
                // The first token decides the form: one string makes a text value, anything else
                // must be a list of numbers.
                if (m_tok.kind == RcToken::Kind::String) {
                    const std::string text = Take().text;
                    w.WideString(text);
                    node.text = true;
                    // Counted in characters with the terminating zero: "1.0" gives 4, though it
                    // takes 8 bytes. Each byte of the string becomes one 16-bit unit, so the two
                    // counts agree.
                    node.valueLength = static_cast<std::uint16_t>(text.size() + 1);
                } else {
                    do {
                        w.Word(static_cast<std::uint16_t>(Bounded("version value", 0, 0xFFFF)));
                    } while (TakeIf(RcToken::Kind::Punct, ","));
                    // Counted in bytes here: two words give 4.
                    node.valueLength = static_cast<std::uint16_t>(w.Size());
                }
                node.value = w.Bytes();
            } else if (m_tok.kind == RcToken::Kind::End) {
                Fail("missing END");
            } else {
                Fail("unknown version block statement " + m_tok.text);
            }
            children.push_back(std::move(node));
        }
        ExpectEnd();
    };
    body(body, root.children);

    BinaryWriter w;
    WriteVersionNode(w, root);
    // Each length field is 16 bits wide, and no node is longer than the whole, so this one check
    // shows that none of the lengths was cut.
    if (w.Size() > 0xFFFF) {
        Fail("version information too long");
    }
    return w.Bytes();
}
