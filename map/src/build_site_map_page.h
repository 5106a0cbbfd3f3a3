#pragma once
#include <QByteArray>

// The site-map page: header, link lines and footer, with nothing between
// them and nothing after the footer.
QByteArray BuildSiteMapPage(const QByteArray& header, const QByteArray& linkLines,
                            const QByteArray& footer);
