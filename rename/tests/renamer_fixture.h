#pragma once
// A renamer main window on private home and settings folders, with the
// message boxes and the folder picker replaced by recorders.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <memory>

#include "file_list.h"
#include "file_list_rows.h"
#include "folder_dialog.h"
#include "message_box.h"
#include "raw_name_files.h"
#include "renamer_window.h"
#include "settings_record.h"
#include "text_file.h"

class RenamerFixture {
public:
    RenamerFixture()
    {
        qputenv("HOME", QFile::encodeName(root_.path() + "home"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root_.path() + "config"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(root_.path() + "state"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root_.path() + "data"));
        QDir().mkpath(root_.path() + "home");
        kvero::SetMessageHook([this](const QString& text, kvero::MessageIcon, const QString& title) {
            messages << text;
            titles << title;
            if (duringMessage)
                duringMessage();
        });
        kvero::SetFolderPicker([this](QWidget*, const QByteArray& start) {
            pickerStarts << start;
            return picked;
        });
    }
    ~RenamerFixture()
    {
        kvero::SetMessageHook({});
        kvero::SetFolderPicker({});
    }

    QString home() const { return root_.path() + "home/"; }
    QString settingsPath() const { return root_.path() + "config/kvero/rename.log"; }

    // A folder below the home folder, ending with "/".
    QString folder(const QString& name) const
    {
        QDir().mkpath(home() + name);
        return home() + name + "/";
    }

    // Files whose content is their own name, so that a renamed file tells where it came from.
    static void makeFiles(const QString& folder, const QStringList& names)
    {
        for (const QString& name : names) {
            QFile file(folder + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
    }

    static QString content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static QStringList filesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
    }

    void writeSettings(const QStringList& fields) const
    {
        QDir().mkpath(QFileInfo(settingsPath()).path());
        QVERIFY(kvero::WriteWholeFile(settingsPath(), kvero::WriteSettingsRecord(fields)));
    }

    QStringList readSettings() const
    {
        return kvero::ReadSettingsRecord(kvero::ReadWholeFile(settingsPath()).value_or(""), 5).fields;
    }

    RenamerWindow* open()
    {
        window_ = std::make_unique<RenamerWindow>();
        window_->findChild<QTimer*>("Timer1")->setInterval(0);
        window_->show();
        return window_.get();
    }

    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        T* child = window_->findChild<T*>(name);
        if (!child)
            qWarning("no control %s", qPrintable(name));
        return child;
    }

    bool has(const QString& name) const { return window_->findChild<QWidget*>(name) != nullptr; }

    kvero::FileList* file1() const { return find<kvero::FileList>("File1"); }

    void select(const QStringList& names) const
    {
        const QStringList listed = testsupport::ListedNames(*file1());
        for (const QString& name : names) {
            QCOMPARE(listed.count(name), 1);
            testsupport::SelectRow(*file1(), int(listed.indexOf(name)));
        }
    }

    void click(const QString& name) const { find<QAbstractButton>(name)->click(); }

    // One press of "Обработать" and the pass that follows it.
    void process() const
    {
        auto* command2 = find<QAbstractButton>("Command2");
        command2->click();
        QVERIFY(!command2->isEnabled());
        QTRY_VERIFY(command2->isEnabled());
    }

    QStringList messages;
    QStringList titles;
    QByteArray picked;          // what the folder picker answers
    QByteArrayList pickerStarts;  // the folders it was opened in
    std::function<void()> duringMessage;

private:
    RawTemporaryFolder root_;  // removed by bytes: tests leave names that are not UTF-8
    std::unique_ptr<RenamerWindow> window_;
};
