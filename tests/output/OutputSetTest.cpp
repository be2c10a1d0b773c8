// A run's outputs appear whole and together or not at all: a failure anywhere leaves every
// target as it was and no temporary file, a file keeps its mode, owner and link, a pipe or
// device is written through, "-" is standard output, and a page set is replaced as one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <thread>

#include "platform/output/OutputError.h"
#include "platform/output/OutputSet.h"

namespace {

using pout::OutputError;
using pout::OutputSet;

// Names taken as pages: page- followed by exactly three digits and .png. Other files in a page
// folder, such as notas.txt below, are not part of the set.
const QRegularExpression kPages(QStringLiteral("^page-\\d{3}\\.png$"));

class OutputSetTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    static void writeText(const QString& file, const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(text);
    }
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    static struct stat statOf(const QString& file) {
        // lstat rather than stat, so a symbolic link reports itself; this is how the test sees
        // that link.pdf is still a link after the write.
        struct stat st {};
        ::lstat(QFile::encodeName(file).constData(), &st);
        return st;
    }
    // Every entry under the test's folder with its content, hidden ones included: a temporary
    // left behind or a target changed shows here.
    QStringList snapshot() const {
        QStringList all;
        // A std::function is used because a lambda cannot call itself by name. Entries come sorted
        // by name, so two snapshots are equal only when the same entries hold the same content.
        std::function<void(const QString&)> walk = [&](const QString& folder) {
            const QDir d(folder);
            for (const QFileInfo& e : d.entryInfoList(
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDir::Name)) {
                const QString name = QDir(dir.path()).relativeFilePath(e.filePath());
                // A link to a folder is listed as an entry and not walked into.
                if (e.isDir() && !e.isSymLink()) {
                    all << name + u'/';
                    walk(e.filePath());
                } else {
                    // Anything that is not a regular file, such as a fifo or a device, shows as *
                    // and is never read; reading a fifo with no writer would block.
                    all << name + u'=' +
                               (e.isFile() ? QString::fromLatin1(readAll(e.filePath())) : "*");
                }
            }
        };
        walk(dir.path());
        return all;
    }
    // A character device node like the system's /dev/full (every write fails: no space), made
    // in the test's own folder. Needs root.
    QString fullDevice() {
        const QString node = path(QStringLiteral("full"));
        // A failed mknod, as happens without root, gives an empty path, and the failure test then
        // skips that case.
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            return {};
        return node;
    }
    static void put(OutputSet& outputs, const QString& target, const QByteArray& content) {
        QIODevice& device = outputs.file(target);
        device.write(content);
    }
    static void putPages(OutputSet& outputs, const QString& folder, int count) {
        // The set hands back a folder to fill; the pages written there are what commit puts in
        // place of the matching pages of folder.
        const QDir staged(outputs.pageFolder(folder, kPages));
        for (int i = 1; i <= count; ++i) {
            // The number is padded to three digits with zeros, so page 2 becomes page-002.png and
            // matches kPages.
            QFile page(staged.filePath(QStringLiteral("page-%1.png").arg(i, 3, 10, QChar(u'0'))));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write("new " + QByteArray::number(i));
        }
    }

    QTemporaryDir dir;
};

TEST_F(OutputSetTest, AFileIsReplacedWholeKeepingItsModeOwnerAndLink) {
    const QString file = path("r.pdf");
    writeText(file, "earlier");
    ::chmod(QFile::encodeName(file).constData(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only root may give the file to another owner; without root, just the mode and the link
        // are checked.
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 4321, 4321), 0);
    }
    ASSERT_TRUE(QFile::link(file, path("link.pdf")));

    // Writes once to the file and once through the link; both must land in r.pdf, and the link
    // must stay a link.
    for (const QString& target : {file, path("link.pdf")}) {
        OutputSet outputs;
        put(outputs, target, "new " + target.toUtf8());
        outputs.commit();
        EXPECT_EQ(readAll(file), "new " + target.toUtf8());
        EXPECT_EQ(statOf(file).st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(statOf(file).st_uid, 4321u);
        }
    }
    EXPECT_TRUE(S_ISLNK(statOf(path("link.pdf")).st_mode));
    // Exactly two entries, both holding the last content written through the link, so no temporary
    // file stays beside the targets.
    EXPECT_EQ(snapshot(),
              (QStringList{"link.pdf=new " + path("link.pdf"), "r.pdf=new " + path("link.pdf")}));

    // A new file gets the mode any new file of the process gets.
    const mode_t mask = ::umask(027);
    {
        OutputSet outputs;
        put(outputs, path("novo.pdf"), "x");
        outputs.commit();
    }
    ::umask(mask);
    EXPECT_EQ(statOf(path("novo.pdf")).st_mode & 07777, 0640u);
}

