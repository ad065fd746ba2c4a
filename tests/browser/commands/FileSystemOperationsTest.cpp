// Copy, move, delete and rename on a real temporary tree; contents checked with cmp and
// sha256sum, names with blanks, quotes, "$(...)", newlines and bytes that are not UTF-8.
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "browser/commands/FileSystemOperations.h"

namespace {

using namespace browser::commands;
namespace fs = std::filesystem;

// Truncates a file that is already there, and the unnamed stream closes at the end of the
// statement, so the bytes are on disk before the caller goes on.
void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // content mismatch and not as an exception.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a tool with raw byte arguments (a file name need not be UTF-8), its standard input
// from `input` when given and its output into `output`; the exit status.
int RunTool(std::vector<std::string> argv, const fs::path& input = {}, const fs::path& output = {})
{
    // These actions run in the child alone, so redirecting descriptors 0 and 1 leaves the test
    // program's own input and output as they were.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty())
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers lead into the strings of argv, which is a copy owned by this call, so they stay
    // valid and writable until the child has started.
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    // If the spawn fails, status stays -1; its low seven bits are then 127 and not 0, so WIFEXITED
    // is false and the result is -1, as it is for a tool killed by a signal.
    int status = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The independent tools' verdicts.
bool CmpSame(const fs::path& a, const fs::path& b)
{
    // cmp exits with 0 for equal, 1 for different and 2 for trouble, so a missing file counts as
    // not the same.
    return RunTool({"cmp", "--", a.string(), b.string()}) == 0;
}

std::string Sha256(const fs::path& file)
{
    // The sum goes to a folder of its own, so no extra entry appears in the trees whose names the
    // tests compare.
    QTemporaryDir scratch;
    const fs::path out = fs::path(scratch.path().toStdString()) / "sum";
    // The file is passed as standard input because sha256sum, given a name with a newline or
    // backslash in it, puts a backslash before the sum, which would shift the digits.
    RunTool({"sha256sum"}, file, out);
    // A SHA-256 sum is 256 bits, hence 64 hex digits; the rest of the line is cut off. Empty
    // output gives an empty string.
    return Read(out).substr(0, 64);
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    // The iterator's order is unspecified, so the names are sorted before tests compare them as
    // lists.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Removes a test tree by its bytes: QTemporaryDir decodes names as UTF-8 and so cannot
// remove a file whose name is not, and a folder left read-only cannot be emptied by a
// user other than root; each folder gets its owner's bits back first.
void RemoveTree(const fs::path& root)
{
    std::error_code ignored;
    // symlink_status does not follow a link, so if root is itself a link, the permissions of the
    // folder it points to are left alone.
    if (fs::is_directory(fs::symlink_status(root, ignored))) {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        // The iterator yields a folder first and opens it on the next increment, so the bits added
        // in the body are in place in time to descend into it. Links to folders are passed over,
        // since changing their mode would reach outside the tree.
        for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
}

// A temporary folder removed by RemoveTree when it goes out of scope.
struct ScratchTree
{
    ScratchTree() = default;
    explicit ScratchTree(const QString& pattern)
        : dir(pattern)
    {
    }
    // This body runs before dir is destroyed, so by the time QTemporaryDir does its own removal
    // the tree has normally gone.
    ~ScratchTree() { RemoveTree(path()); }
    fs::path path() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

struct Tree : ::testing::Test
{
    ScratchTree scratch;
    // Members are initialised in the order they are declared, so root must stay below scratch, and
    // src and dst below root.
    fs::path root = scratch.path();
    fs::path src = root / "src";
    fs::path dst = root / "dst";
    void SetUp() override
    {
        fs::create_directories(src);
        fs::create_directories(dst);
    }
};

// Each awkward name upsets a different kind of handling: a shell would split at blanks and run the
// "$(...)", a list read by lines would break at the newline, decoding as UTF-8 would lose
// \xe9\xe8, and a leading dash can pass for an option.
const std::vector<std::string> kAwkwardNames = {
    "plain.jpg",
    "with blanks.jpg",
    "quote's \"double\".jpg",
    "$(touch pwned).jpg",
    "new\nline.jpg",
    std::string("latin1 \xe9\xe8.jpg"),
    "-starts-with-dash.jpg",
};

TEST_F(Tree, CopiesEveryAwkwardNameByteForByte)
{
    int n = 0;
    for (const std::string& name : kAwkwardNames) {
        const int k = n++;
        // Size and letter both depend on k, from 100000 times 'a' to 100006 times 'g', so content
        // that ended up under another name would be noticed.
        Write(src / name, std::string(100000 + k, char('a' + k)));
        ASSERT_TRUE(CopyFileReplacing(src / name, dst / name).ok) << name;
        EXPECT_TRUE(CmpSame(src / name, dst / name)) << name;
        EXPECT_EQ(Sha256(src / name), Sha256(dst / name)) << name;
    }
    EXPECT_EQ(Names(dst), Names(src)); // no temporary file left behind
    EXPECT_FALSE(fs::exists(root / "pwned"));
    EXPECT_FALSE(fs::exists(src / "pwned"));
}

TEST_F(Tree, CopyReplacesAnExistingTargetAndKeepsTheSourceMode)
{
    Write(src / "a.jpg", "new content");
    // Mode 0640 differs both from the 0644 a new file gets under the common umask 022 and from a
    // private 0600, so equal modes below mean the source's mode was carried over.
    fs::permissions(src / "a.jpg", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The old content has 26 bytes and the new 11, so writing over it without truncating would
    // leave 15 old bytes at the end.
    Write(dst / "a.jpg", "old content that is longer");
    ASSERT_TRUE(CopyFileReplacing(src / "a.jpg", dst / "a.jpg").ok);
    EXPECT_EQ(Read(dst / "a.jpg"), "new content");
    EXPECT_EQ(fs::status(dst / "a.jpg").permissions(), fs::status(src / "a.jpg").permissions());
}

TEST_F(Tree, CopyOrMoveOntoItselfIsSkippedAndHarmsNothing)
{
    Write(src / "a.jpg", "photo");
    const std::string before = Sha256(src / "a.jpg");
    const FileOutcome copied = CopyFileReplacing(src / "a.jpg", src / "a.jpg");
    EXPECT_TRUE(copied.ok && copied.skipped);
    // The two paths differ as text but name one file, so a plain comparison of the strings would
    // not recognise this case.
    const FileOutcome moved = MoveFile(src / "a.jpg", src / "." / "a.jpg");
    EXPECT_TRUE(moved.ok && moved.skipped);
    EXPECT_EQ(Sha256(src / "a.jpg"), before);
    EXPECT_EQ(Names(src), std::vector<std::string>{"a.jpg"});
}

TEST_F(Tree, FailedCopyLeavesTheExistingTargetWhole)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    Write(src / "a.jpg", "new");
    Write(dst / "a.jpg", "the user's old file");
    // Without the write bit no entry can be created, renamed or removed in dst, yet a.jpg itself
    // could still be opened for writing. The failure expected here thus also shows that the target
    // is not written in place.
    fs::permissions(dst, fs::perms::owner_read | fs::perms::owner_exec);
    const FileOutcome outcome = CopyFileReplacing(src / "a.jpg", dst / "a.jpg");
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(Read(dst / "a.jpg"), "the user's old file");
}

// A source that cannot be read (here: a folder) fails before the target is touched, and
// the temporary file is gone again.
// A new name is made whole or not at all: its mode is the source's, and a failed copy
// leaves no entry of any name behind.
TEST_F(Tree, NewNameGetsTheSourceModeAndAFailureLeavesNothing)
{
    Write(src / "a.jpg", std::string(300000, 'x'));
    fs::permissions(src / "a.jpg", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(CopyFileReplacing(src / "a.jpg", dst / "b.jpg").ok);
    EXPECT_TRUE(CmpSame(src / "a.jpg", dst / "b.jpg"));
    EXPECT_EQ(fs::status(dst / "b.jpg").permissions(), fs::status(src / "a.jpg").permissions());
    // On Linux a folder can be opened for reading and it is the read that fails, so this source
    // can get further into a copy than a missing one.
    fs::create_directories(src / "folder.jpg");
    EXPECT_FALSE(CopyFileReplacing(src / "folder.jpg", dst / "folder.jpg").ok);
    EXPECT_EQ(Names(dst), std::vector<std::string>{"b.jpg"});
}

TEST_F(Tree, UnreadableSourceLeavesTheTargetAndNoLeftovers)
{
    fs::create_directories(src / "folder.jpg");
    // Unlike the test before, the target name is already taken here, so the old file has to
    // survive as well as no other entry being left.
    Write(dst / "folder.jpg", "kept");
    EXPECT_FALSE(CopyFileReplacing(src / "folder.jpg", dst / "folder.jpg").ok);
    EXPECT_EQ(Read(dst / "folder.jpg"), "kept");
    EXPECT_EQ(Names(dst), std::vector<std::string>{"folder.jpg"});
}

TEST_F(Tree, VanishedSourceFailsWithAReason)
{
    // The list is built in full before the loop body runs, with the four calls made in the order
    // written; none of them may create gone.jpg for the next.
    for (const FileOutcome& outcome :
         {CopyFileReplacing(src / "gone.jpg", dst / "gone.jpg"), MoveFile(src / "gone.jpg", dst / "gone.jpg"),
          DeleteFile(src / "gone.jpg"), RenameFile(src / "gone.jpg", src / "other.jpg")}) {
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.error.isEmpty());
    }
    EXPECT_TRUE(Names(dst).empty());
}

TEST_F(Tree, MoveWithinOneFileSystemReplacesTheTarget)
{
    Write(src / "$(x) a.jpg", "moving");
    Write(dst / "$(x) a.jpg", "old");
    ASSERT_TRUE(MoveFile(src / "$(x) a.jpg", dst / "$(x) a.jpg").ok);
    EXPECT_FALSE(fs::exists(src / "$(x) a.jpg"));
    EXPECT_EQ(Read(dst / "$(x) a.jpg"), "moving");
}

// /dev/shm is a tmpfs: a move there from the test folder crosses file systems.
TEST_F(Tree, MoveAcrossFileSystemsCopiesThenDeletes)
{
    ScratchTree other(QStringLiteral("/dev/shm/lumora-move-XXXXXX"));
    // The empty braces zero the structure, so if both stat calls failed, the device numbers would
    // be equal and the test would be skipped.
    struct stat a
    {
    };
    struct stat b
    {
    };
    ASSERT_TRUE(other.dir.isValid());
    ::stat(root.c_str(), &a);
    ::stat(other.path().c_str(), &b);
    // A plain rename works within one device, so with equal numbers the copy and delete route
    // would not be exercised.
    if (a.st_dev == b.st_dev)
        GTEST_SKIP() << "the temporary folder is on tmpfs too";
    const std::string content(3 << 20, 'x');
    // The byte \xff occurs nowhere in valid UTF-8, so the name survives only if it is handled as
    // raw bytes.
    const std::string name = "new\nline \xff.jpg";
    Write(src / name, content);
    const fs::path target = other.path() / name;
    ASSERT_TRUE(MoveFile(src / name, target).ok);
    EXPECT_FALSE(fs::exists(src / name));
    EXPECT_EQ(Read(target), content);
}

TEST_F(Tree, RenameNeverReplacesAnExistingFile)
{
    Write(src / "a.jpg", "a");
    Write(src / "b.jpg", "b");
    // POSIX rename silently replaces an existing target, so the refusal has to come from
    // RenameFile. The source must also survive it, because the next rename starts from a.jpg
    // again.
    EXPECT_FALSE(RenameFile(src / "a.jpg", src / "b.jpg").ok);
    EXPECT_EQ(Read(src / "b.jpg"), "b");
    ASSERT_TRUE(RenameFile(src / "a.jpg", src / "c \"q\".jpg").ok);
    EXPECT_EQ(Read(src / "c \"q\".jpg"), "a");
}

TEST_F(Tree, RefusedNewNames)
{
    Write(src / "a.jpg", "a");
    Write(src / "b.jpg", "b");
    const QString folder = QString::fromStdString(src.string()) + QLatin1Char('/');
    const QString current = folder + QStringLiteral("a.jpg");
    struct Case
    {
        QString typed;
        bool refused;
    };
    // A name is refused if it is empty, is exactly "." or "..", holds a slash or NUL, or belongs
    // to another file. "..jpg" merely starts with dots and passes, and "a.jpg" passes although it
    // exists, because it is the current name.
    const Case cases[] = {
        {"", true},
        {".", true},
        {"..", true},
        {"../evil.jpg", true},
        {"sub/x.jpg", true},
        {"b.jpg", true},
        {QString(QChar(0)), true},
        {"a.jpg", false},
        {"c d.jpg", false},
        {"$(rm -rf).jpg", false},
        {"x\ny.jpg", false},
        {"..jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!RefuseNewName(folder, current, c.typed).isEmpty(), c.refused) << c.typed.toStdString();
}

TEST(SameContent, TellsEqualFromDifferentFiles)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    Write(root / "a", std::string(5 << 20, 'a'));
    Write(root / "b", std::string(5 << 20, 'a'));
    // This file matches a in its first 5242880 bytes and has one more, so a comparison that
    // stopped at the shorter file's end would call them equal. Both argument orders are tried
    // because either file may be the shorter one.
    Write(root / "c", std::string(5 << 20, 'a') + "z");
    Write(root / "e", "");
    Write(root / "f", "");
    EXPECT_TRUE(SameContent(root / "a", root / "b"));
    EXPECT_FALSE(SameContent(root / "a", root / "c"));
    EXPECT_FALSE(SameContent(root / "c", root / "a"));
    EXPECT_TRUE(SameContent(root / "e", root / "f"));
    EXPECT_FALSE(SameContent(root / "a", root / "missing"));
}

} // namespace
