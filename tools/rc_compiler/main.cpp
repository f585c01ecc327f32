// quillfen_rc_compiler <script.rc> <output.cpp> [<depfile> [<system.rc>]]
// Compiles a resource script into a C++ source that embeds every resource it lists; writes the
// script of what Windows itself reads from an .exe when asked.
#include "tools/rc_compiler/rc_error.h"
#include "tools/rc_compiler/rc_parser.h"
#include "tools/rc_compiler/source_writer.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Closing before the test flushes what is still buffered, so a write that fails only then, as on a
// full disk, is reported too.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    // The optional paths go by position, so the system script can be asked for only together with
    // a depfile.
    if (argc < 3 || argc > 5) {
        std::cerr << "usage: quillfen_rc_compiler <script.rc> <output.cpp> [<depfile> "
                     "[<system.rc>]]\n";
        return 2;
    }
    const std::filesystem::path scriptPath = argv[1];
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << scriptPath.string() << ": cannot read the script\n";
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    try {
        // The whole script is parsed before the first output is opened, so a fault found by the
        // parser leaves existing outputs as they were.
        RcParser parser(scriptPath, source.str());
        const CompiledScript script = parser.Parse();
        if (!WriteFile(argv[2], ModuleSource(script, scriptPath.filename().string()))) {
            std::cerr << argv[2] << ": cannot write\n";
            return 1;
        }
        // The depfile comes after the source: if writing the source fails, the run ends with 1 and
        // the depfile is not touched.
        if (argc >= 4 && !WriteFile(argv[3], DependencyFile(script, scriptPath, argv[2]))) {
            std::cerr << argv[3] << ": cannot write\n";
            return 1;
        }
        if (argc == 5 && !WriteFile(argv[4], SystemScript(script, source.str()))) {
            std::cerr << argv[4] << ": cannot write\n";
            return 1;
        }
    } catch (const RcError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
