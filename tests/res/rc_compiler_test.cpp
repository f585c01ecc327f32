/*
 * Tests the resource script compiler by feeding it short scripts as strings and checking the
 * compiled resources, the error texts, the dependency file and the script passed on to windres.
 * The fixture makes a directory per test with a small data file in it; Compile parses a script as
 * if it lay there, and ErrorOf turns a refusal into a message free of the directory. Dialogs are
 * read back with the platform's own template parser, so those tests cover writer and reader
 * together. The last test needs no script and checks lookups when the program has no resource
 * module.
 */
#include "platform/resource/dialog_template.h"
#include "platform/resource/resources.h"
#include "tools/rc_compiler/rc_error.h"
#include "tools/rc_compiler/rc_parser.h"
#include "tools/rc_compiler/source_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A directory holding the script and a data file it may name.
class RcCompiler : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name keeps the directories of different tests apart, and so does the seed
        // between runs that use different seeds.
        m_dir = fs::temp_directory_path() /
                ("rc_compiler_test_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "a.bin", std::ios::binary) << "abc";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // test.rc is never written to disk: the text comes from the string, and the path serves for
    // messages and for finding the files a script names.
    CompiledScript Compile(const std::string& source) {
        return RcParser(m_dir / "test.rc", source).Parse();
    }
    // The error message without the directory part of the file name.
    std::string ErrorOf(const std::string& source) {
        // Only RcError is turned into text; another exception type leaves the function and fails
        // the test. The text "no error" matches none of the expected messages, so a script that is
        // wrongly accepted fails too.
        try {
            Compile(source);
        } catch (const RcError& e) {
            const std::string message = e.what();
            const std::size_t at = message.find("test.rc:");
            return at == std::string::npos ? message : message.substr(at);
        }
        return "no error";
    }

    fs::path m_dir;
};

TEST_F(RcCompiler, RefusesWithFileAndLine) {
    struct {
        const char* script;
        const char* error; // the start of the message
    } const cases[] = {
        {"\n\nSTRINGTABLE\n", "test.rc:3: unknown statement STRINGTABLE"},
        {"1 BITMAP \"missing.bmp\"\n", "test.rc:1: cannot read"},
        {"1 ICON \"a.bin\"\n", "test.rc:1: "},
        {"1 24 \"a.bin\"\n\n1 24 \"a.bin\"\n", "test.rc:3: resource 1 of this type is already"},
        {"0 24 \"a.bin\"\n", "test.rc:1: resource id out of range"},
        {"#if 0\n", "test.rc:1: unsupported preprocessor line"},
        {"\n#include \"missing.h\"\n", "test.rc:2: cannot read"},
        {"#define IDB_A\n", "test.rc:1: expected #define NAME number"},
        {"#define IDB_A 1 + 2\n", "test.rc:1: expected #define NAME number"},
        {"#define IDB_A 1\n#define IDB_A 2\n", "test.rc:2: IDB_A is already defined otherwise"},
        {"#define WS_CHILD 1\n", "test.rc:1: WS_CHILD is a system symbol"},
        {"#define IDB_A 1\nIDB_B 24 \"a.bin\"\n", "test.rc:2: unknown statement IDB_B"},
        {"1 DIALOGEX 0, 0, 1, 1\nSTYLE WS_BOGUS\nBEGIN\nEND\n",
         "test.rc:2: unknown symbol WS_BOGUS"},
        {"1 DIALOGEX 0, 0, 1, 1\nSTYLE DS_SETFONT\nBEGIN\nEND\n",
         "test.rc:3: DS_SETFONT needs a FONT"},
        {"1 DIALOGEX 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, \"STATIC\", 0, 0, 0, 1, 1\nEND\n",
         "test.rc:3: dialog controls are not supported"},
        {"1 DIALOGEX 0, 0, 1, 1\nMENU 5\nBEGIN\nEND\n", "test.rc:2: unknown dialog statement MENU"},
        {"1 DIALOGEX 0, 0, 1\n", "test.rc:2: expected ',' between position and size"},
        {"1 DIALOGEX 0, 0, 1, 1\nCAPTION \"\xD0\x9A\"\n", "test.rc:2: the script must be ASCII"},
        {"1 DIALOGEX 0, 0, 1, 1\nCAPTION \"open\n", "test.rc:2: unterminated string"},
        {"1 DIALOGEX 0, 0, 1, 1\nCAPTION \"\\xC\"\n",
         "test.rc:2: \\x takes exactly two hexadecimal digits"},
        {"1 DIALOGEX 0, 0, 1, 1\nCAPTION \"\\xCAB\"\n",
         "test.rc:2: \\x takes exactly two hexadecimal digits"},
        {"1 VERSIONINFO\nBEGIN\n  BLOCK \"x\"\n  BEGIN\n", "test.rc:5: missing END"},
        {"1 VERSIONINFO\nBEGIN\n  VALUE \"x\", 70000\nEND\n",
         "test.rc:3: version value out of range"},
        {"/* open\n\n", "test.rc:1: unterminated comment"},
        {"1 24 \"a.bin\" @\n", "test.rc:1: unexpected character '@'"},
    };
    for (const auto& c : cases) {
        // rfind with position 0 can match only at the start, so this is a prefix test. It lets a
        // case leave out the rest of a message, such as the path of a file that cannot be read.
        EXPECT_EQ(ErrorOf(c.script).rfind(c.error, 0), 0u)
            << c.script << "\ngave: " << ErrorOf(c.script);
    }
}

