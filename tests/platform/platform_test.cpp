// The platform layer: code page 932, record-file fields, atomic writes, the program folder,
// the single-instance lock and the number forms.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/binary_file.h"
#include "platform/clock.h"
#include "platform/cp932.h"
#include "platform/number_format.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"
#include "records/record_folders.h"

using namespace platform;

// Creates an empty file below `dir` and returns its path.
QString NewFile(const QTemporaryDir& dir, const QString& name) {
    // The file is opened only to create it and is closed when `f` goes out of scope; a failed open
    // only warns, so the caller still gets the path and its own assertions fail instead.
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly)) qWarning("cannot create %s", qPrintable(f.fileName()));
    return f.fileName();
}

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows that the
// slot of the same name reads with QFETCH or QTEST.
class PlatformTest : public QObject {
    Q_OBJECT

 private slots:
    // Each row pairs a text with its expected bytes, and the test converts in both directions, so
    // the encoder and the decoder must agree on every row.
    void cp932RoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wave dash") << QStringLiteral("～") << QByteArray("\x81\x60");
        QTest::newRow("full-width minus") << QStringLiteral("－") << QByteArray("\x81\x7C");
        QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x87\x40");
        QTest::newRow("article") << QStringLiteral("第１条")
                                 << QByteArray("\x91\xE6\x82\x50\x8F\xF0");
        QTest::newRow("half-width kana") << QStringLiteral("ﾁｬ") << QByteArray("\xC1\xAC");
        QTest::newRow("font name")
            << QStringLiteral("ＭＳ ゴシック")
            << QByteArray("\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");
        // ASCII passes through unchanged, including the quote marks and the # signs.
        QTest::newRow("ascii") << QStringLiteral("#TRUE#,\"a\"") << QByteArray("#TRUE#,\"a\"");
    }
    void cp932RoundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Encoding and decoding are compared separately, so a row fails if either direction
        // differs.
        QCOMPARE(Cp932::Encode(text), bytes);
        QCOMPARE(Cp932::Decode(bytes), text);
    }

    void cp932BadInput() {
        // An unmappable character and an invalid byte never stop the conversion.
        QCOMPARE(Cp932::Encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
        // An incomplete character at the end of the input decodes to U+FFFD instead of being
        // dropped.
        QCOMPARE(Cp932::Decode(QByteArray("a\x81")), QStringLiteral("a\uFFFD"));
    }

    void readerZeroFillsPastEnd() {
        // The explicit length makes the size exactly three bytes.
        BinaryReader r(QByteArray("\x01\x02\x03", 3));
        // Reads are little-endian, so the bytes 01 02 give 0x0201.
        QCOMPARE(r.ReadInt16(), std::int16_t(0x0201));
        QCOMPARE(r.ReadInt32(), std::int32_t(0x03));  // one byte, then zeros
        // Once past the end, every read still succeeds: a float reads as 0.0f, and ReadBytes
        // returns the requested count filled with zeros.
        QCOMPARE(r.ReadFloat32(), 0.0f);
        QCOMPARE(r.ReadBytes(2), QByteArray(2, '\0'));
    }

    void writerLittleEndianRoundTrip() {
        BinaryWriter w;
        w.WriteInt16(-2);
        w.WriteInt32(0x12345678);
        w.WriteFloat32(9999.0f);
        w.WriteFloat64(45000.5);
        // The size is 2 + 4 + 4 + 8 = 18 bytes, so nothing is written besides the values.
        QCOMPARE(w.Bytes().size(), 18);
        // -2 as an int16 is FE FF and 0x12345678 is 78 56 34 12, both with the lowest byte first.
        QCOMPARE(w.Bytes().left(6), QByteArray("\xFE\xFF\x78\x56\x34\x12", 6));
        // Reading back in the order written must give the same values, so the writer and the
        // reader share one layout.
        BinaryReader r(w.Bytes());
        QCOMPARE(r.ReadInt16(), std::int16_t(-2));
        QCOMPARE(r.ReadInt32(), 0x12345678);
        QCOMPARE(r.ReadFloat32(), 9999.0f);
        QCOMPARE(r.ReadFloat64(), 45000.5);
    }

    // A missing file reads as zeros and stays missing: reading never creates a file.
    void readingMissingFileCreatesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TimeR.log"));
        // A missing path gives an empty reader rather than an error.
        BinaryReader r = BinaryReader::FromFile(path);
        QCOMPARE(r.Size(), 0);
        QCOMPARE(r.ReadInt32(), 0);
        QVERIFY(!QFile::exists(path));
    }

    void writeFromStartKeepsLongerTailAndClearsReadOnly() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.log"));
        // ReplaceFile creates the six-byte file that the write below partly overwrites.
        QVERIFY(ReplaceFile(path, QByteArray("abcdef")).ok);
        // With only owner read permission left, the write must still succeed, which means
        // WriteFromStart clears the read-only state.
        QFile::setPermissions(path, QFile::ReadOwner);
        // Only as many bytes as are given are overwritten and the file is not truncated, so "XY"
        // over "abcdef" gives "XYcdef".
        WriteResult res = WriteFromStart(path, QByteArray("XY"));
        QVERIFY2(res.ok, qPrintable(res.error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("XYcdef"));
    }

    void filePathInFolder() {
        QTemporaryDir dir;
        // Backslash separators and a leading backslash become a relative path with slashes under
        // the folder, so "\\Rome\\Last" lands at <folder>/Rome/Last.
        QCOMPARE(FilePathIn(dir.path(), QStringLiteral("\\Rome\\Last")), dir.path() + "/Rome/Last");
        QCOMPARE(FilePathIn(dir.path(), QStringLiteral("ComHK.hkz")), dir.path() + "/ComHK.hkz");
    }

    void recordFoldersCreatedInOrder() {
        QTemporaryDir dir;
        QVERIFY(records::CreateRecordFolders(dir.path()));
        // RecordFolderNames lists twelve names in creation order, from Rome to the nested
        // Engl/Past.
        QCOMPARE(records::RecordFolderNames().size(), 12);
        QCOMPARE(records::RecordFolderNames().first(), QStringLiteral("Rome"));
        QCOMPARE(records::RecordFolderNames().last(), QStringLiteral("Engl/Past"));
        for (const QString& name : records::RecordFolderNames()) {
            QVERIFY2(QDir(dir.filePath(name)).exists(), qPrintable(name));
        }
        QVERIFY(records::CreateRecordFolders(dir.path()));  // existing folders are fine
    }

    // Folders that cannot be created: a program folder that is a file (root cannot write below
    // a file either). The first failing folder is named with the system's reason.
    void recordFoldersThatCannotBeCreated() {
        QTemporaryDir dir;
        // Used as the program folder, a plain file makes every folder below it impossible to
        // create.
        const QString file = NewFile(dir, QStringLiteral("plain"));
        QString problem;
        QVERIFY(!records::CreateRecordFolders(file, &problem));
        // The problem reads "<path>: <reason>" for Rome, the first folder in the list.
        QCOMPARE(problem, file + QStringLiteral("/Rome: Not a directory"));
    }

    // Where the data files go: an installed program always per-user, a portable copy in its
    // folder when it can be written, otherwise per-user; nothing when neither can be written.
    void chooseDataFolder_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<bool>("perUserWritable");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("passedOver");
        QTest::addColumn<QString>("problem");
        const QString denied = QStringLiteral("Permission denied");
        // The row values are: installed, program folder writable, per-user folder writable, the
        // chosen path, the reason the program folder was passed over, and the problem when neither
        // folder is usable.
        QTest::newRow("portable") << false << true << true << "/opt/hk"
                                  << ""
                                  << "";
        // The program folder's reason is kept in PassedOverReason even though a folder was still
        // found.
        QTest::newRow("portable, folder read-only")
            << false << false << true << "/home/u/.local/share/hk"
            << "/opt/hk: " + denied << "";
        QTest::newRow("installed") << true << true << true << "/home/u/.local/share/hk"
                                   << ""
                                   << "";
        // An installed program never probes its own folder, so PassedOverReason stays empty and
        // only the per-user failure is reported.
        QTest::newRow("installed, per-user folder read-only")
            << true << true << false << ""
            << ""
            << "/home/u/.local/share/hk: " + denied;
        // When neither folder is writable, both reasons are reported and Path is empty.
        QTest::newRow("nothing writable")
            << false << false << false << ""
            << "/opt/hk: " + denied << "/home/u/.local/share/hk: " + denied;
    }
    void chooseDataFolder() {
        QFETCH(bool, installed);
        QFETCH(bool, programWritable);
        QFETCH(bool, perUserWritable);
        const QString program = QStringLiteral("/opt/hk");
        const QString perUser = QStringLiteral("/home/u/.local/share/hk");
        QStringList probed;
        const DataFolderChoice choice =
            ChooseDataFolder(program, perUser, installed, [&](const QString& folder) {
                probed << folder;
                const bool ok = folder == program ? programWritable : perUserWritable;
                return ok ? QString() : QStringLiteral("Permission denied");
            });
        QTEST(choice.Path, "path");
        QTEST(choice.PassedOverReason, "passedOver");
        QTEST(choice.Problem, "problem");
        // PerUser must be true exactly when the per-user path was chosen, so it is false when Path
        // is empty.
        QCOMPARE(choice.PerUser, choice.Path == perUser);
        QCOMPARE(probed.contains(program),
                 !installed);  // an installed program's folder is left alone
    }

    void probeWritableFolder() {
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("a/b"));
        // An empty result means writable; the probe also creates the missing folders a and b.
        QCOMPARE(ProbeWritableFolder(fresh), QString());
        QVERIFY(QDir(fresh).exists());
        // The listing includes hidden entries, so a leftover probe file with a dot name would
        // still be caught.
        QVERIFY(QDir(fresh)
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());  // the probe file is gone
        const QString file = NewFile(dir, QStringLiteral("plain"));
        // Below a plain file, the probe returns the system's reason text.
        QCOMPARE(ProbeWritableFolder(file + QStringLiteral("/sub")),
                 QStringLiteral("Not a directory"));
    }

    void installedProgramIsRecognised() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("usr/bin")));
        const QString bin = dir.filePath(QStringLiteral("usr/bin"));
        // With only usr/bin present, the folder is not recognised as installed.
        QVERIFY(!IsInstalledProgram(bin));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("usr/share/applications")));
        NewFile(dir, QStringLiteral("usr/share/applications/hoshikaze-kenpo.desktop"));
        // Once the desktop file exists under usr/share/applications, the same bin folder counts as
        // installed.
        QVERIFY(IsInstalledProgram(bin));
        // The share folder itself is not recognised, although the desktop file is below it.
        QVERIFY(!IsInstalledProgram(dir.filePath(QStringLiteral("usr/share"))));
    }

    // A document comes from the program folder when it is there, else from the installed share
    // folder beside the executable's.
    void documentPath() {
        QTemporaryDir dir;
        QTemporaryDir prefix;  // an installation: <prefix>/bin and <prefix>/share/hoshikaze-kenpo
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/hoshikaze-kenpo")));
        const DocumentFolders folders{dir.path(), prefix.filePath(QStringLiteral("bin"))};
        const QString name = QStringLiteral("ReadMe.txt");
        // When the document is in neither place, the program folder's path is still returned, so
        // callers always get a path.
        QCOMPARE(DocumentPath(folders, name), dir.filePath(name));  // nowhere: the program folder's
        const QString installed = prefix.filePath(QStringLiteral("share/hoshikaze-kenpo/") + name);
        QVERIFY(QFile(installed).open(QIODevice::WriteOnly));
        // The copy under share/hoshikaze-kenpo, beside the bin folder given, is found once it
        // exists.
        QCOMPARE(DocumentPath(folders, name), installed);
        NewFile(dir, name);
        // A copy in the program folder takes precedence over the installed one.
        QCOMPARE(DocumentPath(folders, name), dir.filePath(name));
    }

    // A copy whose data went to the per-user folder still finds the documents it came with.
    void documentBesideTheExecutable() {
        QTemporaryDir data;
        QTemporaryDir executable;
        const DocumentFolders folders{data.path(), executable.path()};
        const QString name = QStringLiteral("ReadMe.txt");
        NewFile(executable, name);
        QCOMPARE(DocumentPath(folders, name), executable.filePath(name));
        NewFile(data, name);  // a copy in the data folder comes first
        QCOMPARE(DocumentPath(folders, name), data.filePath(name));
    }

    // No shipped folder given means the executable's, never the current working folder.
    void documentShippedWithTheExecutableByDefault() {
        QTemporaryDir data;
        QTemporaryDir working;
        const QString name = QStringLiteral("ランキングシステムについて.txt");
        NewFile(working, name);
        const QString before = QDir::currentPath();
        // Making the working folder current would expose any lookup relative to it; it is restored
        // before the comparison, so a failing QCOMPARE leaves the process's current folder as it
        // was.
        QVERIFY(QDir::setCurrent(working.path()));
        const QString found = DocumentPath({data.path(), QString()}, name);
        QVERIFY(QDir::setCurrent(before));
        // An empty shipped folder must give the same result as ExecutableFolder(), not the copy in
        // the working folder.
        QCOMPARE(found, DocumentPath({data.path(), ExecutableFolder()}, name));
    }

    void singleInstanceLock() {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QCOMPARE(first.Acquire(), SingleInstance::Outcome::Acquired);
        SingleInstance second(dir.path());
        // `first` still holds the lock here, so a second object on the same folder is refused.
        QCOMPARE(second.Acquire(), SingleInstance::Outcome::HeldByAnother);
        // Problem stays empty when the lock is held by another instance; it is filled only on
        // failure.
        QVERIFY(second.Problem().isEmpty());
    }

    // A lock that cannot be created is not "another instance": it says where and why.
    void singleInstanceInFolderThatCannotBeWritten() {
        QTemporaryDir dir;
        const QString folder = NewFile(dir, QStringLiteral("plain")) + QStringLiteral("/sub");
        SingleInstance instance(folder);
        QCOMPARE(instance.Acquire(), SingleInstance::Outcome::Failed);
        // The message gives the lock file's full path followed by the system's reason.
        QCOMPARE(instance.Problem(),
                 folder + QStringLiteral("/hoshikaze-kenpo.lock: Not a directory"));
    }

    void staleLockOfDeadProcessIsTaken() {
        // A lock file naming a process that no longer exists, as a crash leaves it.
        QTemporaryDir dir;
        QProcess p;
        // The command runs to its end, so the recorded id names a process that has finished.
        p.start(QStringLiteral("true"));
        QVERIFY(p.waitForStarted(30000));
        const qint64 deadPid = p.processId();
        QVERIFY(p.waitForFinished(30000));
        QFile lock(dir.filePath(QString::fromLatin1(SingleInstance::kLockFileName)));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock holds three lines, the process id, the program name and this machine's host
        // name, so only the process is gone.
        lock.write(QByteArray::number(deadPid) + "\nhoshikaze-kenpo\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        SingleInstance next(dir.path());
        // A lock on this host whose process no longer exists is taken over.
        QVERIFY(next.TryAcquire());
    }

    void formatFixed_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Each row is named after the display pattern it matches; the number of zeros after the
        // point is the decimals argument.
        QTest::newRow("#0.0") << 12.34 << 1 << "12.3";
        // 2.675 as a double lies just below 2.675, so plain binary rounding would give 2.67; the
        // expected 2.68 requires halves to round up as written in decimal.
        QTest::newRow("#0.00 half up") << 2.675 << 2 << "2.68";
        QTest::newRow("#0.000") << 0.0005 << 3 << "0.001";
        // 2.5 gives 3, so halves are not rounded to even.
        QTest::newRow("#0") << 2.5 << 0 << "3";
        QTest::newRow("#0 small") << 0.4 << 0 << "0";
        QTest::newRow("leading zero") << 0.25 << 2 << "0.25";
        QTest::newRow("carry") << 9.996 << 2 << "10.00";
        // -0.05 gives -0.1, so negative halves round away from zero.
        QTest::newRow("negative half") << -0.05 << 1 << "-0.1";
        // A negative value that rounds to zero is printed without a minus sign.
        QTest::newRow("negative to zero") << -0.04 << 1 << "0.0";
        // 12.345f widened to double carries the float's error and must still give 12.35.
        QTest::newRow("float seconds") << double(12.345f) << 2 << "12.35";
        QTest::newRow("large") << 1234567.891 << 2 << "1234567.89";
        // 1479 × 60 / 300 = 295.8, printed with both decimals as 295.80.
        QTest::newRow("speed") << 1479 * 60 / 300.0 << 2 << "295.80";
    }
    void formatFixed() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(FormatFixed(value, decimals), text);
    }

    void padLeft() {
        // Padding adds spaces on the left up to the width, and a longer text is never cut.
        QCOMPARE(PadLeft(QStringLiteral("7"), 3), QStringLiteral("  7"));
        QCOMPARE(PadLeft(QStringLiteral("1234"), 3), QStringLiteral("1234"));
    }

    void fakeClockMovesOnlyWhenTold() {
        FakeClock clock;
        // Every caller of ProgramClock sees the fake clock until it is reset with nullptr.
        SetProgramClockForTesting(&clock);
        clock.SetNowMs(5000);
        QCOMPARE(ProgramClock().NowMs(), 5000);
        clock.AdvanceMs(20);
        QCOMPARE(ProgramClock().NowMs(), 5020);
        // Resetting with nullptr restores the real clock, which is only checked for not going
        // backwards.
        SetProgramClockForTesting(nullptr);
        const auto a = ProgramClock().NowMs();
        QVERIFY(ProgramClock().NowMs() >= a);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(PlatformTest)
#include "platform_test.moc"
