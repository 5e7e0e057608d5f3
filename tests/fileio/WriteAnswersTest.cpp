// The file writer against every answer that write(2) may give short of an error: a write that
// takes nothing, one that takes part of the bytes, one that is interrupted. The answers come
// from a fake write (tests/fileio/FakeWrite.h) that this program alone is linked with; the
// files are real, in a scratch folder, so that what stays on disk is checked too.
#include "fileio/FileError.h"
#include "fileio/FileWriter.h"

#include "tests/fileio/FakeWrite.h"
#include "tests/support/Child.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quorvane::test {

namespace {

namespace fs = std::filesystem;

const std::string Frame = "; The frame\r\n.CSEG\r\n.ORG $0000\r\n\trjmp Main ; Reset vector\r\n";

// The message of the write's FileError; empty when it raised none.
std::string MessageOfWrite(const fs::path& path, const std::string& bytes) {
    try {
        WriteFile(path.string(), bytes);
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

std::string NoSpace(const fs::path& path) {
    return "Cannot write \"" + path.string() + "\": No space left on device";
}

ino_t InodeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

constexpr TWriteAnswer TakeNothing{TWriteAnswer::TakeNothing};

// Without an end to it, a write that takes nothing would be asked for ever (the fake ends that
// after TFakeWrite::MaxCalls calls with "Input/output error"). The new file goes again.
TEST(WriteAnswers, AWriteThatTakesNothingEndsANewFileWithNoSpaceLeft) {
    TScratchDir dir;
    const fs::path path = dir / "frame.asm";
    TFakeWrite fake(dir.Path(), {TakeNothing});

    EXPECT_EQ(MessageOfWrite(path, Frame), NoSpace(path));
    EXPECT_EQ(fake.Calls(), 1) << "asked again after a write that took nothing";
    EXPECT_EQ(TScratchDir::Names(dir.Path()), std::vector<std::string>{});
}

// The replace stops at its temporary file: the old file stays, and nothing is left beside it.
TEST(WriteAnswers, AWriteThatTakesNothingLeavesAReplacedFileAsItWas) {
    TScratchDir dir;
    const fs::path path = dir / "frame.asm";
    WriteBytes(path, "old\r\n");
    const ino_t before = InodeOf(path);
    TFakeWrite fake(dir.Path(), {TakeNothing});

    EXPECT_EQ(MessageOfWrite(path, Frame), NoSpace(path));
    EXPECT_EQ(fake.Calls(), 1) << "asked again after a write that took nothing";
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(InodeOf(path), before);
    EXPECT_EQ(TScratchDir::Names(dir.Path()), std::vector<std::string>{"frame.asm"});
}

// A file with a second link is overwritten in place: a write that stops part-way is followed by
// the old bytes, written back, and the message says so; where that write fails too, the message
// says that the file is incomplete.
TEST(WriteAnswers, AnOverwriteStoppedPartWayWritesTheOldBytesBack) {
    const std::string old = "the old frame, longer than the part that the new one gets to\r\n";
    struct TRow {
        const char* Name;
        std::vector<TWriteAnswer> Answers;
        std::string Note;
        std::string Left;
    };
    const std::vector<TRow> rows = {
        {"put back",
         {{TWriteAnswer::Take, 13}, TakeNothing, {TWriteAnswer::Take, 1000}},
         "; the file is as it was",
         old},
        // The new bytes go over the old ones, the file cut after them.
        {"not put back",
         {{TWriteAnswer::Take, 13}, TakeNothing},
         "",
         Frame.substr(0, 13) + old.substr(13)},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TScratchDir dir;
        const fs::path path = dir / "frame.asm";
        WriteBytes(path, old);
        ASSERT_EQ(::link(path.c_str(), (dir / "second-link.asm").c_str()), 0);
        TFakeWrite fake(dir.Path(), row.Answers);

        const std::string note = row.Note.empty()
                                     ? "; not as it was: \"" + path.string() +
                                           "\" (it was overwritten in place and is incomplete)"
                                     : row.Note;
        EXPECT_EQ(MessageOfWrite(path, Frame), NoSpace(path) + note);
        EXPECT_EQ(ReadBytes(path), row.Left);
        EXPECT_EQ(ReadBytes(dir / "second-link.asm"), row.Left);
    }
}

// A run of two files whose second fails as it is put in place: the first, already in place,
// goes back to its old file (the same inode), and the second gets its old bytes again. The
// first is replaced, the second (a file with a second name) overwritten in place, in a folder
// of its own whose writes the fake answers.
TEST(WriteAnswers, ARunWhoseLastFileFailsPutsTheEarlierOnesBack) {
    TScratchDir dir;
    fs::create_directory(dir / "first");
    fs::create_directory(dir / "second");
    const fs::path first = dir / "first/companion.inc", second = dir / "second/main.S";
    WriteBytes(first, "; old companion\n");
    WriteBytes(second, "; old frame\n");
    ASSERT_EQ(::link(second.c_str(), (dir / "second/again.S").c_str()), 0);
    const ino_t firstInode = InodeOf(first);
    TFakeWrite fake(dir / "second", {TakeNothing, {TWriteAnswer::Take, 1000}});

    std::string message;
    try {
        WriteFiles({{first.string(), "; new companion\n"}, {second.string(), Frame}});
    } catch (const FileError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, NoSpace(second) + "; every file is as it was");
    EXPECT_EQ(ReadBytes(first), "; old companion\n");
    EXPECT_EQ(InodeOf(first), firstInode);
    EXPECT_EQ(ReadBytes(second), "; old frame\n");
    EXPECT_EQ(TScratchDir::Names(dir / "first"), std::vector<std::string>{"companion.inc"});
}

// A FIFO is written directly; a reader that takes nothing ends the write as a full disk does.
TEST(WriteAnswers, AWriteThatTakesNothingEndsTheWriteOfAFifo) {
    TScratchDir dir;
    const fs::path fifo = dir / "frame.asm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    TFakeWrite fake(dir.Path(), {TakeNothing});

    EXPECT_EQ(MessageOfWrite(fifo, Frame), NoSpace(fifo));
    EXPECT_EQ(fake.Calls(), 1) << "asked again after a write that took nothing";
    ::close(reader);
}

// A write that takes part of the bytes is followed by one for the rest, until all are out.
TEST(WriteAnswers, WritesThatTakePartOfTheBytesGoOnUntilAllAreOut) {
    TScratchDir dir;
    const fs::path path = dir / "frame.asm";
    const std::size_t part = 7;
    TFakeWrite fake(dir.Path(), {{TWriteAnswer::Take, part}});

    EXPECT_EQ(MessageOfWrite(path, Frame), "");
    EXPECT_EQ(ReadBytes(path), Frame);
    EXPECT_EQ(fake.Calls(), int((Frame.size() + part - 1) / part));
}

// An interrupted write has written nothing and is asked again.
TEST(WriteAnswers, AnInterruptedWriteIsAskedAgain) {
    TScratchDir dir;
    const fs::path path = dir / "frame.asm";
    WriteBytes(path, "old\r\n");
    TFakeWrite fake(dir.Path(), {{TWriteAnswer::Interrupt}, {TWriteAnswer::Take, Frame.size()}});

    EXPECT_EQ(MessageOfWrite(path, Frame), "");
    EXPECT_EQ(ReadBytes(path), Frame);
    EXPECT_EQ(fake.Calls(), 2);
    EXPECT_EQ(TScratchDir::Names(dir.Path()), std::vector<std::string>{"frame.asm"});
}

} // namespace

} // namespace quorvane::test
