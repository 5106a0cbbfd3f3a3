#pragma once
#include <QWidget>

#include "help_links.h"

class QFrame;
class QLabel;
class QTextEdit;
class QUrl;

namespace kvero {

struct AboutProgram;

// `about`: a program's About and help window. It shows the program's icon,
// its help text, the contact links and, on request, the list of the suite's
// other programs (and in translit and map the licence agreement) in a part of
// the window that stays folded away until then. Main windows open it through
// AboutLauncher (about_launcher.h); it deletes itself when closed.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // `program` is one of "rename", "translit", "map", "mailshade", "caseflip".
    AboutWindow(const QString& program, QWidget* mainWindow,
                const AboutContacts& contacts = BuiltInContacts());

    const AboutProgram& program() const { return program_; }

private:
    AboutWindow(const AboutProgram& program, QWidget* mainWindow, const AboutContacts& contacts);

    void buildLinks(const AboutContacts& contacts, int frameWidth);
    void unfoldList();
    void unfoldLicence();
    void blink();
    void openHelpPage(const QString& program);
    void openLink(const QUrl& url);

    const AboutProgram& program_;
    QLabel* picture_;
    QWidget* story_;
    QFrame* frame1_;
    QLabel* label4_ = nullptr;  // the messenger link (when given) or the licence switch
    QLabel* label6_;
    QTextEdit* text1_;
    QTextEdit* text2_ = nullptr;  // the licence, in translit and map
};

}  // namespace kvero
