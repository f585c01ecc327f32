// Writes the C++ source that embeds a compiled script as the program's module, the dependency
// file that tells the build which inputs it was made from, and the script of what Windows reads.
#pragma once

#include "tools/rc_compiler/rc_parser.h"

#include <string>

std::string ModuleSource(const CompiledScript& script, const std::string& scriptName);
std::string DependencyFile(const CompiledScript& script, const std::filesystem::path& scriptPath,
                           const std::string& output);
// The script's text without the statements of resources that only the program reads: what is
// left is what Windows itself reads from an .exe (the icon, the version information, the
// manifest), for windres. Its file names stay relative to the script's directory.
std::string SystemScript(const CompiledScript& script, const std::string& source);
