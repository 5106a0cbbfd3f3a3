#pragma once
// A renamer main window on private home and settings folders, with the
// message boxes and the folder picker replaced by recorders.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <memory>

#include "file_list.h"
#include "file_list_rows.h"
#include "folder_dialog.h"
#include "folder_entries.h"
#include "message_recorder.h"
#include "private_home.h"
#include "raw_name_files.h"
#include "renamer_window.h"
#include "settings_record.h"
#include "text_file.h"

class RenamerFixture {
public:
    RenamerFixture()
    {
        testsupport::UsePrivateHome(root_.path());
        kvero::SetFolderPicker([this](QWidget*, const QByteArray& start) {
            pickerStarts << start;
            return picked;
        });
    }
    ~RenamerFixture()
    {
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

    // The files of `folder` in the order the file list shows them.
    static QStringList filesIn(const QString& folder)
    {
        return testsupport::FolderEntries(folder, QDir::Files, QDir::Name | QDir::IgnoreCase);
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

    RenamerWindow* window() const { return window_.get(); }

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

    testsupport::MessageRecorder messages;

    // Ctrl+Z from the list's menu, until the undo's end.
    void undo() const
    {
        find<QAction>("UndoAction")->trigger();
        QTRY_VERIFY(find<QAbstractButton>("Command2")->isEnabled());
    }
    QByteArray picked;          // what the folder picker answers
    QByteArrayList pickerStarts;  // the folders it was opened in

private:
    RawTemporaryFolder root_;  // removed by bytes: tests leave names that are not UTF-8
    std::unique_ptr<RenamerWindow> window_;
};