TEST_F(RcCompiler, FileResourcesKeepTheirBytesTypeAndLanguage) {
    // The language holds for the resources after it until the next LANGUAGE line: the first gets
    // primary 0x19 with sublanguage 1 shifted left by 10, which is 0x0419, and the second gets 0.
    // Both have id 7, which is no clash because their types differ.
    const CompiledScript s = Compile("LANGUAGE LANG_RUSSIAN, SUBLANG_DEFAULT\n"
                                     "7 image \"a.bin\"\n"
                                     "LANGUAGE 0, 0\n"
                                     "7 0x18 \"a.bin\" // a comment\n");
    ASSERT_EQ(s.resources.size(), 2u);
    // A type given by name is stored in upper case with typeId 0; one given by number, here 0x18,
    // has typeId 24.
    EXPECT_EQ(s.resources[0].typeName, "IMAGE");
    EXPECT_EQ(s.resources[0].typeId, 0);
    EXPECT_EQ(s.resources[0].language, 0x0419);
    EXPECT_EQ(s.resources[0].bytes, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(s.resources[1].typeId, 24);
    EXPECT_EQ(s.resources[1].language, 0);
    // The script names the same file twice and the list has two entries.
    ASSERT_EQ(s.inputs.size(), 2u);
    EXPECT_EQ(s.inputs[0], m_dir / "a.bin");
}

// The ids the script and the code share, from a local header of #define lines.
TEST_F(RcCompiler, IdsComeFromALocalHeader) {
    // IDB_A is defined twice with the same value, which is allowed; the table of refusals above
    // has the case where the values differ.
    std::ofstream(m_dir / "ids.h") << "// ids\n#pragma once\n\n#define IDB_A 7\n"
                                   << "#define IDT_BLOB 0x18 /* a type */\n#define IDB_A 7\n";
    const CompiledScript s =
        Compile("#include \"ids.h\"\nIDB_A IDT_BLOB \"a.bin\"\nIDB_A image \"a.bin\"\n");
    ASSERT_EQ(s.resources.size(), 2u);
    EXPECT_EQ(s.resources[0].nameId, 7);
    EXPECT_EQ(s.resources[0].typeId, 24);
    EXPECT_EQ(s.resources[1].nameId, 7);
    EXPECT_EQ(s.resources[1].typeName, "IMAGE");
    // The header is an input, so that the build compiles the script again when it changes.
    EXPECT_EQ(s.inputs.front(), m_dir / "ids.h");

    std::ofstream(m_dir / "bad.h") << "#define IDB_A 7\nint x;\n";
    try {
        Compile("#include \"bad.h\"\n");
        ADD_FAILURE() << "a header with C++ in it was taken";
    } catch (const RcError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("bad.h:2: a header of ids holds only #define lines"),
                  std::string::npos)
            << message;
    }
}

// With no STYLE the dialog gets popup, border and system menu. An explicit STYLE replaces these,
// but CAPTION still adds WS_CAPTION and FONT adds DS_SETFONT, even when FONT comes before STYLE.
// The second case also uses braces in place of BEGIN and END.
TEST_F(RcCompiler, DialogDefaultsAndImpliedStyles) {
    struct {
        const char* script;
        DWORD style;
    } const cases[] = {
        {"1 DIALOGEX 1, 2, 3, 4\nBEGIN\nEND\n", WS_POPUP | 0x00800000u /* border */ | WS_SYSMENU},
        {"1 DIALOGEX 1, 2, 3, 4\nSTYLE WS_CHILD\nCAPTION \"c\"\n{\n}\n", WS_CHILD | WS_CAPTION},
        {"1 DIALOGEX 1, 2, 3, 4\nFONT 8, \"f\"\nSTYLE WS_CHILD\nBEGIN\nEND\n",
         WS_CHILD | DS_SETFONT},
    };
    for (const auto& c : cases) {
        const CompiledScript s = Compile(c.script);
        ASSERT_EQ(s.resources.size(), 1u) << c.script;
        const std::vector<std::uint8_t>& bytes = s.resources[0].bytes;
        DialogTemplate t;
        ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t)) << c.script;
        EXPECT_EQ(t.style, c.style) << c.script;
        EXPECT_EQ(t.x, 1);
        EXPECT_EQ(t.cy, 4);
    }
}

