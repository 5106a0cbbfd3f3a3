#pragma once
#include <QByteArray>
#include <QString>

#include "text_encoding.h"

// One line of the site map, written in `encoding`: a paragraph linking to the
// file named `fileName` (made an address and escaped here for the attribute,
// so that the link opens that very file) and showing `linkText` (HTML
// already, in `encoding`, copied as it is), ended by CR LF.
QByteArray SiteMapLinkLine(const QString& fileName, kvero::TextEncoding encoding, const QByteArray& linkText);
