#include "per_character_rows.h"

#include <QStringList>

#include "harness.h"

namespace bench {

namespace {

// A pass over a text or a list of names; `reset` empties what the runs
// produced, untimed, so that no run pays for freeing another's.
struct PassOver {
    std::function<void()> once;
    std::function<void()> doubled;  // the same pass over an input twice as long
    std::function<void()> floor;
    std::function<void()> reset;
};

void PerCharacterRows(const QString& work, const PassOver& pass)
{
    constexpr int kRounds = 9;
    const auto seconds = TakeTurns({{pass.reset, pass.once}, {pass.reset, pass.floor}, {pass.reset, pass.doubled}},
                                   kRounds);
    Row(work, "QString::toLower", Ratios(seconds[0], seconds[1]), {3});
    // Twice the time for twice the input, with a tenth for the noise of a shared machine.
    Row("  the same, input doubled", "input once", Ratios(seconds[2], seconds[0]), {2.2});
}

// Prose as users copy it: Russian and English sentences, capitals, line ends.
QString SampleText(qsizetype size)
{
    static const QString paragraph = QStringLiteral(
        "Мой дядя самых честных правил, когда не в шутку занемог, он уважать себя заставил. "
        "The Quick brown fox JUMPS over the lazy dog! Ёжик в тумане? Да.\r\n");
    QString text;
    text.reserve(size + paragraph.size());
    while (text.size() < size) text += paragraph;
    text.truncate(size);
    return text;
}

QStringList SongBaseNames(int count, int repeat)
{
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = i % 3 == 0
                                 ? QStringLiteral("%1 - Dancing In The Dark (Radio Mix %2)").arg(i % 89).arg(i)
                                 : QStringLiteral("Исполнитель %1 - Ёлочка, Гори! Песня номер %2").arg(i % 97).arg(i);
        names << QStringList(repeat, name).join(u' ');
    }
    return names;
}

}  // namespace

void TextRows(const QString& work, qsizetype size, const Convert& convert)
{
    const QString text = SampleText(size);
    const QString doubled = SampleText(2 * size);
    QString sink;
    PerCharacterRows(work, {[&] { sink = convert(text); }, [&] { sink = convert(doubled); },
                            [&] { sink = text.toLower(); }, [&] { sink = QString(); }});
}

void NameRows(const QString& work, const Convert& convert)
{
    constexpr int kNames = 100000;
    const QStringList names = SongBaseNames(kNames, 1);
    const QStringList doubled = SongBaseNames(kNames, 2);
    QStringList sink;
    const auto over = [&sink](const QStringList& input, const Convert& f) {
        for (const QString& name : input) sink << f(name);
    };
    const Convert lower = [](const QString& name) { return name.toLower(); };
    PerCharacterRows(work, {[&] { over(names, convert); }, [&] { over(doubled, convert); },
                            [&] { over(names, lower); },
                            [&] {
                                sink = QStringList();
                                sink.reserve(kNames);
                            }});
}

}  // namespace bench
