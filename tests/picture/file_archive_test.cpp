/*
 * Checks the reading side of the file classes: an archive over a memory file, a stream over an
 * archive, and files on disk. The tests fill a file with a known byte pattern, read it in awkward
 * sizes and compare both the bytes and the counts returned. Reads that ask for more than is left
 * must give what remains, and then nothing.
 */
#include "platform/io/carchive.h"
#include "platform/io/cfile.h"
#include "platform/io/cmem_file.h"
#include "platform/ole/carchive_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The i / 251 term keeps the pattern from repeating every 256 bytes. Without it, bytes 4096 apart
// would be equal, and a buffer served twice or skipped would go unnoticed.
std::vector<BYTE> Counting(std::size_t n) {
    std::vector<BYTE> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
    return bytes;
}

// A memory file that remembers what the archive asked of it.
class RecordingFile : public CMemFile {
  public:
    using CMemFile::CMemFile;
    // Notes the size before reading, so a request that finds no more bytes is recorded too.
    UINT Read(void* lpBuf, UINT nCount) override {
        requests.push_back(nCount);
        return CMemFile::Read(lpBuf, nCount);
    }
    std::vector<UINT> requests;
};

// The process id keeps test runs at the same time from sharing a file.
std::filesystem::path TempPath(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("quillfen_picture_") + std::to_string(::getpid()) + "_" + name);
}

} // namespace

TEST(CArchive, ReadsThroughItsBufferAcrossBufferBoundaries) {
    std::vector<BYTE> data = Counting(10000);
    RecordingFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    std::vector<BYTE> got;
    // The third piece straddles the first buffer's end: 4095 bytes are taken and two more wanted.
    // The sizes add up to 12097, so the last piece gets only the 903 bytes left.
    for (UINT piece : {1u, 4094u, 2u, 5000u, 3000u}) {
        std::vector<BYTE> part(piece);
        const UINT n = ar.Read(part.data(), piece);
        got.insert(got.end(), part.begin(), part.begin() + n);
    }
    EXPECT_EQ(got, data);
    BYTE more = 0;
    EXPECT_EQ(ar.Read(&more, 1), 0u);
    // Whole buffers from the file, never the caller's odd sizes.
    EXPECT_EQ(file.requests, (std::vector<UINT>{4096, 4096, 4096, 4096, 4096}));
}

// The 100-byte buffer sets the request size: the file answers 100, 100 and 50 bytes, and the
// fourth request finds the end.
TEST(CArchive, UsesTheCallersBufferWhenGiven) {
    std::vector<BYTE> data = Counting(250);
    RecordingFile file(data.data(), static_cast<UINT>(data.size()));
    BYTE buffer[100];
    CArchive ar(&file, CArchive::load, sizeof buffer, buffer);
    std::vector<BYTE> got(300);
    EXPECT_EQ(ar.Read(got.data(), 300), 250u);
    got.resize(250);
    EXPECT_EQ(got, data);
    EXPECT_EQ(file.requests, (std::vector<UINT>{100, 100, 100, 100}));
}

TEST(CMemFile, ReadsTheCallersBytesInPlace) {
    std::vector<BYTE> data = Counting(10);
    CMemFile file(data.data(), 10);
    data[3] = 0xAB; // seen through the file: nothing was copied
    BYTE got[16] = {};
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.Read(got, 4), 4u);
    EXPECT_EQ(got[3], 0xAB);
    // Four of the ten bytes are gone, so six are left for a request of sixteen.
    EXPECT_EQ(file.Read(got, 16), 6u);
    EXPECT_EQ(file.Read(got, 16), 0u);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CArchiveStream, TellsAShortReadAtTheEnd) {
    std::vector<BYTE> data = Counting(10);
    CMemFile file(data.data(), 10);
    CArchive ar(&file, CArchive::load);
    CArchiveStream stream(&ar);
    BYTE got[8];
    // Starts at a value no read here returns, so a count left unwritten would show.
    ULONG n = 99;
    EXPECT_EQ(stream.Read(got, 8, &n), S_OK);
    EXPECT_EQ(n, 8u);
    EXPECT_EQ(stream.Read(got, 8, &n), S_FALSE);
    EXPECT_EQ(n, 2u);
    // The count pointer may be null, and a read at the very end is still S_FALSE, not an error.
    EXPECT_EQ(stream.Read(got, 8, nullptr), S_FALSE);
}

TEST(CFile, ReadsARegularFile) {
    const std::filesystem::path path = TempPath("regular");
    const std::vector<BYTE> data = Counting(5000);
    // The temporary stream closes at the end of this statement, so all 5000 bytes are on disk
    // before Open.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(5000));
    CFile file;
    ASSERT_TRUE(file.Open(path.string().c_str(), CFile::modeRead | CFile::shareDenyWrite));
    EXPECT_EQ(file.GetLength(), 5000u);
    std::vector<BYTE> got(6000);
    EXPECT_EQ(file.Read(got.data(), 6000), 5000u);
    got.resize(5000);
    EXPECT_EQ(got, data);
    file.Close();
    std::filesystem::remove(path);
}

TEST(CFile, RefusesWhatItCannotReadSafely) {
    const std::string regular = TempPath("for_writing").string();
    // The file must exist, so that the writing modes are refused for the mode and not for a
    // missing file.
    std::ofstream(regular) << "x";
    struct Case {
        const char* what;
        const char* path;
        UINT flags;
    };
    // The cases keep bare pointers into regular and fifo, so both strings must outlive the loop.
    std::vector<Case> cases = {
        {"a missing file", "/nonexistent/quillfen/picture.jpg", CFile::modeRead},
        {"a directory", "/", CFile::modeRead},
        {"a writing mode", regular.c_str(), 0x0001},
        {"a read-write mode", regular.c_str(), 0x0002},
        {"no name", nullptr, CFile::modeRead},
    };
#ifndef _WIN32
    const std::string fifo = TempPath("fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back(
        {"a pipe without a writer, which must not block", fifo.c_str(), CFile::modeRead});
#endif
    for (const Case& c : cases) {
        CFile file;
        EXPECT_FALSE(file.Open(c.path, c.flags)) << c.what;
    }
#ifndef _WIN32
    std::filesystem::remove(fifo);
#endif
    std::filesystem::remove(regular);
}