// The script stays ASCII; its texts name the bytes of code page 1251 that are not.
TEST_F(RcCompiler, HexEscapesAreCodePage1251Bytes) {
    // The doubled backslashes hand the escapes to the script compiler as text, whereas the
    // expected caption below holds the bytes themselves. The lower-case a9 checks that hexadecimal
    // digits of either case are taken.
    const CompiledScript s =
        Compile("1 DIALOGEX 0, 0, 1, 1\nCAPTION \"\\xCA\\xE2 \\x97 \\xa9\"\nBEGIN\nEND\n");
    ASSERT_EQ(s.resources.size(), 1u);
    const std::vector<std::uint8_t>& bytes = s.resources[0].bytes;
    DialogTemplate t;
    ASSERT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size(), t));
    EXPECT_EQ(t.caption, "\xCA\xE2 \x97 \xA9");
    // In UTF-16 where Windows reads it: Кв, an em dash and the copyright sign.
    const std::vector<std::uint8_t> wide = {0x1A, 0x04, 0x32, 0x04, ' ', 0, 0x14,
                                            0x20, ' ',  0,    0xA9, 0,   0, 0};
    // Each character is a little-endian pair: byte 0xCA is U+041A and becomes 1A 04, and 0x97 is
    // U+2014 and becomes 14 20. The closing pair of zeros is the terminator. The search finds the
    // text wherever the header before it ends.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), wide.begin(), wide.end()), bytes.end());
}

TEST_F(RcCompiler, DependencyFileEscapesSpaces) {
    // The inputs are filled in by hand, so no file has to exist. The script comes first in the
    // rule, then the input on a continuation line, its space escaped so that make does not read
    // two names.
    CompiledScript s;
    s.inputs.push_back("/art dir/a.bmp");
    EXPECT_EQ(DependencyFile(s, "/x/game.rc", "/out/res.cpp"),
              "/out/res.cpp: /x/game.rc \\\n  /art\\ dir/a.bmp\n");
}

// windres gets the script without what only the program reads, the rest line for line.
TEST_F(RcCompiler, SystemScriptKeepsOnlyWhatWindowsReads) {
    // The length is passed because the literal begins with zero bytes; without it the string would
    // be empty. The third byte is the low byte of the type field, 1 for an icon and 2 for a
    // cursor.
    std::ofstream(m_dir / "i.ico", std::ios::binary) << std::string("\0\0\1\0", 4);
    std::ofstream(m_dir / "c.cur", std::ios::binary) << std::string("\0\0\2\0", 4);
    std::ofstream(m_dir / "b.bmp", std::ios::binary) << "BM";
    struct Piece {
        const char* text;
        bool kept;
    } const pieces[] = {
        {"// a comment\n#include <winres.h>\n", true},
        {"129 BITMAP \"b.bmp\"\n", false},
        {"LANGUAGE LANG_RUSSIAN, SUBLANG_DEFAULT\n", true},
        {"128 ICON \"i.ico\"\n", true},
        {"102 DIALOGEX 0, 0, 10, 10\nCAPTION \"c\"\nBEGIN\nEND\n", false},
        {"1 VERSIONINFO\nFILEVERSION 1, 0, 0, 1\nBEGIN\n    BLOCK \"StringFileInfo\"\n"
         "    BEGIN\n    END\nEND\n",
         true},
        {"165 IMAGE \"a.bin\"\n", false},
        {"1 RT_MANIFEST \"a.bin\"\n", true},
        {"140 CURSOR \"c.cur\"\n", false},
        {"2 24 \"a.bin\"\n", true}, // a manifest by number
    };
    // The pieces form one script, and the expected text is the kept pieces joined in the same
    // order. Kept and dropped pieces alternate in places, so a cut that takes a line too many or
    // too few shows up.
    std::string source, want;
    for (const Piece& p : pieces) {
        source += p.text;
        if (p.kept)
            want += p.text;
    }
    EXPECT_EQ(SystemScript(Compile(source), source), want);
}

TEST(NoResourceModule, LookupFindsNothing) {
    // This program has no module, so the handle is null, and a lookup with it must give null
    // rather than fail.
    EXPECT_EQ(AfxGetInstanceHandle(), nullptr);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(1), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(1), "IMAGE"), nullptr);
}

} // namespace
