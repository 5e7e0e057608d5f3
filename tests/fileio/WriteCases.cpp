#include "tests/fileio/WriteCases.h"

#include "tests/support/Child.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <ostream>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

namespace quorvane::test {

namespace fs = std::filesystem;

namespace {

const std::string OldBytes = "; the frame written yesterday\r\n";
constexpr rlim_t Limit = 1024;
constexpr rlim_t NoLimit = RLIM_INFINITY;

void Must(int result, const std::string& what) {
    if (result != 0)
        throw std::runtime_error(what + ": " + std::strerror(errno));
}

void Own(const fs::path& path, const TIds& ids) {
    Must(::lchown(path.c_str(), ids.Uid, ids.Gid), "chown " + path.string());
}

// A file holding OldBytes, with `mode`, owned by `ids`.
fs::path OldFile(const fs::path& path, mode_t mode, const TIds& ids) {
    WriteBytes(path, OldBytes);
    Own(path, ids);
    Must(::chmod(path.c_str(), mode), "chmod " + path.string());
    return path;
}

fs::path ReadOnlyFolder(const fs::path& dir, const TIds& writer) {
    fs::create_directory(dir / "ro");
    Own(dir / "ro", writer);
    return dir / "ro";
}

// --- the targets ---------------------------------------------------------------------------

fs::path NewFile(const fs::path& dir, const TIds&, const TIds&) {
    return dir / "frame.asm";
}
fs::path OwnFile(const fs::path& dir, const TIds& writer, const TIds&) {
    return OldFile(dir / "frame.asm", 0640, writer);
}
fs::path HardLinked(const fs::path& dir, const TIds& writer, const TIds&) {
    OldFile(dir / "frame.asm", 0640, writer);
    fs::create_hard_link(dir / "frame.asm", dir / "second-name.asm");
    return dir / "frame.asm";
}
fs::path ReadOnlyFile(const fs::path& dir, const TIds& writer, const TIds&) {
    return OldFile(dir / "frame.asm", 0444, writer);
}
fs::path OtherUsersFile(const fs::path& dir, const TIds&, const TIds& other) {
    return OldFile(dir / "frame.asm", 0666, other);
}
fs::path WritableFileInReadOnlyFolder(const fs::path& dir, const TIds& writer, const TIds&) {
    const fs::path folder = ReadOnlyFolder(dir, writer);
    OldFile(folder / "frame.asm", 0644, writer);
    Must(::chmod(folder.c_str(), 0555), "chmod " + folder.string());
    return folder / "frame.asm";
}
fs::path NewFileInReadOnlyFolder(const fs::path& dir, const TIds& writer, const TIds&) {
    const fs::path folder = ReadOnlyFolder(dir, writer);
    Must(::chmod(folder.c_str(), 0555), "chmod " + folder.string());
    return folder / "frame.asm";
}
fs::path LinkToAFile(const fs::path& dir, const TIds& writer, const TIds&) {
    OldFile(dir / "target.asm", 0640, writer);
    fs::create_symlink("target.asm", dir / "frame.asm");
    return dir / "frame.asm";
}
fs::path DanglingLink(const fs::path& dir, const TIds&, const TIds&) {
    fs::create_symlink("target.asm", dir / "frame.asm");
    return dir / "frame.asm";
}
fs::path Folder(const fs::path& dir, const TIds& writer, const TIds&) {
    fs::create_directory(dir / "frame.asm");
    Own(dir / "frame.asm", writer);
    return dir / "frame.asm";
}
fs::path FifoWithoutReader(const fs::path& dir, const TIds& writer, const TIds&) {
    Must(::mkfifo((dir / "frame.asm").c_str(), 0600), "mkfifo");
    Own(dir / "frame.asm", writer);
    return dir / "frame.asm";
}
fs::path FullDevice(const fs::path&, const TIds&, const TIds&) {
    return "/dev/full";
}
fs::path InMissingFolder(const fs::path& dir, const TIds&, const TIds&) {
    return dir / "none" / "frame.asm";
}

TExpect Success(TOutcome outcome, std::string adds = "") {
    return {outcome, "", "", std::move(adds)};
}
TExpect Failure(TOutcome outcome, std::string action, std::string reason) {
    return {outcome, std::move(action), std::move(reason), ""};
}

// An overwrite in place that fails part-way writes the old bytes back.
const std::string PutBackNote = "; the file is as it was";

// --- what is there ---------------------------------------------------------------------------

TLook LookAt(const fs::path& path, const fs::path& root) {
    TLook look;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        look.LinkText = fs::read_symlink(path).string();
    look.Exists = ::stat(path.c_str(), &look.Status) == 0;
    if (look.Exists && S_ISREG(look.Status.st_mode))
        look.Content = ReadBytes(path);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        look.Names.push_back(entry.path().lexically_relative(root).string());
    std::sort(look.Names.begin(), look.Names.end());
    return look;
}

mode_t Umask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    throw std::runtime_error("no Umask line in /proc/self/status");
}

std::string Octal(mode_t mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

std::string Shown(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return "[" + text + "]";
}

} // namespace

const std::vector<TWriteCase>& WriteCases() {
    using enum TOutcome;
    const TExpect denied = Failure(Unchanged, "Cannot write", "Permission denied");
    static const std::vector<TWriteCase> cases = {
        {"NewFile", NewFile, false, NoLimit, Success(Created, "frame.asm"),
         Success(Created, "frame.asm")},
        {"ExistingFile", OwnFile, false, NoLimit, Success(Replaced), Success(Replaced)},
        {"HardLinkedFile", HardLinked, false, NoLimit, Success(InPlace), Success(InPlace)},
        {"ReadOnlyFile", ReadOnlyFile, false, NoLimit, Success(Replaced), denied},
        // Root gives the new file the other user's ids; a user cannot, and overwrites in place.
        {"OtherUsersFile", OtherUsersFile, true, NoLimit, Success(Replaced), Success(InPlace)},
        {"FileInReadOnlyFolder", WritableFileInReadOnlyFolder, false, NoLimit, Success(Replaced),
         Success(InPlace)},
        {"NewInReadOnlyFolder", NewFileInReadOnlyFolder, false, NoLimit,
         Success(Created, "ro/frame.asm"), Failure(Unchanged, "Cannot open", "Permission denied")},
        {"LinkToAFile", LinkToAFile, false, NoLimit, Success(Replaced), Success(Replaced)},
        {"DanglingLink", DanglingLink, false, NoLimit, Success(Created, "target.asm"),
         Success(Created, "target.asm")},
        {"Folder", Folder, false, NoLimit, Failure(Unchanged, "Cannot open", "Is a directory"),
         Failure(Unchanged, "Cannot open", "Is a directory")},
        {"FifoWithoutReader", FifoWithoutReader, false, NoLimit,
         Failure(Unchanged, "Cannot open", "No such device or address"),
         Failure(Unchanged, "Cannot open", "No such device or address")},
        {"FullDevice", FullDevice, false, NoLimit,
         Failure(Unchanged, "Cannot write", "No space left on device"),
         Failure(Unchanged, "Cannot write", "No space left on device")},
        // A disk that fills up part-way: the replace fails before the rename, the overwrite in
        // place after the old bytes are gone.
        {"FileSizeLimit", OwnFile, false, Limit,
         Failure(Unchanged, "Cannot write", "File too large"),
         Failure(Unchanged, "Cannot write", "File too large")},
        {"SizeLimitHardLinked", HardLinked, false, Limit,
         Failure(Unchanged, "Cannot write", "File too large" + PutBackNote),
         Failure(Unchanged, "Cannot write", "File too large" + PutBackNote)},
        {"MissingFolder", InMissingFolder, false, NoLimit,
         Failure(Unchanged, "Cannot open", "No such file or directory"),
         Failure(Unchanged, "Cannot open", "No such file or directory")},
    };
    return cases;
}

const std::string& NewBytes() {
    static const std::string bytes = [] {
        std::string text;
        for (int line = 1; text.size() <= 3 * Limit; ++line)
            text += "; line " + std::to_string(line) + " of the new frame\r\n";
        return text;
    }();
    return bytes;
}

std::vector<TWriteRun> WriteRuns() {
    std::vector<TWriteRun> runs;
    for (const TWriteCase& row : WriteCases()) {
        runs.push_back({&row, true});
        runs.push_back({&row, false});
    }
    return runs;
}

std::string NameOf(const TWriteRun& run) {
    return run.Row->Name + (run.AsRoot ? "AsRoot" : "AsUser");
}

void PrintTo(const TWriteRun& run, std::ostream* out) {
    *out << NameOf(run);
}

TWriteScene::TWriteScene(const TWriteRun& run)
    : row_(*run.Row), expect_(run.AsRoot ? run.Row->AsRoot : run.Row->AsUser) {
    const TWriteCase& row = row_;
    const bool asRoot = run.AsRoot;
    const bool root = ::geteuid() == 0;
    if (asRoot && !root) {
        skip_ = "only a test run as root writes as root";
        return;
    }
    if (row.NeedsOtherUser && !root) {
        skip_ = "only a test run as root can give a file to another user";
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    if (root && (nobody == nullptr || nogroup == nullptr))
        throw std::runtime_error("no user nobody or group nogroup on this system");
    const TIds rootIds{0, 0};
    const TIds nobodyIds = root ? TIds{nobody->pw_uid, nogroup->gr_gid} : TIds{};
    asNobody_ = root && !asRoot;
    writer_ = asRoot ? rootIds : root ? nobodyIds : TIds{::geteuid(), ::getegid()};
    const TIds other = asRoot ? nobodyIds : rootIds;

    scratch_ = std::make_unique<TScratchDir>();
    const fs::path dir = scratch_->Path() / "out";
    fs::create_directory(dir);
    Own(dir, writer_);
    path_ = row.Arrange(dir, writer_, other);
    before_ = LookAt(path_, scratch_->Path());
}

TWriteScene::~TWriteScene() = default;

std::vector<std::string> TWriteScene::Problems(const std::string& message,
                                               const std::string& bytes) const {
    std::vector<std::string> problems;
    auto expect = [&problems](bool holds, const std::string& fault) {
        if (!holds)
            problems.push_back(fault);
    };
    const TExpect& want = expect_;
    const TLook after = LookAt(path_, scratch_->Path());
    const std::string wanted =
        want.Action.empty() ? "" : want.Action + " \"" + path_.string() + "\": " + want.Reason;
    expect(message == wanted, "the message is \"" + message + "\", not \"" + wanted + "\"");
    expect(after.LinkText == before_.LinkText,
           "the link \"" + before_.LinkText + "\" is now \"" + after.LinkText + "\"");

    std::vector<std::string> names = before_.Names;
    if (!want.Adds.empty()) {
        names.push_back("out/" + want.Adds);
        std::sort(names.begin(), names.end());
    }
    expect(after.Names == names,
           "the folder holds " + Shown(after.Names) + ", not " + Shown(names));

    if (want.Outcome == TOutcome::Created) {
        expect(!before_.Exists && after.Exists, "no new file");
        expect(after.Content == bytes, "the new file does not hold the new bytes");
        expect(after.Status.st_uid == writer_.Uid, "the new file is not the writer's");
        const mode_t usual = 0666 & ~Umask();
        expect((after.Status.st_mode & 07777) == usual,
               "the new file's mode is " + Octal(after.Status.st_mode) + ", not " + Octal(usual));
        return problems;
    }
    expect(after.Exists == before_.Exists, "the target came or went");
    const bool sameFile = after.Status.st_ino == before_.Status.st_ino &&
                          after.Status.st_dev == before_.Status.st_dev;
    if (want.Outcome == TOutcome::Replaced)
        expect(!sameFile, "the old file was not replaced");
    else
        expect(sameFile, "the old file is gone: it was replaced");
    expect((after.Status.st_mode & 07777) == (before_.Status.st_mode & 07777),
           "the mode is " + Octal(after.Status.st_mode) + ", not " + Octal(before_.Status.st_mode));
    expect(after.Status.st_uid == before_.Status.st_uid, "the owner changed");
    expect(after.Status.st_gid == before_.Status.st_gid, "the group changed");
    expect(after.Status.st_nlink == before_.Status.st_nlink, "the number of links changed");
    switch (want.Outcome) {
    case TOutcome::Replaced:
    case TOutcome::InPlace:
        expect(after.Content == bytes, "the file does not hold the new bytes");
        break;
    case TOutcome::Unchanged:
        expect(after.Content == before_.Content, "the file's bytes changed");
        break;
    case TOutcome::Created:
        break;
    }
    return problems;
}

} // namespace quorvane::test
