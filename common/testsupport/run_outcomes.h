#pragma once
#include <QHash>
#include <QList>
#include <QtTest>
#include <QMetaType>
#include <QString>
#include <utility>

#include "carry_out_run.h"

Q_DECLARE_METATYPE(kvero::RunOutcome)

namespace testsupport {

// One outcome of a run of each kind a user can meet, by name. The runs had
// two files, but those with "nothing" in their names; their output file
// (where the program writes one) was written unless the name says otherwise.
inline QList<std::pair<QString, kvero::RunOutcome>> RunOutcomes()
{
    const auto outcome = [](qsizetype files, QStringList failures = {}, QString journalError = {},
                            QStringList returned = {}, kvero::OutputWrite output = {true, {}, false}) {
        kvero::RunOutcome run;
        run.fileCount = files;
        run.failures = failures;
        run.journalError = journalError;
        run.recovery.returned = returned;
        run.outputFile = output;
        return run;
    };
    const QStringList failed{"b.mp3 - нет места на диске"};
    const QStringList returned{"c.mp3"};
    return {
        {"all done", outcome(2)},
        {"some failed", outcome(2, failed)},
        {"journal not written", outcome(2, {}, "нет места на диске")},
        {"failures and journal", outcome(2, failed, "нет места на диске")},
        {"nothing selected", outcome(0)},
        {"nothing selected, journal not written", outcome(0, {}, "нет места на диске")},
        {"recovered", outcome(2, {}, {}, returned)},
        {"recovered, some failed", outcome(2, failed, {}, returned)},
        {"recovered, nothing selected", outcome(0, {}, {}, returned)},
        {"output file not written", outcome(2, {}, {}, {}, {false, "нет места на диске", false})},
        {"output file replaced", outcome(2, {}, {}, {}, {true, {}, true})},
    };
}

// A table over RunOutcomes(): each outcome, and what `expected` gives for
// it under `column`; an outcome without an expectation fails.
template <typename Expected>
void AddRunOutcomeRows(const char* column, const QHash<QString, Expected>& expected)
{
    QTest::addColumn<kvero::RunOutcome>("outcome");
    QTest::addColumn<Expected>(column);
    for (const auto& [name, outcome] : RunOutcomes()) {
        QVERIFY2(expected.contains(name), qPrintable(name));
        QTest::newRow(qPrintable(name)) << outcome << expected[name];
    }
}

}  // namespace testsupport
