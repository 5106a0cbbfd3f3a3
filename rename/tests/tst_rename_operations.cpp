/*
 * Data-driven tests for the renaming operations: letter case, dictionary spelling, stripping and
 * adding track numbers, replacing extensions, transliteration both ways with its alphabet table,
 * and song-list lines. Each *_data slot fills a table of inputs and expected strings. The slot of
 * the same name without the suffix fetches one row and compares the function's result with it.
 * QTEST_APPLESS_MAIN creates no application object, so these functions run without a window. The
 * start-up dictionaries come from DefaultRenamerSettings, so rows that use them depend on its
 * contents.
 */
#include <QTest>

#include "alphabet_table.h"
#include "apply_dictionary.h"
#include "apply_letter_case.h"
#include "apply_track_numbers.h"
#include "convert_case.h"
#include "convert_translit.h"
#include "format_song_list_line.h"
#include "renamer_settings.h"
#include "replace_extension.h"

using namespace kvero;

namespace {

// The dictionaries a fresh settings file starts with.
const QString kArtistDictionary = DefaultRenamerSettings().artistDictionary;
const QString kSongDictionary = DefaultRenamerSettings().songDictionary;
const QString kTranslatorDictionary = DefaultRenamerSettings().translatorDictionary;

// "й" and "Ё" as some file systems store them: base letter + combining mark.
const QString kDecomposedYoga = QStringLiteral("и\u0306ога");
const QString kDecomposedYolka = QStringLiteral("Е\u0308лка");

}  // namespace

// Slots with a _data twin run once per table row; defaultDictionaries and alphabetTable run once
// and loop over their own inputs.
class RenameOperationsTest : public QObject {
    Q_OBJECT
private slots:
    void defaultDictionaries();
    void convertCase_data();
    void convertCase();
    void applyDictionary_data();
    void applyDictionary();
    void applyLetterCase_data();
    void applyLetterCase();
    void stripLeading_data();
    void stripLeading();
    void addNumbers_data();
    void addNumbers();
    void replaceExtension_data();
    void replaceExtension();
    void alphabetTable();
    void convertTranslit_data();
    void convertTranslit();
    void formatSongListLine_data();
    void formatSongListLine();
};

// Each word of the start-up dictionaries, typed in small letters, is given
// the spelling it stands there with.
void RenameOperationsTest::defaultDictionaries()
{
    // The translator dictionary is not looped here; the convertTranslit rows use it.
    for (const QString& dictionary : {kArtistDictionary, kSongDictionary}) {
        // Entries are separated by CRLF, and SkipEmptyParts drops the empty piece after the final
        // break, so each element is one entry.
        const QStringList words = dictionary.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Stops the loop from passing on zero words if the defaults were empty or split on the
        // wrong separator.
        QVERIFY(words.size() > 10);
        // The whole dictionary is applied, so this also requires that no other entry respells the
        // word, for example by matching inside it.
        for (const QString& word : words)
            QCOMPARE(ApplyDictionary(word.toLower(), dictionary), word);
    }
}

