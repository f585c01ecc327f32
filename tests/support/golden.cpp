/*
 * Compares a picture with a stored PNG, or stores it as the new one when the environment asks for
 * that. MatchesGolden tests size before pixels, since DiffImage reads both pictures at the same
 * coordinates. Failed comparisons write the picture beside the golden for inspection, and a later
 * match or update removes those leftovers.
 */
#include "tests/support/golden.h"

#include "platform/backend/headless/png_writer.h"
#include "tests/support/pixels.h"
#include "tests/support/png_reader.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string GoldenPath(const std::string& name, const char* suffix) {
    return std::string(QUILLFEN_GOLDEN_DIR) + "/" + name + suffix;
}

// Only the exact value 1 counts; unset, empty or any other text means compare.
bool UpdateRequested() {
    const char* value = std::getenv("QUILLFEN_UPDATE_GOLDENS");
    return value && std::strcmp(value, "1") == 0;
}

// The golden faded towards white, with every pixel that differs in pure red.
Surface DiffImage(const Surface& golden, const Surface& actual) {
    // Takes the golden's size, so the actual picture must be at least as large.
    Surface diff(golden.Width(), golden.Height());
    for (int y = 0; y < golden.Height(); ++y) {
        for (int x = 0; x < golden.Width(); ++x) {
            const std::uint32_t p = golden.At(x, y);
            if (p != actual.At(x, y)) {
                diff.Set(x, y, Rgb(255, 0, 0));
                continue;
            }
            // Maps a channel from 0..255 to 191..254: 0 gives 191 and 255 gives 191 + 63. Green
            // and blue therefore never drop to 0, and a faded pixel cannot be mistaken for a red
            // one.
            const auto fade = [](std::uint32_t c) { return 191 + static_cast<int>(c & 0xFF) / 4; };
            diff.Set(x, y, Rgb(fade(p >> 16), fade(p >> 8), fade(p)));
        }
    }
    return diff;
}

} // namespace

::testing::AssertionResult MatchesGolden(const Surface& actual, const std::string& name) {
    const std::string path = GoldenPath(name, ".png");
    const std::string actualPath = GoldenPath(name, ".actual.png");
    const std::string diffPath = GoldenPath(name, ".diff.png");
    if (UpdateRequested()) {
        if (!WritePngFile(path, actual))
            return ::testing::AssertionFailure() << "cannot write the golden " << path;
        // Removing a file that does not exist is not an error, so no test for it is needed.
        std::filesystem::remove(actualPath);
        std::filesystem::remove(diffPath);
        return ::testing::AssertionSuccess() << "golden written: " << path;
    }
    Surface golden;
    if (!ReadPngFile(path, golden)) {
        WritePngFile(actualPath, actual);
        return ::testing::AssertionFailure()
               << "no golden " << path << "; the picture is in " << actualPath
               << " (look at it, then run with QUILLFEN_UPDATE_GOLDENS=1)";
    }
    if (golden.Width() != actual.Width() || golden.Height() != actual.Height()) {
        WritePngFile(actualPath, actual);
        return ::testing::AssertionFailure()
               << "golden " << path << " is " << golden.Width() << "x" << golden.Height()
               << ", the picture " << actual.Width() << "x" << actual.Height() << "; see "
               << actualPath;
    }
    const RECT bounds = DifferenceBounds(golden, actual);
    // A differing pixel makes right at least 1, so 0 can only mean equality.
    if (bounds.right == 0) {
        std::filesystem::remove(actualPath);
        std::filesystem::remove(diffPath);
        return ::testing::AssertionSuccess();
    }
    WritePngFile(actualPath, actual);
    WritePngFile(diffPath, DiffImage(golden, actual));
    return ::testing::AssertionFailure()
           << "picture differs from " << path << " within (" << bounds.left << ", " << bounds.top
           << ", " << bounds.right << ", " << bounds.bottom << "); see " << actualPath << " and "
           << diffPath;
}
