/*
 * Checks the closing message text that TranslitRunMessage builds from a kvero::RunOutcome, across
 * every named kind of outcome. Each expected text is built from shared pieces in a fixed order: a
 * space-padded headline, then an optional heading of unprocessed files with the failure line
 * before the journal line, and the recovery report last. testsupport::AddRunOutcomeRows turns the
 * named expectations into data rows holding an outcome and its text.
 */
#include <QtTest>

#include "run_outcomes.h"
#include "translit_run_message.h"

namespace {

const QString kDone = "      Обработка выбранных файлов произведена     ";
const QString kPartly = "      Обработка выбранных файлов произведена не полностью     ";
const QString kNothing = "      Не выбран ни один из файлов     ";
const QString kNotProcessed = "\n\nНе обработаны файлы:";
const QString kFailed = "\nb.mp3 - нет места на диске";
const QString kNoJournal = "\nжурнал обработки не записан, отменить её будет нельзя: нет места на диске";
const QString kRecovered = "\n\nФайлы, оставшиеся от прерванной обработки, возвращены в выходную папку:\nc.mp3";

}  // namespace

// The one box a transliteration run ends with, for every kind of outcome:
// the link list's fate and the recovery report folded in.
class RunMessageTest : public QObject {
    Q_OBJECT
private slots:
    void message_data()
    {
        // Each key is a row name handed to AddRunOutcomeRows with its expected text; the
        // list-of-links rows differ from the plain done text only by the paragraph appended after
        // it.
        const QHash<QString, QString> expected{
            {"all done", kDone},
            {"some failed", kPartly + kNotProcessed + kFailed},
            {"journal not written", kPartly + kNotProcessed + kNoJournal},
            {"failures and journal", kPartly + kNotProcessed + kFailed + kNoJournal},
            {"nothing selected", kNothing},
            {"nothing selected, journal not written", kNothing + kNotProcessed + kNoJournal},
            {"recovered", kDone + kRecovered},
            {"recovered, some failed", kPartly + kNotProcessed + kFailed + kRecovered},
            {"recovered, nothing selected", kNothing + kRecovered},
            {"output file not written", kDone + "\n\nСписок ссылок не записан: нет места на диске"},
            {"output file replaced",
             kDone + "\n\nПрежний файл kod.txt перемещён в корзину, Ctrl+Z вернёт его на место."},
        };
        testsupport::AddRunOutcomeRows("text", expected);
    }
    void message()
    {
        QFETCH(kvero::RunOutcome, outcome);
        // QTEST compares against the "text" column registered in the data function, so the column
        // name here and there must match.
        QTEST(TranslitRunMessage(outcome).text(), "text");
    }
};

QTEST_GUILESS_MAIN(RunMessageTest)
#include "tst_run_message.moc"