void RenameOperationsTest::convertCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CaseStyle>("style");
    QTest::addColumn<QString>("expected");

    const auto lower = CaseStyle::AllLower;
    QTest::newRow("lower") << "Hello WORLD Ёлка" << lower << "hello world ёлка";
    // Letters outside Latin and Cyrillic keep their case, even though Unicode gives them one.
    QTest::newRow("lower leaves other alphabets") << "ÄÖ ΣΩ" << lower << "ÄÖ ΣΩ";
    const auto upper = CaseStyle::AllUpper;
    QTest::newRow("upper") << "dj sky ёж 1" << upper << "DJ SKY ЁЖ 1";
    // Decomposed й (и plus a combining breve) comes out as the single capital Й, so the result is
    // composed.
    QTest::newRow("upper decomposed") << kDecomposedYoga << upper << "ЙОГА";

    const auto words = CaseStyle::EachWordCapital;
    QTest::newRow("words one-letter") << "a b c" << words << "A B C";
    QTest::newRow("words full stops") << "t.a.t.u." << words << "T.A.T.U.";
    QTest::newRow("words digits first") << "50 cent" << words << "50 Cent";
    // An apostrophe does not start a new word, so only the first r is raised.
    QTest::newRow("words apostrophe") << "rock'n'roll" << words << "Rock'n'roll";
    // A slash does not start a word either.
    QTest::newRow("words slash") << "ac/dc" << words << "Ac/dc";
    // Letters after the first are lowered, and leading blanks are kept.
    QTest::newRow("words leading spaces") << "  two WORDS" << words << "  Two Words";
    // Space, ampersand, underscore, hyphen and full stop each start a word.
    QTest::newRow("words every separator") << "r&b_x-y.z  w" << words << "R&B_X-Y.Z  W";
    // An opening bracket starts a word, and the run of hyphens is left as it is.
    QTest::newRow("words run of signs") << "a -- (b)" << words << "A -- (B)";
    QTest::newRow("words cyrillic") << "иванов и петров" << words << "Иванов И Петров";
    // ü is not converted, and the b after it is raised as if ü were a separator.
    QTest::newRow("words foreign letter") << "über alles" << words << "üBer Alles";

    const auto toggle = CaseStyle::ToggleCase;
    QTest::newRow("toggle") << "Hello World" << toggle << "hELLO wORLD";
    QTest::newRow("toggle yo") << "Ёлка" << toggle << "ёЛКА";
    // The decomposed Ё toggles to the single letter ё, so the output matches the composed row
    // above.
    QTest::newRow("toggle decomposed") << kDecomposedYolka << toggle << "ёЛКА";
    // Digits and signs pass through; only letters swap case.
    QTest::newRow("toggle signs") << "a1-Б" << toggle << "A1-б";

    const auto sentence = CaseStyle::SentenceCase;
    // Only the first letter of the text and the first letter after a full stop are raised; all
    // others are lowered.
    QTest::newRow("sentence full stop") << "HELLO. WORLD" << sentence << "Hello. World";
    QTest::newRow("sentence digits first") << "01 track" << sentence << "01 Track";
    // Question and exclamation marks end no sentence, so NO after them becomes no.
    QTest::newRow("sentence no other marks") << "what? NO! yes" << sentence << "What? no! yes";
    // A run of full stops followed by two blanks still starts one new sentence: SMITH becomes
    // Smith and OK becomes Ok.
    QTest::newRow("sentence stops run") << "mr. SMITH...  OK" << sentence << "Mr. Smith...  Ok";
    QTest::newRow("sentence title") << "BLUE WAVE (REMIX)" << sentence << "Blue wave (remix)";
    // Empty text stays empty.
    QTest::newRow("empty") << "" << sentence << "";
}

void RenameOperationsTest::convertCase()
{
    QFETCH(QString, text);
    QFETCH(CaseStyle, style);
    QFETCH(QString, expected);
    QCOMPARE(ConvertCase(text, style), expected);
}

void RenameOperationsTest::applyDictionary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("expected");

    // Entries match inside words and without regard to case; the matched part takes the entry's
    // spelling: adjust gives aDJust.
    QTest::newRow("inside words") << "adjust" << "DJ\r\n" << "aDJust";
    QTest::newRow("artist") << "Dj Sky" << kArtistDictionary << "DJ Sky";
    // The И between blanks is lowered; the next row shows that a final И with no blank after it is
    // left alone.
    QTest::newRow("spaced entry") << "Иванов И Петров" << kArtistDictionary << "Иванов и Петров";
    QTest::newRow("spaced entry needs spaces") << "Ира И" << kArtistDictionary << "Ира И";
    // The song dictionary lowers remix and radio; Edit is left as written.
    QTest::newRow("title") << "Remix Radio Edit" << kSongDictionary << "remix radio Edit";
    // Entries are applied in order, so the last line that matches a word gives its final spelling.
    QTest::newRow("later entry wins") << "hifi" << "HiFi\r\nhiFI\r\n" << "hiFI";
    // Matches do not overlap: AA takes the first two letters and the third a has no partner.
    QTest::newRow("no overlap") << "aaa" << "AA\r\n" << "AAa";
    QTest::newRow("longer than the text") << "d" << "DJ\r\n" << "d";
    // A line counts as an entry only when it ends with CRLF, so this dictionary has no entries.
    QTest::newRow("no line end, no entry") << "dj" << "DJ" << "dj";
    QTest::newRow("empty lines skipped") << "dj" << "\r\n\r\nDJ\r\n\r\n" << "DJ";
    // A lone line break gives no entries, and the text is unchanged.
    QTest::newRow("only a line end") << "dj" << "\r\n" << "dj";
    // Decomposed text is matched against the composed entry and replaced by it.
    QTest::newRow("decomposed text") << kDecomposedYoga << "ЙОГА\r\n" << "ЙОГА";
}

