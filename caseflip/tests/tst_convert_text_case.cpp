/*
 * Checks ConvertTextCase in every CaseMode against fixed pairs of input and expected output: empty
 * text, Cyrillic with Ё, accented letters, characters beyond the BMP, control separators and
 * 40,000-character texts. Each row is converted twice, so a result that depended on an earlier
 * call would fail. A second test splits CaseLetters into capitals and small letters and checks
 * that upper-casing the small ones gives exactly CaseUpperLetters.
 */
#include <QTest>

#include "case_letters.h"
#include "convert_text_case.h"

class TestConvertTextCase : public QObject {
    Q_OBJECT
private slots:
    void converts_data();
    void converts();
    void upperAlphabetIsTheCapitalHalf();
};

void TestConvertTextCase::converts_data()
{
    QTest::addColumn<CaseMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    using enum CaseMode;
    // Every mode must turn an empty text into an empty one; addRow names each row by the mode's
    // number.
    for (CaseMode mode : {AllLower, AllUpper, Sentences, WordStarts, Toggle})
        QTest::addRow("empty, mode %d", int(mode)) << mode << QString() << QString();

    QTest::newRow("lower, yo") << AllLower << QStringLiteral("Hello, МИР! ЁЖ 12") << QStringLiteral("hello, мир! ёж 12");
    QTest::newRow("upper, yo") << AllUpper << QStringLiteral("ёлка, straße") << QStringLiteral("ЁЛКА, STRAßE");
    QTest::newRow("upper, accents") << AllUpper << QStringLiteral("éї") << QStringLiteral("ÉЇ");
    // A surrogate pair is upper-cased as one character (U+10428 becomes U+10400), while the emoji
    // stays as it is.
    QTest::newRow("upper, beyond the BMP") << AllUpper << QStringLiteral("\U00010428a😀") << QStringLiteral("\U00010400A😀");

    QTest::newRow("sentences") << Sentences << QStringLiteral("привет. как дела? хорошо") << QStringLiteral("Привет. Как дела? Хорошо");
    QTest::newRow("sentences, number first") << Sentences << "1. hello" << "1. Hello";
    QTest::newRow("sentences, lower") << Sentences << "hello world" << "Hello world";
    // Sentences mode also lowers the rest of each sentence, not only the first letter: "HELLO
    // WORLD" becomes "Hello world".
    QTest::newRow("sentences, upper") << Sentences << "HELLO WORLD" << "Hello world";
    // The stop inside "3.5" still starts a sentence, so k is raised; in "2nd" the first letter is
    // raised even after a digit.
    QTest::newRow("sentences, stop in number") << Sentences << "3.5 kg" << "3.5 Kg";
    QTest::newRow("sentences, digit first") << Sentences << "2nd" << "2Nd";
    QTest::newRow("sentences, line break") << Sentences << "one!\r\n\"two\"" << "One!\r\n\"Two\"";
    // É and é are left as they are, and the next letter in the set is treated as the sentence
    // start: "ÉCOLE. été" gives "ÉCole. éTé".
    QTest::newRow("sentences, accents are no letters") << Sentences << QStringLiteral("ÉCOLE. été") << QStringLiteral("ÉCole. éTé");

    // A hyphen, an apostrophe or a bracket does not start a word, so "hello-world" keeps its lower
    // w.
    QTest::newRow("word starts") << WordStarts << "hello-world o'neil" << "Hello-world O'neil";
    QTest::newRow("word starts, bracket") << WordStarts << "(hello) world" << "(hello) World";
    QTest::newRow("word starts, Cyrillic") << WordStarts << QStringLiteral("ЁЛКА и ёж") << QStringLiteral("Ёлка И Ёж");
    // The length of 17 is given so that the embedded \0 stays in the string. Tab, newline,
    // vertical tab, form feed, carriage return, NUL and space each start a word, but "." does not
    // ("h.i" gives "H.i").
    QTest::newRow("word starts, separators")
        << WordStarts << QString::fromUtf16(u"a\tb\nc\vd\fe\rf\0g h.i", 17)
        << QString::fromUtf16(u"A\tB\nC\vD\fE\rF\0G H.i", 17);

    QTest::newRow("toggle") << Toggle << QStringLiteral("Hello, Мир!") << QStringLiteral("hELLO, мИР!");
    QTest::newRow("toggle, yo") << Toggle << QStringLiteral("Ёлка") << QStringLiteral("ёЛКА");
    // É stays É while é becomes É, so the result has two capitals.
    QTest::newRow("toggle, accents") << Toggle << QStringLiteral("Éé") << QStringLiteral("ÉÉ");

    const QString longText = QStringLiteral("ab. ").repeated(10000);  // 40,000 characters
    QTest::newRow("sentences, long") << Sentences << longText << QStringLiteral("Ab. ").repeated(10000);
    QTest::newRow("toggle, long") << Toggle << longText << QStringLiteral("AB. ").repeated(10000);
}

void TestConvertTextCase::converts()
{
    QFETCH(CaseMode, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ConvertTextCase(text, mode), expected);
    // No state is left behind: the same text converts the same way again.
    QCOMPARE(ConvertTextCase(text, mode), expected);
}

void TestConvertTextCase::upperAlphabetIsTheCapitalHalf()
{
    const QString letters = CaseLetters();
    // The letter set has a fixed size of 118. QChar::isUpper sorts each letter into one of two
    // halves, keeping their order.
    QCOMPARE(letters.size(), 118);
    QString small, capitals;
    for (QChar c : letters)
        (c.isUpper() ? capitals : small) += c;
    QCOMPARE(CaseUpperLetters(), capitals);
    // Upper-casing the small half must give the capitals in the same order, so the halves pair up
    // position by position.
    QCOMPARE(ConvertTextCase(small, CaseMode::AllUpper), capitals);
}

QTEST_APPLESS_MAIN(TestConvertTextCase)
#include "tst_convert_text_case.moc"
