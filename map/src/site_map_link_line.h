#pragma once
#include <QByteArray>

// One line of the site map: a paragraph linking to the file named
// `fileName` (plain bytes, escaped here for the attribute) and showing
// `linkText` (HTML already, copied as it is), ended by CR LF.
QByteArray SiteMapLinkLine(const QByteArray& fileName, const QByteArray& linkText);
