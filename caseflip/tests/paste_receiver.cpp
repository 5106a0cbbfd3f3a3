// A window of another process for the desktop tests: it reports on stdout
// when it becomes the active window ("active <window id>") and, for each of
// the three paste keys it receives, the key and the clipboard text that a
// paste would insert ("ctrl+v <text as hex UTF-8>"). Told on stdin
// "copy <text as hex UTF-8>", its Ctrl+C copies that text ("copied"), as a
// text field's would; told "copy-exit <hex>", it also ends 100 ms later.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

void Report(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

class Receiver : public QWidget {
public:
    QString toCopy;
    bool exitAfterCopy = false;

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
        if (e->key() == Qt::Key_C && mods == Qt::ControlModifier) {
            QGuiApplication::clipboard()->setText(toCopy);
            Report("copied");
            if (exitAfterCopy)
                QTimer::singleShot(100, qApp, &QCoreApplication::quit);
        }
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
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray input;
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t size = read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0) {
            commands.setEnabled(false);
            return;
        }
        input.append(buffer, size);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QList<QByteArray> words = input.left(end).trimmed().split(' ');
            input.remove(0, end + 1);
            window.toCopy = QString::fromUtf8(QByteArray::fromHex(words.value(1)));
            window.exitAfterCopy = words[0] == "copy-exit";
        }
    });
    return app.exec();
}
