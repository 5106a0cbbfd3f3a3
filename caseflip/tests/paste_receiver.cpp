// A window of another process for the desktop tests: it reports on stdout
// when it becomes the active window ("active <window id>") and, for each of
// the three paste keys it receives, the key and the clipboard text that a
// paste would insert ("ctrl+v <text as hex UTF-8>").
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>

namespace {

void Report(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

class Receiver : public QWidget {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            Report("active " + QByteArray::number(winId()));
        return QWidget::event(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        const auto mods = e->modifiers();
        QByteArray key;
        if (e->key() == Qt::Key_V && mods == Qt::ControlModifier)
            key = "ctrl+v";
        else if (e->key() == Qt::Key_Insert && mods == Qt::ShiftModifier)
            key = "shift+insert";
        else if (e->key() == Qt::Key_Insert && mods == Qt::ControlModifier)
            key = "ctrl+insert";
        if (!key.isEmpty())
            Report(key + ' ' + QGuiApplication::clipboard()->text().toUtf8().toHex());
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Receiver window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.setWindowTitle(QStringLiteral("paste receiver"));
    window.resize(300, 100);
    window.show();
    window.activateWindow();
    return app.exec();
}
