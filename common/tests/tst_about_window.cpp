/*
 * Tests the about window that each of the five programs opens from its help button. It checks that
 * there is only one window however often it is asked for, its fixed size and centring, the links
 * and their colours, and the list and licence panels that unfold it. It also checks the blinking
 * timer, what closing the main window does to it, and the contact lines left out when an address
 * is empty. Before every test a link opener that records URLs is installed, and after it every
 * top-level widget is deleted, so no window or recorded link carries over into the next row.
 */
#include <QtTest>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>

#include "about_launcher.h"
#include "about_window.h"
#include "help_links.h"
#include "message_recorder.h"
#include "program_icon.h"

using namespace kvero;

namespace {

// Colours are compared with the WindowText colour of a label's palette. While blinking, Label6
// changes between kBlack and kBlue and Label4 between kRed and kLightRed.
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);
const QColor kLightRed(255, 128, 128);
const QColor kRed(255, 0, 0);

// Lead-in lines expected in Label5, one per line. The web lead-in is in every row of
// emptyAddressesAreLeftOut_data, and the other two appear only in some rows.
const QString kEmailLeadIn = "Отзывы и свои предложения присылайте на";
const QString kWebLeadIn = "Другие мои программы Вы найдёте на";
const QString kMessengerLeadIn = "Режим On-Line тоже приветствуется на ICQ";

// Passed to the windows built in the link tests; the expected mailto URL and messenger URL in the
// rows come from these two strings.
const AboutContacts kContacts{"kvero@example.org", "https://messenger.example.org/add/42"};

