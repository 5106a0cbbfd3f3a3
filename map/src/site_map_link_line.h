#pragma once
#include <QByteArray>

// One line of the site map: a paragraph linking to the file named
// `fileName` (plain bytes, made an address and escaped here for the
// attribute, so that the link opens that very file) and showing
// `linkText` (HTML already, copied as it is), ended by CR LF.
QByteArray SiteMapLinkLine(const QByteArray& fileName, const QByteArray& linkText);
