/*
 * Checks how CGameOptions turns a command line into a request, battle settings, a message and an
 * exit status. Rows of one table feed a single parameterized test that compares messages in full.
 * The help text has its own test, which looks for its first line and for pieces of the rest.
 */
#include "app/game_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Request = CGameOptions::Request;

struct OptionsCase {
    std::vector<const char*> args; // after the program's path
    Request request;
    // This and level are compared for Play alone; in the other rows their values have no effect on
    // the result.
    bool battle;
    OpponentLevel level;
    std::string message; // "" for Play; else what is printed, with the program named "q"
};

// GoogleTest finds this overload through the parameter's type and uses it to show a row by its
// arguments instead of its bytes. The row without arguments prints as nothing.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    for (const char* arg : c.args)
        *os << "'" << arg << "' ";
}

class Options : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(Options, AreReadInOrderUntilOneEndsTheProgram) {
    std::vector<const char*> argv{"/usr/games/quillfen"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    // Unlike main's argv, the vector does not end in a null pointer, so the constructor has just
    // the count to tell it where to stop.
    const CGameOptions options(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.GetRequest(), GetParam().request);
    if (GetParam().request == Request::Play) {
        EXPECT_EQ(options.IsBattle(), GetParam().battle);
        EXPECT_EQ(options.GetLevel(), GetParam().level);
    }
    // The name given here differs from the path in argv[0], so a message starting with "q" proves
    // that the name comes from the parameter.
    EXPECT_EQ(options.Message("q"), GetParam().message);
    EXPECT_EQ(options.MessageIsError(), GetParam().request == Request::Error);
    EXPECT_EQ(options.ExitStatus(), GetParam().request == Request::Error ? 2 : 0);
}

constexpr auto EASY = OpponentLevel::Easy;
constexpr auto NORMAL = OpponentLevel::Normal;
constexpr auto HARD = OpponentLevel::Hard;

// Later options override earlier ones: a plain --battle after --battle=easy brings the level back
// to Normal. Reading ends at the first argument that settles the outcome, so --version hides the
// --bogus behind it, while -h fails before --help is reached. Level names are case-sensitive, and
// an empty level is an error, not the default.
INSTANTIATE_TEST_SUITE_P(
    Table, Options,
    ::testing::Values(OptionsCase{{}, Request::Play, false, NORMAL, ""},
                      OptionsCase{{"--battle"}, Request::Play, true, NORMAL, ""},
                      OptionsCase{{"--battle=easy"}, Request::Play, true, EASY, ""},
                      OptionsCase{{"--battle=normal"}, Request::Play, true, NORMAL, ""},
                      OptionsCase{{"--battle=hard"}, Request::Play, true, HARD, ""},
                      OptionsCase{{"--battle=easy", "--battle"}, Request::Play, true, NORMAL, ""},
                      OptionsCase{
                          {"--version", "--bogus"}, Request::Version, false, NORMAL, "q 1.0.0.1\n"},
                      OptionsCase{{"--battle=Hard"},
                                  Request::Error,
                                  true,
                                  NORMAL,
                                  "q: unknown level 'Hard' in '--battle=Hard' (see q --help)\n"},
                      OptionsCase{{"--battle="},
                                  Request::Error,
                                  true,
                                  NORMAL,
                                  "q: unknown level '' in '--battle=' (see q --help)\n"},
                      OptionsCase{{"--battles"},
                                  Request::Error,
                                  false,
                                  NORMAL,
                                  "q: unknown option '--battles' (see q --help)\n"},
                      OptionsCase{{"-h", "--help"},
                                  Request::Error,
                                  false,
                                  NORMAL,
                                  "q: unknown option '-h' (see q --help)\n"},
                      OptionsCase{{"hard"},
                                  Request::Error,
                                  false,
                                  NORMAL,
                                  "q: unexpected argument 'hard' (see q --help)\n"}));

TEST(OptionsHelp, NamesEveryOptionOnALineOfItsOwn) {
    // The bad option comes after --help and must not turn the request into an error.
    const char* argv[] = {"quillfen", "--help", "--bogus"};
    const CGameOptions options(3, argv);
    ASSERT_EQ(options.GetRequest(), Request::Help);
    const std::string help = options.Message("quillfen");
    // A search backwards from position 0 can match nowhere but at the start, so this tests for a
    // prefix.
    EXPECT_EQ(help.rfind("Usage: quillfen [OPTION]\n", 0), 0u) << help;
    // The newline ties each option to the start of a line, and the space after --battle keeps the
    // --battle=LEVEL line from matching in its place.
    for (const char* line :
         {"\n  --battle ", "\n  --battle=LEVEL ", "\n  --help ", "\n  --version "})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    EXPECT_NE(help.find("easy, normal or hard"), std::string::npos);
}

} // namespace