// A main window as the programs have it: a "Помощь" button and the focus sink Command1.
struct MainWindow : QWidget {
    // Hands the help button to an AboutLauncher and waits until the window is exposed, so the
    // clicks and focus checks that follow act on a shown window.
    explicit MainWindow(const QString& program)
    {
        sink->setObjectName("Command1");
        help->setObjectName("Help");
        // Moved down so that the help button does not lie on top of the sink button at the origin.
        help->move(0, 40);
        // The tests reach the about window only through the launcher's window(), which is expected
        // to return the same window on repeated clicks.
        launcher = new AboutLauncher(program, this, help);
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    QPushButton* sink = new QPushButton("Command1", this);
    QPushButton* help = new QPushButton("Помощь", this);
    AboutLauncher* launcher;
};

// The label must exist, because findChild's result is used directly.
QColor Colour(QWidget* window, const char* name)
{
    return window->findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
}

// A control that a user can see (inside the window and not hidden), or not.
bool Seen(QWidget* window, const QString& name)
{
    // A widget counts as seen only when it exists, is visible relative to the window, and its
    // whole rectangle, mapped into window coordinates, lies inside the window's rect. A panel
    // placed past the edge of a folded window therefore counts as unseen even though it is not
    // hidden.
    auto* widget = window->findChild<QWidget*>(name);
    return widget && widget->isVisibleTo(window) &&
           window->rect().contains(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// Splits on '\n' only, so a trailing newline would add an empty line and break the count of four
// lines.
QStringList Lines(const QString& text) { return text.split('\n'); }

// Turns outer sizes in twips into pixels at 15 twips to the pixel, truncating: Width(9045) is 603
// and Width(9555) is 637. Height first subtracts 480, so Height(5490) is (5490 - 480) / 15 = 334.
int Width(int outerTwips) { return outerTwips / 15; }
int Height(int outerTwips) { return (outerTwips - 480) / 15; }

}  // namespace

class AboutWindowTest : public QObject {
    Q_OBJECT
private slots:
    // For every test, links go to a recording opener that reports success, so nothing is actually
    // opened; aLinkThatCannotOpenIsReported replaces it with one that fails.
    void init()
    {
        SetLinkOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }

    // Deleting every top-level widget also removes any about window still open, so each row starts
    // with none.
    void cleanup()
    {
        opened.clear();
        messages.clear();
        for (QWidget* window : QApplication::topLevelWidgets())
            delete window;
    }

    // inTaskBar means the about window has no parent and is a plain Window rather than a Dialog;
    // only caseflip has it. The tooltips of Label10 and Picture1 differ by program.
    void oneWindowHoweverOftenOpened_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("inTaskBar");
        QTest::addColumn<QString>("webTooltip");
        QTest::addColumn<QString>("pictureTooltip");
        const QString web = " Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ";
        const QString hangover = " Привет с большого бодуна ";
        QTest::newRow("rename") << "rename" << false << web << "";
        QTest::newRow("translit") << "translit" << false << web << "";
        QTest::newRow("map") << "map" << false << web << "";
        QTest::newRow("mailshade") << "mailshade" << false << web << hangover;
        QTest::newRow("caseflip") << "caseflip" << true << " Бесплатные программы для школ и не только ... "
                                  << hangover;
    }

    void oneWindowHoweverOftenOpened()
    {
        QFETCH(QString, program);
        QFETCH(bool, inTaskBar);
        QFETCH(QString, webTooltip);
        QFETCH(QString, pictureTooltip);
        MainWindow main(program);
        main.help->click();
        AboutWindow* about = main.launcher->window();
        QVERIFY(about);
        // The second click comes while the window is lowered, and it must hand back the same
        // window rather than open another.
        about->lower();
        main.help->click();
        QCOMPARE(main.launcher->window(), about);
        // Counts the visible top-level widgets named "about", to show that the second click added
        // no second window.
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += window->objectName() == "about" && window->isVisible();
        QCOMPARE(count, 1);

        QCOMPARE(about->windowTitle(), QString("Kvero"));
        QCOMPARE(about->parentWidget(), inTaskBar ? nullptr : &main);
        QCOMPARE(about->windowType(), inTaskBar ? Qt::Window : Qt::Dialog);
        QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((about->frameGeometry().center() - screenCentre).manhattanLength() <= 8);  // give or take the frame

        QCOMPARE(about->findChild<QWidget*>("Label10")->toolTip(), webTooltip);
        QCOMPARE(about->findChild<QWidget*>("Label6")->toolTip(), QString(" Показать список программ "));
        QCOMPARE(about->findChild<QLabel*>("Label6")->text(), QString("Другие мои программы"));
        for (const char* link : {"Label10", "Label6"}) {
            QCOMPARE(Colour(about, link), kBlue);
            QCOMPARE(about->findChild<QWidget*>(link)->cursor().shape(), Qt::PointingHandCursor);
        }
        auto* picture = about->findChild<QLabel*>("Picture1");
        QCOMPARE(picture->toolTip(), pictureTooltip);
        QVERIFY(!picture->pixmap().isNull());
        // The program's icon must also render at 48 pixels, apart from the picture shown in the
        // window.
        QVERIFY(!ProgramIcon(program).pixmap(48).isNull());

        // The list names the four other programs, one a line.
        const QStringList others = Lines(about->findChild<QTextEdit*>("Text1")->toPlainText());
        QCOMPARE(others.size(), 4);
        for (const QString& line : others)
            QVERIFY(!line.startsWith(program + ' '));
        // Each other program must start exactly one line, and the program itself none. For rename,
        // the four lines begin with translit, map, mailshade and caseflip.
        for (const char* name : {"rename", "translit", "map", "mailshade", "caseflip"})
            QCOMPARE(others.filter(QRegularExpression('^' + QString(name) + ' ')).size(), name == program ? 0 : 1);

        // Closed, it comes back afresh and folded.
        const QSize folded = about->size();
        // Clicking Label6 unfolds the window, so finding the folded size after reopening shows
        // that the reopened window is a fresh one.
        QTest::mouseClick(about->findChild<QWidget*>("Label6"), Qt::LeftButton);
        QVERIFY(about->size() != folded);
        QPointer<AboutWindow> closed(about);
        about->close();
        // Waits for the deferred deletion, so closing must delete the window, not just hide it.
        QTRY_VERIFY(closed.isNull());
        main.help->click();
        QVERIFY(main.launcher->window());
        QCOMPARE(main.launcher->window()->size(), folded);
    }

    void licenceAgreement_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("translit") << "translit";
        QTest::newRow("map") << "map";
    }

    // Only translit and map have the licence link. Label4 has no tooltip and is light red before
    // any blink.
    void licenceAgreement()
    {
        QFETCH(QString, program);
        AboutWindow about(program, nullptr);
        auto* label4 = about.findChild<QLabel*>("Label4");
        QCOMPARE(label4->text(), QString("Лицензионное соглашение"));
        QCOMPARE(label4->toolTip(), QString());
        QCOMPARE(Colour(&about, "Label4"), kLightRed);
        QCOMPARE(label4->cursor().shape(), Qt::PointingHandCursor);
        const QString licence = about.findChild<QTextEdit*>("Text2")->toPlainText();
        QVERIFY(licence.contains("по лицензии MIT"));
        QVERIFY(licence.contains("Copyright (c) 2026 Kvero developers"));
        QVERIFY(licence.contains("THE SOFTWARE IS PROVIDED \"AS IS\""));
    }

