/*
 * Turns the command line into one request, then words what that request prints. The constructor
 * reads arguments from left to right until one asks for help or the version or is wrong; battle
 * settings gather on the way, a later one replacing an earlier. Message relies on the error text
 * stored then.
 */
#include "app/game_options.h"

#include <string_view>

namespace {

constexpr std::string_view BATTLE = "--battle";

struct LevelName {
    std::string_view name;
    OpponentLevel level;
};
constexpr LevelName LEVELS[] = {
    {"easy", OpponentLevel::Easy},
    {"normal", OpponentLevel::Normal},
    {"hard", OpponentLevel::Hard},
};

} // namespace

CGameOptions::CGameOptions(int argc, const char* const* argv) {
    // Leaving Play ends the loop: "--help --bogus" shows the help, "--bogus --help" reports the
    // error.
    for (int i = 1; i < argc && m_request == Request::Play; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            m_request = Request::Help;
        } else if (arg == "--version") {
            m_request = Request::Version;
        } else if (arg == BATTLE) {
            m_bBattle = true;
            m_level = OpponentLevel::Normal;
        } else if (arg.starts_with(BATTLE) && arg[BATTLE.size()] == '=') {
            const std::string_view name = arg.substr(BATTLE.size() + 1);
            m_bBattle = true;
            // Error is assumed first and taken back on an exact match: "--battle=hard" returns to
            // Play at Hard, while "--battle=" and "--battle=Hard" stay errors. The text left in
            // m_error after a match does no harm, since Message reads it only for Error.
            m_request = Request::Error;
            m_error = "unknown level '" + std::string(name) + "' in '" + std::string(arg) + "'";
            for (const LevelName& level : LEVELS) {
                if (level.name == name) {
                    m_level = level.level;
                    m_request = Request::Play;
                }
            }
        } else {
            m_request = Request::Error;
            m_error = (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") +
                      std::string(arg) + "'";
        }
    }
}

std::string CGameOptions::Message(const std::string& program) const {
    switch (m_request) {
    case Request::Help:
        return "Usage: " + program +
               " [OPTION]\n"
               "A naval battle game in one small window.\n"
               "  --battle             a battle in which the computer fires back, at the normal "
               "level\n"
               "  --battle=LEVEL       the battle at LEVEL: easy, normal or hard\n"
               "  --help               show this help and exit\n"
               "  --version            show the version and exit\n";
    case Request::Version:
        return program + " " QUILLFEN_VERSION "\n";
    case Request::Error:
        return program + ": " + m_error + " (see " + program + " --help)\n";
    default:
        return "";
    }
}
