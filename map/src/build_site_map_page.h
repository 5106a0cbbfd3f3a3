#pragma once
#include <QByteArray>

// The site-map page: header, link lines and footer, with nothing between
// them and nothing after the footer. The page is made in the buffer of the
// link lines, so that a run never holds its output twice.
QByteArray BuildSiteMapPage(const QByteArray& header, QByteArray linkLines, const QByteArray& footer);
