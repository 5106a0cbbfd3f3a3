#pragma once
// The desktop clipboard as other applications see it, through xclip, for
// tests on a real X server.
#include <QProcess>
#include <QTest>

namespace testsupport {

// Waits for the process to end while this process keeps answering X events:
// it may own the clipboard that the other process asks for. The bound is
// generous: a window waited for may belong to a sanitized build starting on
// a loaded machine.
inline bool Finished(QProcess& process)
{
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

inline bool Run(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    const bool done = Finished(process);
    if (output) *output = process.readAllStandardOutput();
    return done;
}

// What a paste of `type` in another application would insert.
inline QByteArray ClipboardOfOtherProcess(const QString& type = QStringLiteral("UTF8_STRING"))
{
    QByteArray data;
    if (!Run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", type, "-o"}, {}, &data))
        return QByteArrayLiteral("<xclip -o failed>");
    return data;
}

// A copy made in another application. xclip takes the clipboard from a
// child it forks, so the copy is done only once the clipboard holds it.
inline bool CopyInOtherProcess(const QByteArray& data, const QString& type = QStringLiteral("UTF8_STRING"))
{
    return Run(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", type, "-i"}, data) &&
           QTest::qWaitFor([&] { return ClipboardOfOtherProcess(type) == data; }, 5000);
}

}  // namespace testsupport
