#pragma once
#include <QtTest>

#include <memory>

#include "translit_window.h"
#include "message_box.h"
#include "raw_name_files.h"

// Every test gets its own home and settings folder and records the messages
// instead of showing them.
class TranslitFixture {
public:
    struct Message {
        QString text;
        kvero::MessageIcon icon;
    };

    void setUp()
    {
        dir_ = std::make_unique<RawTemporaryFolder>();
        QVERIFY(!dir_->bytes().isEmpty());
        QVERIFY(QDir().mkpath(home()));
        qputenv("HOME", (dir_->path() + QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_->path() + QStringLiteral("config")).toUtf8());
        qputenv("XDG_STATE_HOME", (dir_->path() + QStringLiteral("state")).toUtf8());
        qputenv("XDG_DATA_HOME", (dir_->path() + QStringLiteral("data")).toUtf8());
        messages.clear();
        kvero::SetMessageHook([this](const QString& text, kvero::MessageIcon icon, const QString&) {
            messages.append({text, icon});
        });
    }

    QString home() const { return dir_->path() + QStringLiteral("home/"); }
    QString folder(const QString& name) const
    {
        const QString path = dir_->path() + name + u'/';
        QDir().mkpath(path);
        return path;
    }
    QString settingsPath(const QString& name) const { return dir_->path() + QStringLiteral("config/kvero/") + name; }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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

    QList<Message> messages;

private:
    std::unique_ptr<RawTemporaryFolder> dir_;  // removed by bytes: tests leave names that are not UTF-8
};
