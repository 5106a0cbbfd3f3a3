/*
 * Tests CanListFolder on a listable folder, folders lacking read or search permission, a missing
 * name, a plain file and an empty path. Each case is built below a fresh temporary folder and
 * checked inside an ActAsNobody scope. The temporary folder itself is opened to others, so that
 * only the tested folder's own bits decide the result.
 */
#include <QtTest>
#include <unistd.h>

#include "can_list_folder.h"
#include "other_user.h"

using namespace kvero;

class TestCanListFolder : public QObject {
    Q_OBJECT

private slots:
    void folders_data()
    {
        QTest::addColumn<QString>("name");  // below a fresh temporary folder
        QTest::addColumn<QFile::Permissions>("permissions");
        QTest::addColumn<bool>("listable");

        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QTest::newRow("folder") << "dir" << all << true;
        QTest::newRow("missing") << "gone" << all << false;
        QTest::newRow("a file") << "file" << all << false;
        QTest::newRow("empty path") << "" << all << false;
        QTest::newRow("no read permission") << "dir" << (QFile::WriteOwner | QFile::ExeOwner) << false;
        QTest::newRow("no search permission") << "dir" << (QFile::ReadOwner | QFile::WriteOwner) << false;
    }

    void folders()
    {
        QFETCH(QString, name);
        QFETCH(QFile::Permissions, permissions);
        QFETCH(bool, listable);
        QTemporaryDir dir;
        // The parent gets read and search rights for others, so that the lookup of the tested name
        // can pass under a different identity.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadOther | QFile::ExeOther);
        QVERIFY(QDir(dir.path()).mkdir("dir"));
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        // Root lists every folder: the folder belongs to nobody, who asks.
        const bool root = ::geteuid() == 0;
        if (root)
            QCOMPARE(::chown(QFile::encodeName(dir.filePath("dir")).constData(), 65534, 65534), 0);
        QFile::setPermissions(dir.filePath("dir"), permissions);
        bool result = false;
        {
            const ActAsNobody nobody;
            result = CanListFolder(QFile::encodeName(path));
        }
        // Full owner rights are restored before the comparison, so that even when QCOMPARE fails
        // and returns, QTemporaryDir can still remove the folder.
        QFile::setPermissions(dir.filePath("dir"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(result, listable);
    }
};

QTEST_APPLESS_MAIN(TestCanListFolder)
#include "tst_can_list_folder.moc"
