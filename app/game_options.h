// What the program was started with: today's game, or the battle at a level, or a request
// that ends it before any window opens (the help, the version, a bad option). It reads only
// the arguments, so that it is tested without a display.
#pragma once

#include "opponent/opponent.h"

#include <string>

class CGameOptions {
  public:
    enum class Request { Play, Help, Version, Error };

    // argv[1..argc-1]; argv[0], the program's path, is not read. The first argument that
    // asks for help or the version, or that is wrong, decides.
    CGameOptions(int argc, const char* const* argv);

    Request GetRequest() const { return m_request; }
    bool IsBattle() const { return m_bBattle; }
    OpponentLevel GetLevel() const { return m_level; }

    // What a request other than Play prints, and where (stdout for help and version, stderr
    // for an error), and the status the program ends with.
    std::string Message(const std::string& program) const;
    bool MessageIsError() const { return m_request == Request::Error; }
    int ExitStatus() const { return m_request == Request::Error ? 2 : 0; }

  private:
    Request m_request = Request::Play;
    bool m_bBattle = false;
    OpponentLevel m_level = OpponentLevel::Normal;
    std::string m_error; // what was wrong, naming the argument
};
