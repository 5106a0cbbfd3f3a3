#pragma once
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace kvero {

// The help page of a program: installed as <prefix>/share/kvero/help/NAME.html
// beside <prefix>/bin, or in the source tree for a program started from its
// build folder. An empty URL when neither exists.
QUrl HelpPageUrl(const QString& program);

// Opens a web, mail or file address with the desktop's default program and
// returns whether that worked. Tests put a recorder in place of the desktop;
// an empty function restores it.
using LinkOpener = std::function<bool(const QUrl& url)>;
bool OpenLink(const QUrl& url);
void SetLinkOpener(LinkOpener opener);

// The contact addresses of the About windows, chosen when the suite is built:
//   cmake -DKVERO_CONTACT_EMAIL=name@example.org
//         -DKVERO_CONTACT_MESSENGER=messenger.example.org/add/12345
// Both are empty unless set; an empty one is left out of the windows. Each is
// shown as given, so the short form reads best.
struct AboutContacts {
    QString email;      // opened as mailto:
    QString messenger;  // the messenger's add-contact page; "https://" may be left out
};
AboutContacts BuiltInContacts();

}  // namespace kvero
