#include "help_links.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace kvero {

namespace {
LinkOpener& Opener()
{
    static LinkOpener opener;
    return opener;
}
}  // namespace

QUrl HelpPageUrl(const QString& program)
{
    const QString page = program + QStringLiteral(".html");
    const QString programFolder = QCoreApplication::applicationDirPath() + u'/';
    QStringList candidates{programFolder + QStringLiteral("../share/kvero/help/") + page};
    // Only a program started from its build folder reads the pages of the
    // source tree; an installed copy never looks outside its own prefix.
    if (programFolder.startsWith(QStringLiteral(KVERO_BUILD_DIR "/")))
        candidates << QStringLiteral(KVERO_SOURCE_DIR "/common/help/") + page;
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return QUrl::fromLocalFile(QDir::cleanPath(path));
    return {};
}

bool OpenLink(const QUrl& url)
{
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }

AboutContacts BuiltInContacts()
{
    return {QString::fromUtf8(KVERO_CONTACT_EMAIL), QString::fromUtf8(KVERO_CONTACT_MESSENGER)};
}

}  // namespace kvero