void RenameOperationsTest::applyDictionary()
{
    QFETCH(QString, text);
    QFETCH(QString, dictionary);
    QFETCH(QString, expected);
    QCOMPARE(ApplyDictionary(text, dictionary), expected);
}

void RenameOperationsTest::applyLetterCase_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("title");
    QTest::addColumn<LetterCaseOptions>("options");
    QTest::addColumn<QString>("expected");

    const LetterCaseOptions startUp{CaseStyle::EachWordCapital, CaseStyle::SentenceCase, true, true,
                                    kArtistDictionary, kSongDictionary};
    // Artist: dj sky becomes Dj Sky by style, then DJ Sky by the dictionary. Title: sentence case
    // gives Blue wave (remix). The two are joined with " - ".
    QTest::newRow("start-up") << "dj sky" << "BLUE WAVE (REMIX)" << startUp << "DJ Sky - Blue wave (remix)";
    // With an empty title the separator is dropped and only the artist is returned.
    QTest::newRow("artist only") << "иванов и петров" << "" << startUp << "Иванов и Петров";

    LetterCaseOptions songOnly = startUp;
    songOnly.useArtistDictionary = false;
    // The title becomes Dj remix by sentence case and then DJ remix by the song dictionary;
    // without its dictionary the artist stays Dj Sky.
    QTest::newRow("song dictionary only") << "dj sky" << "dj REMIX" << songOnly << "Dj Sky - DJ remix";
    LetterCaseOptions artistOnly = startUp;
    artistOnly.useSongDictionary = false;
    QTest::newRow("artist dictionary only") << "dj sky" << "dj REMIX" << artistOnly << "DJ Sky - Dj remix";

    LetterCaseOptions styles = startUp;
    styles.artistStyle = CaseStyle::AllUpper;
    styles.titleStyle = CaseStyle::ToggleCase;
    // The artist dictionary is applied after AllUpper, so its spelling wins: the artist ends as DJ
    // Sky, not DJ SKY.
    QTest::newRow("styles") << "dj sky" << "Blue" << styles << "DJ Sky - bLUE";
}

void RenameOperationsTest::applyLetterCase()
{
    QFETCH(QString, artist);
    QFETCH(QString, title);
    QFETCH(LetterCaseOptions, options);
    QFETCH(QString, expected);
    QCOMPARE(ApplyLetterCase(artist, title, options), expected);
}

void RenameOperationsTest::stripLeading_data()
{
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<QString>("stripSet");
    QTest::addColumn<QString>("expected");

    const QString startUp = "#- _0123456789.";
    // Leading characters found in the set are removed up to the first one that is not: 0, 1,
    // blank, hyphen and blank go, and S stays.
    QTest::newRow("number and hyphen") << "01 - Song" << startUp << "Song";
    QTest::newRow("hash and stop") << "#5. Song" << startUp << "Song";
    // Only membership in the set is checked, so a year that opens the title is stripped too.
    QTest::newRow("digits of the title") << "1999 - Party" << startUp << "Party";
    // A name made only of set characters ends empty.
    QTest::newRow("only strip characters") << "12345" << startUp << "";
    QTest::newRow("empty name") << "" << startUp << "";
    QTest::newRow("empty set") << "01 Song" << "" << "01 Song";
    // Matching is case-sensitive: a in the set does not remove A.
    QTest::newRow("letter case counts") << "Abc" << "a" << "Abc";
    // The set is compared by whole characters, so each emoji loses both halves of its surrogate
    // pair; 0 is removed and 1 is not in the set.
    QTest::newRow("emoji in the set") << "😀😀01 Song" << "😀0" << "1 Song";
    // 😁 shares its high surrogate with 😀 yet is kept, so the set is not matched by single UTF-16
    // units.
    QTest::newRow("emoji sharing a first half with the set") << "😁Song" << "😀" << "😁Song";
}

void RenameOperationsTest::stripLeading()
{
    QFETCH(QString, baseName);
    QFETCH(QString, stripSet);
    QFETCH(QString, expected);
    // Strip mode is called with position 3 and format 001, and every row expects no number, so
    // only the strip set shapes the result.
    TrackNumberTexts texts;
    texts.stripSet = stripSet;
    texts.format = "001";
    QCOMPARE(ApplyTrackNumbers(baseName, 3, TrackMode::StripLeading, texts), expected);
}

