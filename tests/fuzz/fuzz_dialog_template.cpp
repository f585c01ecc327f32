// Any bytes given as a dialog template are parsed or refused, never read past their end.
#include "platform/resource/dialog_template.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DialogTemplate t;
    if (ParseDialogTemplate(data, size, t)) {
        // Each character of the two strings came from a UTF-16 unit inside the template.
        FUZZ_CHECK(t.caption.find('\0') == std::string::npos);
        FUZZ_CHECK(t.typeface.find('\0') == std::string::npos);
        FUZZ_CHECK(t.caption.size() + t.typeface.size() <= size / 2);
        FUZZ_CHECK(t.cx >= 0 && t.cy >= 0);
    }
    return 0;
}
