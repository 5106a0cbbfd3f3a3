#include <QtTest>

#include "rename_run_messages.h"
#include "run_outcomes.h"

namespace {

const QString kDone = "      Обработка выбранных файлов произведена     ";
const QString kNothing = "      Не выбран ни один из файлов     ";
const QString kNotAll = "      Не удалось обработать некоторые из выбранных файлов:     ";
const QString kFailed = "\n\nb.mp3 - нет места на диске";
const QString kNoJournal = "\n\nЖурнал обработки не записан, отменить её будет нельзя: нет места на диске";
const QString kRecovered = "Файлы, оставшиеся от прерванной обработки, возвращены в выходную папку:\nc.mp3";

}  // namespace

// The boxes a renaming run ends with, for every kind of outcome: the
// recovery report in a box of its own before the end message.
class RunMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        const QHash<QString, QStringList> expected{
            {"all done", {kDone}},
            {"some failed", {kNotAll + kFailed}},
            {"journal not written", {kNotAll + kNoJournal}},
            {"failures and journal", {kNotAll + kFailed + kNoJournal.mid(1)}},
            {"nothing selected", {kNothing}},
            {"nothing selected, journal not written", {kNothing}},
            {"recovered", {kRecovered, kDone}},
            {"recovered, some failed", {kRecovered, kNotAll + kFailed}},
            {"recovered, nothing selected", {kRecovered, kNothing}},
            // A renaming run writes no file of its own.
            {"output file not written", {kDone}},
            {"output file replaced", {kDone}},
        };
        testsupport::AddRunOutcomeRows("texts", expected);
    }
    void messages()
    {
        QFETCH(kvero::RunOutcome, outcome);
        QStringList texts;
        for (const kvero::ListingMessage& message : RenameRunMessages(outcome))
            texts << message.text();
        QTEST(texts, "texts");
    }
};

QTEST_GUILESS_MAIN(RunMessagesTest)
#include "tst_run_messages.moc"
