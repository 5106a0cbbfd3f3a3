#pragma once
#include <QString>

#include "message_box.h"

namespace kvero {

// How "Другие мои программы" uncovers the list: by widening the window (the
// list lies to its right), by widening it while the story and the links make
// room for the picture, or by making it taller (list and licence lie below).
enum class AboutUnfold { Wider, WiderHidingStory, Taller };

// What sets the About window of one program apart from the others.
struct AboutProgram {
    QString name;             // "rename", "translit", "map", "mailshade", "caseflip"
    QString summary;          // one line in the other programs' lists
    bool inTaskBar;           // a window of its own, not a dialog of the main window
    bool closesWithMainWindow;
    bool focusSinkOnClose;    // closing it gives the focus to the main window's Command1
    bool messengerLink;       // Label4 is the messenger link, else "Лицензионное соглашение"
    bool blinks;
    AboutUnfold unfold;
    int foldedWidthTwips;     // outer size before unfolding
    int foldedHeightTwips;
    int unfoldedTwips;        // outer width, or outer height for AboutUnfold::Taller
    QString webTooltip;
    QString pictureTooltip;   // empty: none
    MessageIcon messageIcon;  // the icon of the program's message boxes
};

// The program of that name; the name must be one of the five.
const AboutProgram& AboutProgramNamed(const QString& name);

// The other four programs of the suite, a paragraph each, with their summaries (HTML).
QString OtherProgramsText(const QString& name);

// The licence agreement: the suite's licence retold in Russian, then its text.
QString LicenceText();

}  // namespace kvero