    // A width or height of 0 keeps the folded size on that side. rename and mailshade unfold
    // sideways to 603 pixels and caseflip to 637, while translit and map unfold downwards to 334
    // pixels.
    void unfolding_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("width");   // pixels; 0: as folded
        QTest::addColumn<int>("height");  // pixels; 0: as folded
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QStringList>("unseen");
        const QStringList list{"Label6"};
        QTest::newRow("rename") << "rename" << list << Width(9045) << 0
                                << QStringList{"Text1", "Text3", "Frame1", "Picture1"} << QStringList{};
        // A second click on Label6 leaves the window unfolded rather than folding it back.
        QTest::newRow("rename, twice") << "rename" << QStringList{"Label6", "Label6"} << Width(9045) << 0
                                       << QStringList{"Text1", "Text3"} << QStringList{};
        QTest::newRow("caseflip") << "caseflip" << list << Width(9555) << 0
                                  << QStringList{"Text1", "Text3", "Frame1", "Picture1"} << QStringList{};
        QTest::newRow("mailshade") << "mailshade" << list << Width(9045) << 0
                                   << QStringList{"Text1", "Picture1"} << QStringList{"Text2", "Frame1"};
        QTest::newRow("translit, list") << "translit" << list << 0 << Height(5490)
                                        << QStringList{"Text1", "Text3", "Frame1"} << QStringList{"Text2"};
        QTest::newRow("translit, licence") << "translit" << QStringList{"Label4"} << 0 << Height(5490)
                                           << QStringList{"Text2"} << QStringList{"Text1"};
        // For translit and map, the list and the licence share one space, and the last click
        // decides which of Text1 and Text2 is seen.
        QTest::newRow("translit, licence then list")
            << "translit" << QStringList{"Label4", "Label6"} << 0 << Height(5490) << QStringList{"Text1"}
            << QStringList{"Text2"};
        QTest::newRow("map, list then licence") << "map" << QStringList{"Label6", "Label4"} << 0 << Height(5490)
                                                << QStringList{"Text2"} << QStringList{"Text1"};
    }

    void unfolding()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, clicks);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, unseen);
        MainWindow main(program);
        main.help->click();
        AboutWindow* about = main.launcher->window();
        const QSize folded = about->size();
        QVERIFY(!Seen(about, "Text1"));
        // Only mailshade may already show Text2 while folded.
        QVERIFY(!Seen(about, "Text2") || program == "mailshade");
        for (const QString& name : clicks)
            QTest::mouseClick(about->findChild<QWidget*>(name), Qt::LeftButton);
        // A 0 in the row stands for the folded width or height.
        QCOMPARE(about->size(), QSize(width ? width : folded.width(), height ? height : folded.height()));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        for (const QString& name : seen)
            QVERIFY2(Seen(about, name), qPrintable(name));
        for (const QString& name : unseen)
            QVERIFY2(!Seen(about, name), qPrintable(name));
    }

    // Every program except caseflip blinks, and only translit and map also blink the licence
    // label.
    void blinking_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("blinks");
        QTest::addColumn<bool>("licence");
        QTest::newRow("rename") << "rename" << true << false;
        QTest::newRow("translit") << "translit" << true << true;
        QTest::newRow("map") << "map" << true << true;
        QTest::newRow("mailshade") << "mailshade" << true << false;
        QTest::newRow("caseflip") << "caseflip" << false << false;
    }

    void blinking()
    {
        QFETCH(QString, program);
        QFETCH(bool, blinks);
        QFETCH(bool, licence);
        AboutWindow about(program, nullptr);
        about.show();
        auto* timer = about.findChild<QTimer*>("Timer1");
        if (!blinks) {
            QVERIFY(!timer);
            // While a blinking window changes its colours twice, this one keeps its own.
            AboutWindow blinking(QStringLiteral("rename"), nullptr);
            blinking.show();
            QSignalSpy ticks(blinking.findChild<QTimer*>("Timer1"), &QTimer::timeout);
            QTRY_VERIFY(ticks.size() >= 2);
            QCOMPARE(Colour(&about, "Label6"), kBlue);
            return;
        }
        QVERIFY(timer);
        // The timer ticks every 200 ms and each tick flips the colours: ticks 1 and 3 show black
        // and red, and tick 2 shows the starting blue and light red.
        QCOMPARE(timer->interval(), 200);
        QVERIFY(timer->isActive());
        QSignalSpy ticks(timer, &QTimer::timeout);
        for (int tick = 1; tick <= 3; ++tick) {
            // Each tick is awaited for up to 5000 ms before the colours are read.
            QVERIFY(ticks.wait(5000));
            const bool odd = tick % 2;
            QCOMPARE(Colour(&about, "Label6"), odd ? kBlack : kBlue);
            if (licence)
                QCOMPARE(Colour(&about, "Label4"), odd ? kRed : kLightRed);
        }
    }

    // The about window goes with its main window except in caseflip, where it has no parent (see
    // inTaskBar).
    void closingTheMainWindow_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("closes");
        QTest::newRow("rename") << "rename" << true;
        QTest::newRow("translit") << "translit" << true;
        QTest::newRow("map") << "map" << true;
        QTest::newRow("mailshade") << "mailshade" << true;
        QTest::newRow("caseflip") << "caseflip" << false;
    }

    void closingTheMainWindow()
    {
        QFETCH(QString, program);
        QFETCH(bool, closes);
        MainWindow main(program);
        main.help->click();
        QPointer<AboutWindow> about = main.launcher->window();
        main.close();
        if (closes) {
            QTRY_VERIFY(about.isNull());
        } else {
            // Pending deferred deletions are run first, so a window that was due to be deleted is
            // gone before it is checked as still visible.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(about && about->isVisible());
        }
    }

    void caseflipGivesTheFocusBack_data()
    {
        QTest::addColumn<QString>("mainWindow");
        QTest::newRow("open") << "open";
        QTest::newRow("closed") << "closed";
        QTest::newRow("deleted") << "deleted";
    }

    // main is created on the heap so that the "deleted" row can delete it; in the other rows
    // cleanup deletes it. The about window must first become active, so that its closing is what
    // moves the focus.
    void caseflipGivesTheFocusBack()
    {
        QFETCH(QString, mainWindow);
        auto* main = new MainWindow("caseflip");
        main->help->setFocus();
        main->help->click();
        QPointer<AboutWindow> about = main->launcher->window();
        QVERIFY(QTest::qWaitForWindowActive(about));
        if (mainWindow == "closed")
            main->close();
        if (mainWindow == "deleted")
            delete main;
        about->close();
        QTRY_VERIFY(about.isNull());
        // With the main window open, the focus goes to the sink Command1 rather than back to the
        // help button. With the main window closed, the window keeps the help button as its focus
        // widget. With it deleted, only the close itself is checked.
        if (mainWindow == "open") {
            QTRY_COMPARE(QApplication::focusWidget(), main->sink);
        } else if (mainWindow == "closed") {
            QCOMPARE(main->focusWidget(), main->help);
        }
    }

    // page() builds the path of the program's help file below KVERO_SOURCE_DIR, so the web link is
    // expected to open that local page. A row whose link names no label stands for an address
    // clicked in the help text: in map, "translit.html" must open translit's page.
    void links_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("link");  // a label, or an address in the help text
        QTest::addColumn<QUrl>("url");
        const auto page = [](const char* program) {
            return QUrl::fromLocalFile(KVERO_SOURCE_DIR "/common/help/" + QString(program) + ".html");
        };
        QTest::newRow("rename e-mail") << "rename" << "Label9" << QUrl("mailto:kvero@example.org");
        QTest::newRow("rename web") << "rename" << "Label10" << page("rename");
        QTest::newRow("rename messenger") << "rename" << "Label4" << QUrl(kContacts.messenger);
        QTest::newRow("translit web") << "translit" << "Label10" << page("translit");
        QTest::newRow("mailshade messenger") << "mailshade" << "Label4" << QUrl(kContacts.messenger);
        QTest::newRow("caseflip e-mail") << "caseflip" << "Label9" << QUrl("mailto:kvero@example.org");
        QTest::newRow("map help text to translit") << "map" << "translit.html" << page("translit");
        QTest::newRow("mailshade help text to rename") << "mailshade" << "rename.html" << page("rename");
    }

    void links()
    {
        QFETCH(QString, program);
        QFETCH(QString, link);
        QFETCH(QUrl, url);
        AboutWindow about(program, nullptr, kContacts);
        about.show();
        // A name that is no QLabel in the window is sent as an anchorClicked from the window's
        // QTextBrowser.
        if (auto* label = about.findChild<QLabel*>(link)) {
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(Colour(&about, qPrintable(link)), kBlue);
            QTest::mouseClick(label, Qt::LeftButton);
        } else {
            emit about.findChild<QTextBrowser*>()->anchorClicked(QUrl(link));
        }
        // Exactly one URL is opened, and since the opener reports success, no message is shown.
        QCOMPARE(opened, QList<QUrl>{url});
        QVERIFY(messages.texts.isEmpty());
    }

    // With an opener that fails, the click must produce exactly one message naming the URL, padded
    // with spaces on both sides.
    void aLinkThatCannotOpenIsReported()
    {
        SetLinkOpener([](const QUrl&) { return false; });
        AboutWindow about("rename", nullptr, kContacts);
        QTest::mouseClick(about.findChild<QWidget*>("Label9"), Qt::LeftButton);
        QCOMPARE(messages.texts, QStringList{"      Не удалось открыть ссылку mailto:kvero@example.org     "});
    }

    // In translit and map, Label4 is the licence link. The messenger lead-in is therefore absent
    // even when a messenger address is given, yet Label4 remains among the seen links.
    void emptyAddressesAreLeftOut_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("messenger");
        QTest::addColumn<QStringList>("leadIns");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("absent");
        const QString email = kContacts.email;
        const QString messenger = kContacts.messenger;
        QTest::newRow("rename, both") << "rename" << email << messenger
                                      << QStringList{kEmailLeadIn, kWebLeadIn, kMessengerLeadIn}
                                      << QStringList{"Label9", "Label10", "Label4"} << QStringList{};
        QTest::newRow("rename, none") << "rename" << "" << "" << QStringList{kWebLeadIn} << QStringList{"Label10"}
                                      << QStringList{"Label9", "Label4"};
        QTest::newRow("caseflip, messenger only")
            << "caseflip" << "" << messenger << QStringList{kWebLeadIn, kMessengerLeadIn}
            << QStringList{"Label10", "Label4"} << QStringList{"Label9"};
        QTest::newRow("mailshade, e-mail only") << "mailshade" << email << "" << QStringList{kEmailLeadIn, kWebLeadIn}
                                                << QStringList{"Label9", "Label10"} << QStringList{"Label4"};
        QTest::newRow("translit, no messenger link")
            << "translit" << email << messenger << QStringList{kEmailLeadIn, kWebLeadIn}
            << QStringList{"Label9", "Label10", "Label4", "Label6"} << QStringList{};
        QTest::newRow("map, none") << "map" << "" << "" << QStringList{kWebLeadIn}
                                   << QStringList{"Label10", "Label4", "Label6"} << QStringList{"Label9"};
    }

    void emptyAddressesAreLeftOut()
    {
        QFETCH(QString, program);
        QFETCH(QString, email);
        QFETCH(QString, messenger);
        QFETCH(QStringList, leadIns);
        QFETCH(QStringList, links);
        QFETCH(QStringList, absent);
        AboutWindow about(program, nullptr, {email, messenger});
        about.show();
        // Empty parts are skipped, so leaving out a lead-in leaves no blank line to match.
        QCOMPARE(about.findChild<QLabel*>("Label5")->text().split('\n', Qt::SkipEmptyParts), leadIns);
        for (const QString& name : links)
            QVERIFY2(Seen(&about, name), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!Seen(&about, name), qPrintable(name));
        if (!email.isEmpty()) {
            QCOMPARE(about.findChild<QLabel*>("Label9")->text(), email);
            QCOMPARE(about.findChild<QLabel*>("Label9")->toolTip(), QString(" Только без мата !!! "));
        }
        auto* label4 = about.findChild<QLabel*>("Label4");
        // Label4 must have a tooltip only when it shows the messenger address; as the licence link
        // its tooltip is empty.
        if (label4 && label4->text() == messenger)
            QVERIFY(!label4->toolTip().isEmpty());
    }

private:
    // Filled by the recording opener installed in init and cleared in cleanup.
    QList<QUrl> opened;
    // Collects the texts of messages shown during a test; the link tests expect none.
    testsupport::MessageRecorder messages;
};

QTEST_MAIN(AboutWindowTest)
#include "tst_about_window.moc"