void RenameOperationsTest::addNumbers_data()
{
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<TrackNumberTexts>("texts");
    QTest::addColumn<QString>("expected");

    // Besides the strip set and the format 001, the start-up texts give the #1 mark and _
    // separators, so entry 0 becomes #1_001_Song.
    const TrackNumberTexts startUp{"#- _0123456789.", "#1", "_", "001", "_"};
    QTest::newRow("first entry") << qsizetype(0) << startUp << "#1_001_Song";
    // The number is the format's value plus the position: 1 + 11 = 12, padded to the format's
    // three characters.
    QTest::newRow("twelfth entry") << qsizetype(11) << startUp << "#1_012_Song";
    QTest::newRow("third entry") << qsizetype(2) << startUp << "#1_003_Song";
    // 1 + 40000 = 40001 is neither cut to the width nor wrapped at 16 bits.
    QTest::newRow("past 16 bits") << qsizetype(40000) << startUp << "#1_40001_Song";

    const auto format = [&](const QString& text) {
        TrackNumberTexts texts = startUp;
        texts.format = text;
        return texts;
    };
    // The format's value is the first number: 5 + 7 = 12, wider than the one-character format and
    // kept whole.
    QTest::newRow("wider than format") << qsizetype(7) << format("5") << "#1_12_Song";
    QTest::newRow("starts at ten") << qsizetype(0) << format("010") << "#1_010_Song";
    QTest::newRow("starts at ten, second") << qsizetype(1) << format("010") << "#1_011_Song";
    // An empty format starts at 1 with no padding: 1 + 1 = 2.
    QTest::newRow("empty format") << qsizetype(1) << format("") << "#1_2_Song";
    QTest::newRow("no number") << qsizetype(0) << format("abc") << "#1_1_Song";
    // A value below one, here zero, falls back to 1 and drops the padding as well.
    QTest::newRow("zero") << qsizetype(0) << format("000") << "#1_1_Song";
    QTest::newRow("negative") << qsizetype(0) << format("-5") << "#1_1_Song";
    // Width is the length of the format text, so +3 gives value 3 at width 2: 03.
    QTest::newRow("plus sign") << qsizetype(0) << format("+3") << "#1_03_Song";
    // Blanks are skipped when reading the value 10, but counted in the width of 4, giving 0010.
    QTest::newRow("blanks ignored") << qsizetype(0) << format(" 1 0") << "#1_0010_Song";
    QTest::newRow("stops at a letter") << qsizetype(0) << format("7x") << "#1_07_Song";
    // The emoji counts as one character of width, so the width is 2, not 3.
    QTest::newRow("width in characters") << qsizetype(0) << format("7😀") << "#1_07_Song";
    QTest::newRow("no exponent") << qsizetype(0) << format("1e2") << "#1_001_Song";
    // Reading stops at the second point, so the value is 2.5, which rounds to 2, padded to the
    // five characters of the text.
    QTest::newRow("second point ends the number") << qsizetype(0) << format("2.5.9") << "#1_00002_Song";
    QTest::newRow("half to even, down") << qsizetype(0) << format("2.5") << "#1_002_Song";
    QTest::newRow("half to even, up") << qsizetype(0) << format("1.5") << "#1_002_Song";
    // 2.51 rounds up to 3, padded to width 4.
    QTest::newRow("above half") << qsizetype(0) << format("2.51") << "#1_0003_Song";
    // 0.5 rounds to even, giving 0, which falls back to 1 without padding.
    QTest::newRow("half of one") << qsizetype(0) << format("0.5") << "#1_1_Song";
    // 99999 + 40000 = 139999, already wider than the format.
    QTest::newRow("largest box") << qsizetype(40000) << format("99999") << "#1_139999_Song";
    // Twenty-two nines plus one gives 1 followed by 22 zeros, beyond the range of a 64-bit
    // integer.
    QTest::newRow("any length") << qsizetype(1) << format(QString(22, u'9')) << "#1_1" + QString(22, u'0') + "_Song";

    const TrackNumberTexts bare{"", "", "", "001", ""};
    // With an empty mark and empty separators only the number and the name remain.
    QTest::newRow("no mark, no separators") << qsizetype(0) << bare << "001Song";
}

