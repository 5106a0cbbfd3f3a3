// The transliterator's pass over many files of one folder, renamed in place
// and listed in kod.txt, on the X display with its window manager: from the
// click on "Обработать" until the end message is on the screen, less the
// fixed wait of the window's timer.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "benches.h"
#include "file_list.h"
#include "harness.h"
#include "translit_name.h"
#include "translit_settings.h"
#include "translit_window.h"

namespace bench {

namespace {

constexpr int kFiles = 10000;

// Names as documents are named: two to five words, numbered after the first
// (a leading number would be cut off, and the web names are cut at 30 letters).
QString FileName(int i)
{
    static const QStringList words = {QStringLiteral("Договор"), QStringLiteral("поставки"), QStringLiteral("Отчёт"),
                                      QStringLiteral("о"),       QStringLiteral("работе"),   QStringLiteral("отдела"),
                                      QStringLiteral("Смета"),   QStringLiteral("ремонта"),  QStringLiteral("школы"),
                                      QStringLiteral("Приказ"),  QStringLiteral("Щука"),     QStringLiteral("ёлки")};
    QStringList name;
    for (int word = 0; word < 2 + i % 4; ++word) {
        name << words[(i * 7 + word * 5) % words.size()];
        if (word == 0) name << QString::number(i);
    }
    return name.join(u' ') + (i % 3 ? QStringLiteral(".doc") : QStringLiteral(".pdf"));
}

void MakeFiles(const QString& folder)
{
    for (int i = 0; i < kFiles; ++i) {
        QFile file(folder + FileName(i));
        if (!file.open(QIODevice::WriteOnly)) Fail("cannot create " + file.fileName());
    }
}

// Every file renamed, with the link list beside them.
void CheckRenamed(const QString& folder)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (names.size() != kFiles + 1 || !names.contains("kod.txt"))
        Fail("translit: the folder does not hold the renamed files and kod.txt alone");
    for (const QString& name : names) {
        for (const QChar c : name)
            if (c.script() == QChar::Script_Cyrillic) Fail("translit: not renamed: " + name);
    }
}

}  // namespace

void BenchTranslitPass()
{
    const QString folder = ScratchFolder("translit");
    TranslitSettings settings;
    settings.sourceFolder = settings.outputFolder = QFile::encodeName(folder);
    settings.renameFlag = 1;
    settings.alphabet.replacements = TranslitAlphabet::defaultReplacements();
    Zapis(settings);

    TranslitWindow window;
    auto* timer1 = window.findChild<QTimer*>("Timer1");
    timer1->setTimerType(Qt::PreciseTimer);
    window.show();
    QApplication::processEvents();
    auto* list = window.findChild<kvero::FileList*>("File1");
    auto* command1 = window.findChild<QPushButton*>("Command1");
    if (!window.findChild<QCheckBox*>("Check1")->isChecked()) Fail("translit: the files would be copied, not renamed");
    EndMessage message;

    const auto fresh = [&] {
        ScratchFolder("translit");
        MakeFiles(folder);
    };
    const Timed pass{[&] {
                         fresh();
                         list->refresh();
                         list->selectAll();
                         message.clearTexts();
                         QApplication::processEvents();
                     },
                     [&] {
                         message.arm();
                         command1->click();
                         message.waitShown();
                         while (!command1->isEnabled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                     },
                     [&] {
                         if (message.texts() != QStringList{"      Обработка выбранных файлов произведена     "})
                             Fail("translit: the pass did not end with its one message: " + message.texts().join(" | "));
                         CheckRenamed(folder);
                     },
                     [&] { return message.secondsToShown() - timer1->interval() / 1000.0; }};
    // The floor: the same renames as bare system calls, the names worked out beforehand.
    std::vector<std::pair<QByteArray, QByteArray>> renames;
    const Timed loop{[&] {
                         fresh();
                         QFile list(folder + "kod.txt");
                         list.open(QIODevice::WriteOnly);
                         renames.clear();
                         const TranslitRows rows(settings.alphabet);
                         for (int i = 0; i < kFiles; ++i) {
                             const TranslitName name =
                                 MakeTranslitName(FileName(i), rows, settings.lengthLimit);
                             renames.emplace_back(QFile::encodeName(folder + FileName(i)),
                                                  QFile::encodeName(folder + name.webName + '.' + name.extension));
                         }
                     },
                     [&] {
                         for (const auto& [from, to] : renames) {
                             if (std::rename(from.constData(), to.constData()) != 0) Fail("rename(2) failed");
                         }
                     },
                     [&] { CheckRenamed(folder); }};
    const auto seconds = TakeTurns({pass, loop}, 5);
    Row("translit: 10,000 files of 2-5 words in place, progress shown", "rename(2) loop", Ratios(seconds[0], seconds[1]), {2.5});
}

}  // namespace bench