TEST_F(OutputSetTest, APipeIsWrittenThroughAndADashIsStandardOutput) {
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // Opening a fifo for writing blocks until a reader opens it, so the reader starts in its own
    // thread before the set writes.
    std::thread reader([&] { received = readAll(fifo); });
    {
        OutputSet outputs;
        put(outputs, fifo, "through the pipe");
        outputs.commit();
    }
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    // The fifo is still a fifo afterwards: it was written into, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));

    // Standard output, caught in a file for the test; a path-based writer gets a name too.
    const QString caught = path("stdout");
    // Flushes stdio's buffer before redirecting, so earlier output does not end up in the caught
    // file.
    std::fflush(stdout);
    // Keeps the real standard output, so it can be restored once the block ends.
    const int saved = ::dup(STDOUT_FILENO);
    {
        QFile f(caught);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ::dup2(f.handle(), STDOUT_FILENO);
        OutputSet outputs;
        put(outputs, QStringLiteral("-"), "first ");
        // filePath gives a name that a writer opening files by path can use for -. The expected
        // result, first second, shows its content following what went through the device.
        QFile named(outputs.filePath(QStringLiteral("-")));
        ASSERT_TRUE(named.open(QIODevice::WriteOnly));
        named.write("second");
        named.close();
        outputs.commit();
    }
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(readAll(caught), "first second");
    // Standard output leaves nothing in the folder but the file that caught it.
    EXPECT_EQ(snapshot(), (QStringList{"pipe=*", "stdout=first second"}));
}

TEST_F(OutputSetTest, APageSetIsReplacedAsOne) {
    const QString pages = path("paginas");
    ASSERT_TRUE(QDir().mkpath(pages));
    // notas.txt does not match kPages, so it survives. page-003.png matches but is not among the
    // two new pages, so it disappears with the old set.
    for (const char* name : {"page-001.png", "page-002.png", "page-003.png", "notas.txt"})
        writeText(QDir(pages).filePath(QString::fromUtf8(name)), "earlier");
    {
        OutputSet outputs;
        putPages(outputs, pages, 2);
        outputs.commit();
    }
    EXPECT_EQ(snapshot(),
              (QStringList{"paginas/", "paginas/notas.txt=earlier", "paginas/page-001.png=new 1",
                           "paginas/page-002.png=new 2"}));

    // A new folder of pages appears whole, with the folders above it.
    {
        OutputSet outputs;
        // Neither novas nor novas/paginas exists beforehand.
        putPages(outputs, path("novas/paginas"), 1);
        outputs.commit();
    }
    EXPECT_TRUE(snapshot().contains("novas/paginas/page-001.png=new 1"));
}

// Each failure point, with a run of several outputs: nothing changes anywhere.
TEST_F(OutputSetTest, AFailureAnywhereLeavesEveryTargetAsItWas) {
    const QString pdf = path("r.pdf");
    const QString pages = path("paginas");
    writeText(pdf, "earlier");
    ASSERT_TRUE(QDir().mkpath(pages));
    for (const char* name : {"page-001.png", "page-003.png", "page-004.png"})
        writeText(QDir(pages).filePath(QString::fromUtf8(name)), "earlier");
    writeText(path("arquivo"), "x");
    // A folder at a target path that cannot take a file.
    ASSERT_TRUE(QDir().mkpath(path("pasta.pdf")));
    // Empty without root; that case is then skipped in the loop.
    const QString full = fullDevice();
    // Every case is compared with this one snapshot, so each case must leave the folder exactly as
    // it found it.
    const QStringList before = snapshot();

    const struct {
        const char* name;
        QString failing;  // the target that fails, besides r.pdf and the page set
        QString reason;
        bool pageInTheWay = false;
    } cases[] = {
        {"a folder at the target", path("pasta.pdf"), "pasta.pdf é uma pasta"},
        {"a missing folder", path("nao-existe/r.xlsx"),
         "a pasta " + path("nao-existe") + " não existe"},
        {"a file where a folder should be", path("arquivo/r.xlsx"), "arquivo não é uma pasta"},
        {"a folder in place of a page", QString(), "page-002.png é uma pasta", true},
        {"a full device", full, "disco cheio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the device case has both an empty path and no page in the way.
        if (c.failing.isEmpty() && !c.pageInTheWay) continue;  // no device without root
        if (c.pageInTheWay) {
            // A folder takes the place where the new page 2 must go.
            ASSERT_TRUE(QDir().mkpath(QDir(pages).filePath("page-002.png")));
        }
        try {
            OutputSet outputs;
            put(outputs, pdf, "new");
            putPages(outputs, pages, 2);
            // The failing target comes last, after r.pdf and the pages have been staged, so those
            // earlier outputs must not reach their targets either.
            if (!c.failing.isEmpty()) put(outputs, c.failing, "new");
            outputs.commit();
            ADD_FAILURE() << "the run succeeded";
        } catch (const OutputError& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
        if (c.pageInTheWay) {
            // The folder placed in the way is the one expected difference; removing it must bring
            // the snapshot back to before.
            EXPECT_TRUE(snapshot().contains("paginas/page-002.png/"));
            QDir(QDir(pages).filePath("page-002.png")).removeRecursively();
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(OutputSetTest, AnInterruptedRunLeavesNoTemporaryFile) {
    writeText(path("r.pdf"), "earlier");
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QStringList before = snapshot();
    for (int signal : {SIGINT, SIGTERM}) {
        // EXPECT_EXIT runs the block in a child process that raises the signal while outputs of
        // several kinds are pending. The parent then checks that the folder is unchanged, with no
        // r.xlsx, no paginas and no temporary file.
        EXPECT_EXIT(
            {
                OutputSet outputs;
                put(outputs, path("r.pdf"), "new");
                putPages(outputs, path("paginas"), 2);
                put(outputs, fifo, "new");
                QFile workbook(outputs.filePath(path("r.xlsx")));
                if (workbook.open(QIODevice::WriteOnly)) workbook.write("new");
                ::raise(signal);
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
