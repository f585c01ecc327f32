// Writes the C++ source that embeds a compiled script as the program's module, and the
// dependency file that tells the build which inputs it was made from.
#pragma once

#include "tools/rc_compiler/rc_parser.h"

#include <string>

std::string ModuleSource(const CompiledScript& script, const std::string& scriptName);
std::string DependencyFile(const CompiledScript& script, const std::filesystem::path& scriptPath,
                           const std::string& output);
