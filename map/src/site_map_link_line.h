#pragma once
#include <QByteArray>
#include <QString>

#include "text_encoding.h"

// One line of the site map, written in `encoding`: a paragraph linking to the
// file named `fileName` (made an address and escaped here for the attribute,
// so that the link opens that very file) and showing `linkText` (a page
// title: HTML text in `encoding` whose character references are kept, with
// "<" and ">" written as "&lt;" and "&gt;" so that it never becomes markup),
// ended by CR LF.
QByteArray SiteMapLinkLine(const QString& fileName, kvero::TextEncoding encoding, const QByteArray& linkText);