void RenameOperationsTest::addNumbers()
{
    QFETCH(qsizetype, position);
    QFETCH(TrackNumberTexts, texts);
    QFETCH(QString, expected);
    QCOMPARE(ApplyTrackNumbers("Song", position, TrackMode::AddNumbers, texts), expected);
}

void RenameOperationsTest::replaceExtension_data()
{
    QTest::addColumn<FileNameParts>("parts");
    QTest::addColumn<QString>("newExtension");

    // Base name, extension, and whether the name had a dot.
    const FileNameParts song{"Song", "mp3", true};
    QTest::newRow("start-up") << song << "hot";
    QTest::newRow("letter case kept") << song << "DOC";
    QTest::newRow("leading dot kept") << song << ".doc";
    QTest::newRow("blanks kept") << song << " a b ";
    // Even an empty new extension leaves hasDot true.
    QTest::newRow("empty") << song << "";
    QTest::newRow("name without dot") << FileNameParts{"README", "", false} << "hot";
}

// Every row expects the base kept, the new extension taken word for word, and a dot present even
// when the name had none.
void RenameOperationsTest::replaceExtension()
{
    QFETCH(FileNameParts, parts);
    QFETCH(QString, newExtension);
    const FileNameParts result = ReplaceExtension(parts, newExtension);
    QCOMPARE(result.baseName, parts.baseName);
    QCOMPARE(result.extension, newExtension);
    QVERIFY(result.hasDot);
}

void RenameOperationsTest::alphabetTable()
{
    // Every letter goes to its Latin form and back, but for the capital
    // signs, whose forms give the small ones.
    QSet<QString> letters;
    // Each pair is converted on its own with the dictionary off, so only the letter forms are
    // tested.
    for (const AlphabetPair& pair : AlphabetTable()) {
        letters += pair.cyrillic;
        const QString latin = ConvertTranslit(pair.cyrillic, TranslitDirection::CyrillicToLatin, false, {});
        QCOMPARE(latin, pair.latin);
        const QString back = ConvertTranslit(latin, TranslitDirection::LatinToCyrillic, false, {});
        // Ъ and Ь share their Latin forms with the small signs, so those forms convert back to ъ
        // and ь.
        QCOMPARE(back, pair.cyrillic == "Ь" ? "ь" : pair.cyrillic == "Ъ" ? "ъ" : pair.cyrillic);
    }
    // The set removes repeats, so 66 is the number of distinct Cyrillic strings in the table.
    QCOMPARE(letters.size(), 66);
}

