#pragma once
#include <QByteArray>

// One line of the site map: a paragraph linking to the file named
// `fileName` (plain bytes, made an address and escaped here for the
// attribute, so that the link opens that very file) and showing
// `linkText` (a page title: HTML text whose character references are kept,
// with "<" and ">" written as "&lt;" and "&gt;" so that it never becomes
// markup), ended by CR LF.
QByteArray SiteMapLinkLine(const QByteArray& fileName, const QByteArray& linkText);
