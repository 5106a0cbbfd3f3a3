#pragma once
#include <QtTest>

#include <memory>

#include "translit_window.h"
#include "message_recorder.h"
#include "private_home.h"
#include "raw_name_files.h"

// Every test gets its own home and settings folder and records the messages
// instead of showing them.
class TranslitFixture {
public:
    void setUp()
    {
        dir_ = std::make_unique<RawTemporaryFolder>();
        QVERIFY(!dir_->bytes().isEmpty());
        testsupport::UsePrivateHome(dir_->path());
        messages.clear();
    }

    QString home() const { return dir_->path() + QStringLiteral("home/"); }
    QString folder(const QString& name) const
    {
        const QString path = dir_->path() + name + u'/';
        QDir().mkpath(path);
        return path;
    }
    QString settingsPath(const QString& name) const { return dir_->path() + QStringLiteral("config/kvero/") + name; }

    static void write(const QString& path, const QByteArray& data)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    std::unique_ptr<TranslitWindow> open()
    {
        auto form = std::make_unique<TranslitWindow>();
        form->show();
        return form;
    }

    template <class T>
    static T* control(const TranslitWindow& form, const QString& name)
    {
        T* widget = form.findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }

    // The box loses the focus, as when the user moves on.
    static void leave(QWidget* box)
    {
        QFocusEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(box, &focusOut);
    }

    testsupport::MessageRecorder messages;

private:
    std::unique_ptr<RawTemporaryFolder> dir_;  // removed by bytes: tests leave names that are not UTF-8
};