void RenameOperationsTest::convertTranslit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<TranslitDirection>("direction");
    QTest::addColumn<bool>("useDictionary");
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("expected");

    const auto toRu = TranslitDirection::LatinToCyrillic;
    const auto& dict = kTranslatorDictionary;
    QTest::newRow("ru pairs") << "Pesnya" << toRu << false << dict << "Песня";
    // sh' followed by an apostrophe is read as one letter, щ, before the shorter sh.
    QTest::newRow("ru three letters") << "Borsh'" << toRu << false << dict << "Борщ";
    QTest::newRow("ru sh") << "Misha" << toRu << false << dict << "Миша";
    QTest::newRow("ru hard sign") << "Ob''ekt" << toRu << false << dict << "Объект";
    QTest::newRow("ru y apostrophe") << "Sy'r" << toRu << false << dict << "Сыр";
    // The pair Yo is tried before the single Y, giving Ё.
    QTest::newRow("ru pair before single") << "Yod" << toRu << false << dict << "Ёд";
    QTest::newRow("ru capital pair") << "Shema" << toRu << false << dict << "Шема";
    // Pairs match only in the letter case they are listed in; SH is not one of them, so it splits
    // into С and Х.
    QTest::newRow("ru letter case counts") << "SHA" << toRu << false << dict << "СХА";
    // E' gives Э, and t' gives ть.
    QTest::newRow("ru soft signs") << "E'to Mat'" << toRu << false << dict << "Это Мать";
    QTest::newRow("ru more forms") << "Tsar' yula Yug chay" << toRu << false << dict << "Царь юла Юг чай";
    // x, c, q and w have no Cyrillic form and stay Latin.
    QTest::newRow("ru letters without pair") << "remix cqw 42" << toRu << false << dict << "ремиx cqw 42";
    // With the dictionary, matched parts keep their Latin spelling instead of being converted;
    // radio is not among them and stays Latin.
    QTest::newRow("ru dictionary") << "dj groove - radio" << toRu << true << dict << "DJ Groove - radio";
    QTest::newRow("ru without dictionary") << "dj groove - radio" << toRu << false << dict
                                           << "дж гроове - радио";
    // The entry matches inside the word; that part stays Latin and the rest is converted.
    QTest::newRow("ru entry inside a word") << "mixer" << toRu << true << dict << "mixер";
    // Entries are matched before letter forms, so Sh' stays Latin as SH' rather than becoming щ.
    QTest::newRow("ru entry before forms") << "Sh'remix" << toRu << true << "SH'\r\n" << "SH'ремиx";
    QTest::newRow("ru empty entries skipped") << "dj" << toRu << true << "\r\n\r\nDJ\r\n" << "DJ";
    // A lone line break gives no entries, so the whole word is converted.
    QTest::newRow("ru only a line end") << "dj" << toRu << true << "\r\n" << "дж";

    const auto toLat = TranslitDirection::CyrillicToLatin;
    QTest::newRow("lat three letters") << "Щука" << toLat << false << dict << "Sh'uka";
    QTest::newRow("lat hard sign") << "Объект" << toLat << false << dict << "Ob''ekt";
    QTest::newRow("lat soft sign") << "Ель" << toLat << false << dict << "El'";
    // Capital signs give the same apostrophes as the small ones: Ъ gives two and Ь gives one.
    QTest::newRow("lat capital signs") << "ЪЬ" << toLat << false << dict << "'''";
    QTest::newRow("lat yo") << "Ёж ёлка" << toLat << false << dict << "Yoj yolka";
    // Signs, digits and Latin letters pass through; only Cyrillic letters are replaced.
    QTest::newRow("lat signs stay") << "Цой - 1 (x)" << toLat << false << dict << "Tsoy - 1 (x)";
    // Decomposed й is read as one letter and gives y.
    QTest::newRow("lat decomposed") << kDecomposedYoga << toLat << false << dict << "yoga";
    // In this direction the dictionary respells Latin words in the result: dj and sky become DJ
    // and Sky.
    QTest::newRow("lat dictionary") << "dj Грув sky" << toLat << true << dict << "DJ Gruv Sky";
    QTest::newRow("lat without dictionary") << "dj Грув sky" << toLat << false << dict << "dj Gruv sky";
}

void RenameOperationsTest::convertTranslit()
{
    QFETCH(QString, name);
    QFETCH(TranslitDirection, direction);
    QFETCH(bool, useDictionary);
    QFETCH(QString, dictionary);
    QFETCH(QString, expected);
    QCOMPARE(ConvertTranslit(name, direction, useDictionary, dictionary), expected);
}

void RenameOperationsTest::formatSongListLine_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<SongListKey>("key");
    QTest::addColumn<QString>("expected");

    // The number after № is the position plus one.
    QTest::newRow("by artist") << "Artist" << "Song" << qsizetype(0) << SongListKey::ByArtist
                               << "Artist - Song (№1)";
    QTest::newRow("by title") << "Artist" << "Song" << qsizetype(0) << SongListKey::ByTitle
                              << "Song - Artist (№1)";
    // By artist, an empty title still leaves the separator, so two blanks stand before the
    // bracket.
    QTest::newRow("by artist, no title") << "Intro" << "" << qsizetype(2) << SongListKey::ByArtist
                                         << "Intro -  (№3)";
    // By title, an empty title drops the separator and shows only the artist.
    QTest::newRow("by title, no title") << "Intro" << "" << qsizetype(2) << SongListKey::ByTitle << "Intro (№3)";
    // Letter case is kept as written, and a " - " inside the title is not treated as a separator.
    QTest::newRow("case kept") << "dj SKY" << "a - B" << qsizetype(40000) << SongListKey::ByTitle
                               << "a - B - dj SKY (№40001)";
}

void RenameOperationsTest::formatSongListLine()
{
    QFETCH(QString, artist);
    QFETCH(QString, title);
    QFETCH(qsizetype, position);
    QFETCH(SongListKey, key);
    QFETCH(QString, expected);
    QCOMPARE(FormatSongListLine(artist, title, position, key), expected);
}

QTEST_APPLESS_MAIN(RenameOperationsTest)
#include "tst_rename_operations.moc"
